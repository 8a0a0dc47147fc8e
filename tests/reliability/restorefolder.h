#pragma once

#include "backups.h"
#include "data/database.h"
#include "data/restorestate.h"
#include "platform/files.h"
#include "reliability/commandkinds.h"
#include "restore.h"
#include "support/programfolder.h"

#include <QFile>
#include <QTest>
#include <sqlite3.h>

namespace reliability {

inline QByteArray fileDigest(const QString& path) {
    auto database = Database::open(path);
    return contentDigest(*database);
}

inline void copyOver(const QString& from, const QString& to) {
    QFile::remove(to);
    QVERIFY(QFile::copy(from, to));
}

// A folder for Sakrotu's restore: a live database, a backup that differs from it and the
// day's earlier safety copy that differs from both, each kept aside to be put back.
struct RestoreFolder {
    explicit RestoreFolder(ProgramFolder& folder) : folder(folder) {
        folder.openShared();
        setSharedConnection(nullptr);
        live = folder.databasePath();
        backup = folder.file(QStringLiteral("yedek.mdb"));
        safety = sakrotu::safetyCopyPath(folder.path(), day);
        QVERIFY(sakrotu::backUpDatabase(folder.path(), backup).isEmpty());
        QVERIFY(QFile::copy(backup, safety));
        Database::open(safety)->execute(QStringLiteral("UPDATE tblfirma SET Adi='SABAH'"));
        {
            auto database = Database::open(live);
            Transaction transaction(*database);
            database->execute(QStringLiteral("UPDATE tblfirma SET Adi='CANLI'"));
            database->execute(QStringLiteral("CREATE TABLE dolgu (x)"));
            for (int i = 0; i < 400; ++i)
                database->execute(QStringLiteral("INSERT INTO dolgu VALUES (randomblob(1000))"));
            transaction.commit();
        }
        restored = fileDigest(backup);
        morning = fileDigest(safety);
        QVERIFY(QFile::copy(safety, folder.file(QStringLiteral("sabah.kopya"))));
        // The live database as a command killed half way left it: pages of the file written,
        // its journal beside it to be rolled back.
        const QString killed = folder.file(QStringLiteral("canli.kopya"));
        QVERIFY(QFile::copy(live, killed));
        sqlite3* other = nullptr;
        sqlite3_open_v2(QFile::encodeName(killed).constData(), &other, SQLITE_OPEN_READWRITE,
                        nullptr);
        QCOMPARE(sqlite3_exec(other,
                              "PRAGMA cache_size=2; BEGIN; UPDATE tblfirma SET Adi='YARIM'; "
                              "UPDATE dolgu SET x=randomblob(1000);",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        copyOver(killed, folder.file(QStringLiteral("olu.mdb")));
        copyOver(killed + QStringLiteral("-journal"),
                 folder.file(QStringLiteral("olu.mdb-journal")));
        sqlite3_close_v2(other);
        copyOver(folder.file(QStringLiteral("olu.mdb")), killed);
        copyOver(folder.file(QStringLiteral("olu.mdb-journal")),
                 killed + QStringLiteral("-journal"));
        // What the next start finds once the journal is rolled back.
        oldLive = fileDigest(folder.file(QStringLiteral("olu.mdb")));
        QFile half(killed), committed(live);
        QVERIFY(half.open(QIODevice::ReadOnly) && committed.open(QIODevice::ReadOnly));
        QVERIFY2(half.readAll() != committed.readAll(), "the killed command wrote no page");
        reset();
    }
    // The folder as it was before any restore.
    void reset() {
        copyOver(folder.file(QStringLiteral("canli.kopya")), live);
        copyOver(folder.file(QStringLiteral("canli.kopya-journal")),
                 live + QStringLiteral("-journal"));
        copyOver(folder.file(QStringLiteral("sabah.kopya")), safety);
        QFile::remove(restorestate::stagedPath(folder.path()));
        QFile::remove(restorestate::pendingSafetyPath(safety));
        restorestate::clearRestoredMark(folder.path());
    }
    sakrotu::RestoreOutcome restore(const sakrotu::FileReplacer& replace = &files::replace) {
        return sakrotu::restoreDatabase(folder.path(), backup, day, {}, replace);
    }
    // Veri.mdb is whole and either the old database or the backup; the safety copy is whole:
    // the morning's while the old database is live, the old database's once the backup is.
    QString fault(const sakrotu::RestoreOutcome& outcome) const {
        const QByteArray now = fileDigest(live);
        if (outcome.failure.isEmpty() ? now != restored : now != oldLive)
            return QStringLiteral("Veri.mdb is not the %1 database (%2)")
                .arg(outcome.failure.isEmpty() ? "restored" : "old", outcome.failure);
        auto reopened = Database::open(live);
        const QStringList faults = reliability::commonFaults(*reopened);
        if (!faults.isEmpty())
            return faults.join(QStringLiteral("; "));
        const QString pending = restorestate::pendingSafetyPath(safety);
        if (!outcome.failure.isEmpty()) {
            if (fileDigest(safety) != morning)
                return QStringLiteral("the morning's safety copy changed");
        } else if (outcome.note.isEmpty()
                       ? fileDigest(safety) != oldLive
                       : fileDigest(safety) != morning || fileDigest(pending) != oldLive) {
            return QStringLiteral("the safety copy is not the old database (%1)").arg(outcome.note);
        }
        return {};
    }

    ProgramFolder& folder;
    const QDate day{2026, 6, 1};
    QString live, backup, safety;
    QByteArray oldLive, restored, morning;
};

} // namespace reliability
