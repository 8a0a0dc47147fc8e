#pragma once

#include <QString>
#include <optional>

// The program's configuration file, "Tellavo.ini" beside the database in the working
// directory. It holds what the shop's administrator may change and the program must not
// fix in its code: the database password, the maker's server address and signing key,
// and the web addresses of the about window.
class Configuration {
public:
    static QString fileName() { return QStringLiteral("Tellavo.ini"); }

    // Reads the file of the given folder; no value when it is missing or unreadable.
    static std::optional<Configuration> load(const QString& folder);

    QString databasePassword() const { return databasePassword_; }
    bool hasDatabasePassword() const { return hasDatabasePassword_; }
    // [Sunucu] Adres: the base address of the maker's server ("https://host[:port]"); support
    // programs are fetched from it. Empty when not set, which means no download at all.
    QString serverAddress() const { return serverAddress_; }
    // [Sunucu] ImzaAnahtari: the maker's Ed25519 public key as 64 hexadecimal digits; every
    // download must carry a detached signature made with its private key.
    QString signingKey() const { return signingKey_; }
    QString value(const QString& key) const;

private:
    QString path_;
    QString databasePassword_;
    bool hasDatabasePassword_ = false;
    QString serverAddress_;
    QString signingKey_;
};
