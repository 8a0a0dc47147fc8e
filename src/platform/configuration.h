#pragma once

#include <QHash>
#include <QString>
#include <optional>

// The program's configuration file, "Tellavo.ini" beside the database in the working
// directory. It holds what the shop's administrator may change and the program must not
// fix in its code: the database password, the maker's server address and signing key,
// the support telephone and the web addresses of the about window.
//
// Each value is the text after "=" up to the end of its line, blanks at both ends removed:
// commas, semicolons and quotes are part of the value, so a password may hold them. A line
// that starts with ";" or "#" is a comment.
class Configuration {
public:
    static QString fileName() { return QStringLiteral("Tellavo.ini"); }

    // Reads the file of the given folder; no value when it is missing or unreadable, with the
    // reason in failure (in Turkish, naming the file) when asked for.
    static std::optional<Configuration> load(const QString& folder, QString* failure = nullptr);
    // Writes the file as it is delivered (database password 3917062) into the folder; false,
    // with the reason in failure, when it cannot be written.
    static bool writeDefaults(const QString& folder, QString* failure = nullptr);
    static bool exists(const QString& folder);

    QString databasePassword() const { return value(QStringLiteral("Veritabani/Parola")); }
    bool hasDatabasePassword() const {
        return values_.contains(QStringLiteral("Veritabani/Parola"));
    }
    // [Veritabani] Sunucu: the database server's connection words; empty for the file.
    QString databaseServer() const { return value(QStringLiteral("Veritabani/Sunucu")); }
    // [Sunucu] Adres: the base address of the maker's server ("https://host[:port]"); support
    // programs are fetched from it. Empty when not set, which means no download at all.
    QString serverAddress() const { return value(QStringLiteral("Sunucu/Adres")); }
    // [Sunucu] ImzaAnahtari: the maker's Ed25519 public key as 64 hexadecimal digits; every
    // download must carry a detached signature made with its private key.
    QString signingKey() const { return value(QStringLiteral("Sunucu/ImzaAnahtari")); }
    // [Destek] Telefon: the maker's support telephone, named in messages that ask the user to
    // call for help. Empty when not set.
    QString supportTelephone() const { return value(QStringLiteral("Destek/Telefon")); }
    // A value by "Section/Key"; empty when the file does not hold it.
    QString value(const QString& key) const { return values_.value(key); }

private:
    QHash<QString, QString> values_;
};

// A close-time backup that could not be made, kept beside the configuration file until the
// next start has shown it.
struct BackupFailureNote {
    QString folder;
    QString reason;
};

void recordBackupFailure(const QString& programFolder, const BackupFailureNote& note);
// The note left by the last run, removed as it is read; no value when there is none.
std::optional<BackupFailureNote> takeBackupFailure(const QString& programFolder);
