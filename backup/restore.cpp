#include "restore.h"

#include "backups.h"
#include "data/accesscheck.h"
#include "data/backup.h"
#include "data/database.h"
#include "data/enginefailures.h"
#include "data/restorestate.h"
#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace sakrotu {

namespace {

// The tables every database of the program holds from its delivery on.
const char* const programTables[] = {"tbluser",    "tblayar",  "tblfirma",
                                     "tblmusteri", "tblislem", "tblstok"};

const QString notProgramDatabase =
    QStringLiteral("Seçilen dosya bir Tellavo veritabanı ya da yedeği değil.");

// A refusal whose text is already the one the user reads.
class Refusal : public std::runtime_error {
public:
    explicit Refusal(const QString& text) : std::runtime_error(text.toStdString()) {}
};

QString journalOf(const QString& database) {
    return database + QStringLiteral("-journal");
}

QString damaged(const QString& fault) {
    return QStringLiteral("Seçilen yedek bozuk: veritabanı denetiminden geçmedi. Başka bir "
                          "yedek seçin.\r%1")
        .arg(fault);
}

void checkRestorable(Database& db, const QString& databasePassword) {
    const QString fault = integrityCheckFailure(db);
    if (!fault.isEmpty())
        throw Refusal(damaged(fault));
    for (const char* table : programTables) {
        const RowSet found = db.query(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = :name"),
            {{QStringLiteral("name"), table}});
        if (found.recordCount() == 0)
            throw Refusal(notProgramDatabase);
    }
    if (databasePassword.isEmpty())
        return;
    try {
        accesscheck::checkPassword(db, databasePassword);
    } catch (const DatabaseError& error) {
        // An engine failure while the record is read is a damaged file, not a password.
        if (error.engineCode() != 0)
            throw;
        throw Refusal(QStringLiteral("Seçilen yedek başka bir veritabanı parolasıyla korunuyor: "
                                     "Tellavo.ini'deki parola bu yedeği açmıyor. Bu programın "
                                     "kendi yedeklerinden birini seçin."));
    }
}

// The words for a file the engine itself would not read.
QString engineRefusal(const DatabaseError& error) {
    switch (enginefailures::kindOf(error)) {
    case enginefailures::Kind::NotADatabase:
        return notProgramDatabase;
    case enginefailures::Kind::CannotOpen:
        return QStringLiteral("Seçilen yedek açılamadı: %1").arg(error.text());
    default:
        return damaged(error.text());
    }
}

// Opening the live database rolls back the hot journal an interrupted command left; a
// journal that remains (the file could not be opened) is removed, so that it never applies
// to the restored file.
QString resolveJournal(const QString& live) {
    if (!QFileInfo::exists(journalOf(live)))
        return {};
    if (QFileInfo::exists(live)) {
        try {
            Database::open(live);
        } catch (const DatabaseError& error) {
            // A damaged live database is what a restore is for; its journal goes below. Any
            // other failure (a full disk, a disk error, a lock) leaves the journal to roll
            // the database back at its next opening: removed, it would leave pages of the
            // unfinished command in the file and in the safety copy taken of it.
            const enginefailures::Kind kind = enginefailures::kindOf(error);
            if (kind != enginefailures::Kind::Damaged && kind != enginefailures::Kind::NotADatabase)
                return QStringLiteral("Veritabanının yarım kalmış son işlemi geri alınamadı; "
                                      "yedek geri yüklenmedi.\r%1")
                    .arg(enginefailures::userText(error));
        }
    }
    if (QFileInfo::exists(journalOf(live)) && !QFile::remove(journalOf(live)))
        return QStringLiteral("Veritabanının günlük dosyası kaldırılamadı: %1")
            .arg(journalOf(live));
    return {};
}

// A plain copy of a file into a new file of the user's alone, on the disk when it returns.
QString copyWhole(const QString& source, const QString& target) {
    QFile::remove(target);
    QString failure = files::createOwnerOnly(target);
    if (!failure.isEmpty())
        return failure;
    QFile from(source);
    QFile to(target);
    if (!from.open(QIODevice::ReadOnly) || !to.open(QIODevice::WriteOnly | QIODevice::Truncate))
        failure = QStringLiteral("Dosya kopyalanamadı: %1").arg(source);
    while (failure.isEmpty() && !from.atEnd()) {
        const QByteArray block = from.read(1 << 20);
        if (block.isEmpty() || to.write(block) != block.size())
            failure = QStringLiteral("Dosya kopyalanamadı: %1 (%2)").arg(source, to.errorString());
    }
    to.close();
    if (failure.isEmpty())
        failure = files::flushToDisk(target);
    if (!failure.isEmpty())
        QFile::remove(target);
    return failure;
}

// Copies the backup beside the live database and checks the copy: what is checked is
// exactly what will be put in place.
QString stageCopy(const QString& backupFile, const QString& staged,
                  const QString& databasePassword) {
    QFile::remove(staged);
    if (!QFileInfo(backupFile).isFile())
        return QStringLiteral("Yedek dosyası bulunamadı: %1").arg(backupFile);
    QString failure = copyWhole(backupFile, staged);
    if (!failure.isEmpty())
        return QStringLiteral("Yedek dosyası kopyalanamadı: %1").arg(failure);
    failure = restorableFailure(staged, databasePassword);
    if (!failure.isEmpty())
        QFile::remove(staged);
    return failure;
}

} // namespace

