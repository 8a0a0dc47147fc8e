#include "platform/configuration.h"

#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The file as it is delivered beside the program; a missing file is written anew from it.
const char deliveredText[] = R"ini(; Tellavo configuration. Kept beside the database file Veri.mdb.
;
; Parola: the database password. It is an access check: the program refuses a database
; file whose stored password hash does not match it. The file itself is not encrypted.
;
; Sunucu: a database server that several tills share, in place of the file Veri.mdb, named
; by the server's own connection words, for example
;     Sunucu=host=kasa-sunucu port=5432 dbname=tellavo user=kasa
; Empty: the file Veri.mdb. On a server Parola is the user's login password; with Parola
; empty the password comes from the user's password file (~/.pgpass). A server on another
; machine is reached over TLS only, its certificate checked (sslmode=verify-full) unless
; sslmode=require or sslmode=verify-ca is written.
[Veritabani]
Parola=3917062
Sunucu=

; The maker's web pages, opened in the default browser from the about and first-use windows.
[Web]
Site=https://www.tellavo.com.tr
Yardim=https://www.tellavo.com.tr/yardim-videolari

; The maker's support server: the backup utility and the remote-support tools are fetched from
; Adres (https only) and started only when their detached Ed25519 signature (the file's address
; + ".sig", 64 raw bytes) verifies against ImzaAnahtari (64 hexadecimal digits). Empty: no
; downloads.
[Sunucu]
Adres=
ImzaAnahtari=

; The maker's support telephone, named in the messages that ask the user to call for help
; (a book that needs a manual update, for instance). Empty: the messages name no number.
[Destek]
Telefon=
)ini";

const QString backupFailureFileName = QStringLiteral("YedekHatasi.ini");

QString filePath(const QString& folder, const QString& name) {
    return QDir(folder).filePath(name);
}

// "Section/Key" -> value for every "Key=value" line.
QHash<QString, QString> parse(const QString& text) {
    // A key that occurs twice in a section keeps its last value, because insert() replaces the
    // earlier one. Section and key names are case-sensitive.
    QHash<QString, QString> values;
    QString section;
    for (const QString& rawLine : text.split(QLatin1Char('\n'))) {
        // Trimming also removes the carriage return of files with Windows line ends.
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) ||
            line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        // Only the first "=" separates, so "Parola=a=b" gives the value "a=b". A line without "="
        // or with nothing before it is skipped.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        // A key above the first section is stored under its bare name. "Adres=" is stored with an
        // empty value, so contains() can tell it from an absent key.
        values.insert(section.isEmpty() ? key : section + QLatin1Char('/') + key,
                      line.mid(equals + 1).trimmed());
    }
    return values;
}

// An empty file gives empty text, not "no value". A folder of that name counts as unreadable.
std::optional<QString> readText(const QString& path) {
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(file.readAll());
}

// The file holds the database password: the user alone reads it.
bool writeText(const QString& path, const QByteArray& text, QString* failure) {
    const QString fault = files::writeOwnerOnly(path, text);
    if (failure)
        *failure = fault;
    return fault.isEmpty();
}

} // namespace

std::optional<Configuration> Configuration::load(const QString& folder, QString* failure) {
    const QString path = filePath(folder, fileName());
    const std::optional<QString> text = readText(path);
    if (!text) {
        // exists() separates a file that is there but cannot be read from one that is missing, so
        // the user gets the fitting message.
        if (failure)
            *failure = exists(folder)
                           ? QStringLiteral("Yapılandırma dosyası okunamadı: %1").arg(path)
                           : QStringLiteral("Yapılandırma dosyası yok: %1").arg(path);
        return std::nullopt;
    }
    Configuration configuration;
    configuration.values_ = parse(*text);
    return configuration;
}

// An existing file is replaced along with the values set in it; call exists() first where these
// must be kept.
bool Configuration::writeDefaults(const QString& folder, QString* failure) {
    return writeText(filePath(folder, fileName()), QByteArray(deliveredText), failure);
}

bool Configuration::exists(const QString& folder) {
    return QFileInfo::exists(filePath(folder, fileName()));
}

void recordBackupFailure(const QString& programFolder, const BackupFailureNote& note) {
    // One line each: the reason and the folder come from the file system and hold no newline
    // that matters; any that do are flattened.
    const auto line = [](QString text) {
        return text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    };
    // Both texts go into one arg() call, so a "%2" inside the folder name is not taken for a
    // placeholder. A newline left in would end the value early, as parse() works line by line.
    const QString text =
        QStringLiteral("[Yedek]\nKlasor=%1\nNeden=%2\n").arg(line(note.folder), line(note.reason));
    // The result is ignored: if the note cannot be written, the caller is not told.
    writeText(filePath(programFolder, backupFailureFileName), text.toUtf8(), nullptr);
}

std::optional<BackupFailureNote> takeBackupFailure(const QString& programFolder) {
    const QString path = filePath(programFolder, backupFailureFileName);
    const std::optional<QString> text = readText(path);
    if (!text)
        return std::nullopt;
    // The text is already in memory, so the file can go before it is parsed. A key missing from it
    // gives an empty field.
    QFile::remove(path);
    const QHash<QString, QString> values = parse(*text);
    return BackupFailureNote{values.value(QStringLiteral("Yedek/Klasor")),
                             values.value(QStringLiteral("Yedek/Neden"))};
}
