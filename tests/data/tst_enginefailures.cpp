#include "data/enginefailures.h"
#include "support/testmain.h"

#include <QTest>
#include <sqlite3.h>

// The engine's failures in the shop keeper's words, by the engine's result code.
class TstEngineFailures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void userText_data();
    void userText();
};

void TstEngineFailures::userText_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("engineText");
    QTest::addColumn<QString>("firstLine");
    const QString full = QStringLiteral("Diskte yer kalmadı");
    const QString held = QStringLiteral("Veritabanı (Veri.mdb) şu anda başka bir program");
    const QString tooLarge = QStringLiteral("Sayı çok büyük");
    const QString damaged = QStringLiteral("Veritabanı dosyası (Veri.mdb) bozuk.");
    QTest::newRow("full disk") << SQLITE_FULL << "database or disk is full" << full;
    QTest::newRow("locked") << SQLITE_BUSY << "database is locked" << held;
    QTest::newRow("locked, extended code") << SQLITE_BUSY_SNAPSHOT << "database is locked" << held;
    QTest::newRow("table locked") << SQLITE_LOCKED << "database table is locked" << held;
    QTest::newRow("overflowing sum") << SQLITE_ERROR << "integer overflow" << tooLarge;
    QTest::newRow("value too big") << SQLITE_TOOBIG << "string or blob too big" << tooLarge;
    QTest::newRow("read-only file") << SQLITE_READONLY << "attempt to write a readonly database"
                                    << QStringLiteral("Veritabanına (Veri.mdb) yazılamıyor");
    QTest::newRow("disk error, extended code")
        << SQLITE_IOERR_WRITE << "disk I/O error"
        << QStringLiteral("Veritabanı diske yazılırken ya da okunurken bir disk hatası oldu");
    QTest::newRow("damaged") << SQLITE_CORRUPT << "database disk image is malformed" << damaged;
    QTest::newRow("not a database") << SQLITE_NOTADB << "file is not a database" << damaged;
    // A fault of the program's own statement or rule is no advice to the user: as it is.
    QTest::newRow("other error") << SQLITE_ERROR << "no such table: tblyok" << QString();
    QTest::newRow("constraint") << SQLITE_CONSTRAINT_UNIQUE << "UNIQUE constraint failed"
                                << QString();
    QTest::newRow("the program's own text") << 0 << "Veritabanı parolası geçersiz." << QString();
}

void TstEngineFailures::userText() {
    QFETCH(int, code);
    QFETCH(QString, engineText);
    QFETCH(QString, firstLine);
    const QString text = enginefailures::userText(DatabaseError(engineText, code));
    if (firstLine.isEmpty()) {
        QCOMPARE(text, engineText);
        return;
    }
    // What happened, what to do, and the engine's own text on the last line.
    const QStringList lines = text.split(QLatin1Char('\r'));
    QCOMPARE(lines.size(), 3);
    QVERIFY2(lines.at(0).startsWith(firstLine), qPrintable(text));
    QCOMPARE(lines.at(2), engineText);
}

TELLAVO_TEST_CLASS(TstEngineFailures)
#include "tst_enginefailures.moc"