QString safetyCopyPath(const QString& folder, const QDate& day) {
    return QDir(folder).filePath(dayName(day) + QStringLiteral("_veri.mdb"));
}

QString restorableFailure(const QString& path, const QString& databasePassword) {
    try {
        Database::open(
            path, [&databasePassword](Database& db) { checkRestorable(db, databasePassword); });
        return {};
    } catch (const Refusal& refusal) {
        return QString::fromUtf8(refusal.what());
    } catch (const DatabaseError& error) {
        return engineRefusal(error);
    }
}

RestoreOutcome restoreDatabase(const QString& folder, const QString& backupFile, const QDate& day,
                               const QString& databasePassword, const FileReplacer& replace) {
    const QString live = liveDatabasePath(folder);
    const QString staged = restorestate::stagedPath(folder);
    const QString safety = safetyCopyPath(folder, day);
    const QString pendingSafety = restorestate::pendingSafetyPath(safety);
    const bool wasMarked = restorestate::isMarkedRestored(folder);

    QString failure = stageCopy(backupFile, staged, databasePassword);
    if (failure.isEmpty())
        failure = resolveJournal(live);
    const bool hasLive = QFileInfo::exists(live);
    if (failure.isEmpty() && hasLive) {
        failure = copyWhole(live, pendingSafety);
        if (!failure.isEmpty())
            failure = QStringLiteral("Güvenlik kopyası alınamadı: %1").arg(failure);
    }
    // Marked before the database changes: a mark without a restore costs one kept copy, a
    // restore without its mark would cost the day's copy.
    if (failure.isEmpty())
        failure = restorestate::markRestored(folder, backupFile);
    // The one step that changes the live database.
    if (failure.isEmpty())
        failure = replace(staged, live);
    if (!failure.isEmpty()) {
        QFile::remove(staged);
        QFile::remove(pendingSafety);
        if (!wasMarked)
            restorestate::clearRestoredMark(folder);
        return {failure, {}};
    }
    if (!hasLive)
        return {};
    // The morning's safety copy gives way to the new one only now.
    if (replace(pendingSafety, safety).isEmpty())
        return {};
    return {{},
            QStringLiteral("Önceki veritabanının güvenlik kopyası %1 dosyasında duruyor; "
                           "Sakrotu ya da Tellavo bir sonraki açılışta onu %2 adıyla yerine "
                           "koyacak.")
                .arg(QDir::toNativeSeparators(pendingSafety), QFileInfo(safety).fileName())};
}

} // namespace sakrotu
