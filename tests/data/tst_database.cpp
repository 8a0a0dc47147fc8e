#include "data/backup.h"
#include "data/database.h"
#include "data/schema.h"
#include "support/programfolder.h"
#include "support/testmain.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <sqlite3.h>
#include <vector>

// The engine interface on a scratch database of its own, on the engine the run names; the
// tests of the file's own behaviour (copies, opening, syncing) run on the file alone.
class TstDatabase : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void largeCopyReportsItsProgress();
    void init();
    void cleanup();
    void bareNamesBecomeParameters_data();
    void bareNamesBecomeParameters();
    void parametersAreBoundByName();
    void parameterMistakesAreErrors();
    void missingTableOrColumnFails();
    void failedCommandLeavesNothing();
    void innerRollbackKeepsOuterWork();
    void dateFollowsTheClock();
    void rowsReadByTypeAndName();
    void sortAndFilter();
    void openRefusesWhatIsNoDatabase();
    void openCheckedRefusesWrongPassword();
    void commitPointIsSyncedToTheFolder();

private:
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<ScratchDatabase> scratch_;
    Database* db_ = nullptr;
};

void TstDatabase::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    scratch_ = std::make_unique<ScratchDatabase>(dir_->path());
    db_ = &scratch_->db();
    db_->execute(QStringLiteral("CREATE TABLE kisi (Sirano INTEGER PRIMARY KEY AUTOINCREMENT, "
                                "Adi TEXT(50), Borc Money, Adet DOUBLE, Tarih datetime, Aktif BIT)"));
}

void TstDatabase::cleanup() {
    db_ = nullptr;
    scratch_.reset();
    dir_.reset();
}

#define FILE_ENGINE_ONLY()                                                                         \
    if (scratch_->onServer())                                                                      \
    QSKIP("the file engine's own behaviour")

void TstDatabase::largeCopyReportsItsProgress() {
    FILE_ENGINE_ONLY();
    std::vector<std::pair<int, int>> reports;
    const CopyProgress record = [&reports](int done, int total) {
        reports.emplace_back(done, total);
    };
    // A small file is copied in one step, without a report.
    QCOMPARE(writeCheckedCopy(*db_, dir_->filePath(QStringLiteral("small.ydk")), record),
             QString());
    QVERIFY(reports.empty());

    db_->execute(QStringLiteral("CREATE TABLE resim (veri BLOB)"));
    db_->execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                "WHERE i < 6000) INSERT INTO resim SELECT randomblob(4000) FROM n"));
    const QString copy = dir_->filePath(QStringLiteral("large.ydk"));
    QCOMPARE(writeCheckedCopy(*db_, copy, record), QString());
    QVERIFY(reports.size() >= 2);
    for (size_t i = 1; i < reports.size(); ++i) {
        QVERIFY(reports[i].first > reports[i - 1].first);
        QCOMPARE(reports[i].second, reports.front().second);
    }
    QCOMPARE(reports.back().first, reports.back().second);
    QCOMPARE(Database::open(copy)
                 ->query(QStringLiteral("SELECT COUNT(*) AS n FROM resim"))
                 .row(0)
                 .integer(QStringLiteral("n")),
             6000);
}

void TstDatabase::bareNamesBecomeParameters_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    QTest::newRow("bare name") << "Select * From t Where Adi=myparam"
                               << "Select * From t Where Adi=:myparam";
    // The name is found whatever its case, but the output takes the spelling from the parameter
    // list: MyParam becomes :myparam.
    QTest::newRow("any case") << "Where Adi Like MyParam" << "Where Adi Like :myparam";
    QTest::newRow("colon name untouched") << "Where Adi=:myparam" << "Where Adi=:myparam";
    QTest::newRow("inside a string") << "Where Adi='myparam'" << "Where Adi='myparam'";
    // Two quotes in a row stand for one quote inside the SQL string and do not end it. The first
    // myparam is therefore still text, and the one after the closing quote is rewritten.
    QTest::newRow("doubled quote in string") << "Where Adi='a''myparam' or b=myparam"
                                             << "Where Adi='a''myparam' or b=:myparam";
    QTest::newRow("bracketed name") << "Select [myparam] From t" << "Select [myparam] From t";
    // A name after a dot belongs to a table and stays a column.
    QTest::newRow("qualified column") << "Select t.myparam From t" << "Select t.myparam From t";
    QTest::newRow("longer word") << "Where myparam2=myparam" << "Where myparam2=:myparam";
    // Here the statement already uses :myparam, so the bare MyParam is taken as the column being
    // set. Rewriting it too would leave an assignment without a target column.
    QTest::newRow("column named like a colon parameter")
        << "Update t Set MyParam=:myparam" << "Update t Set MyParam=:myparam";
}

void TstDatabase::bareNamesBecomeParameters() {
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    QCOMPARE(withColonParameters(sql, {QStringLiteral("myparam")}), expected);
}

void TstDatabase::parametersAreBoundByName() {
    // If this text were pasted into the statement, its quote would end the string and the rest
    // would run as SQL. Bound as a value it is stored character by character, and the table is
    // still there to be read.
    const QString name = QStringLiteral("O'REILLY'); DROP TABLE kisi; --");
    db_->execute(QStringLiteral("INSERT INTO kisi (Adi, Borc) VALUES (:prm_adi, :prm_borc)"),
                 {{QStringLiteral("prm_adi"), name}, {QStringLiteral("prm_borc"), *Money::parse("12,5")}});
    // The insert names its parameters with a colon and this query uses a bare name, so both
    // spellings are bound from the same kind of list.
    const RowSet found = db_->query(QStringLiteral("Select * From kisi Where Adi=myparam"),
                                    {{QStringLiteral("myparam"), name}});
    QCOMPARE(found.recordCount(), 1);
    QCOMPARE(found.row(0).text(QStringLiteral("Adi")), name);
    // Money counts in ten-thousandths: 12,5 is 12.5 x 10000 = 125000.
    QCOMPARE(found.row(0).money(QStringLiteral("Borc")).tenThousandths(), qint64(125000));
}

void TstDatabase::parameterMistakesAreErrors() {
    // Both directions are errors: a parameter in the statement with no value given, and a value
    // given for a parameter the statement does not have.
    QVERIFY_THROWS_EXCEPTION(DatabaseError,
                             db_->query(QStringLiteral("Select * From kisi Where Adi=:prm_adi")));
    QVERIFY_THROWS_EXCEPTION(DatabaseError,
                             db_->query(QStringLiteral("Select * From kisi"),
                                        {{QStringLiteral("prm_adi"), QStringLiteral("x")}}));
}

void TstDatabase::missingTableOrColumnFails() {
    try {
        db_->query(QStringLiteral("Select * From yok"));
        QFAIL("a missing table was read");
    } catch (const DatabaseError& e) {
        QCOMPARE(e.text(), scratch_->onServer() ? QStringLiteral("relation \"yok\" does not exist")
                                                : QStringLiteral("no such table: yok"));
    }
    QVERIFY_THROWS_EXCEPTION(DatabaseError, db_->query(QStringLiteral("Select Yok From kisi")));
    QVERIFY(!db_->canPrepare(QStringLiteral("Select Yok From kisi")));
    QVERIFY(db_->canPrepare(QStringLiteral("Select Adi From kisi")));
}

void TstDatabase::failedCommandLeavesNothing() {
    try {
        // The transaction is undone by leaving its scope without a commit. The second insert
        // throws, commit() is skipped, and the first insert disappears as the exception leaves the
        // block.
        Transaction transaction(*db_);
        db_->execute(QStringLiteral("INSERT INTO kisi (Adi) VALUES ('ALİ')"));
        db_->execute(QStringLiteral("INSERT INTO yok (Adi) VALUES ('VELİ')"));
        transaction.commit();
        QFAIL("the second statement should have failed");
    } catch (const DatabaseError&) {
    }
    QCOMPARE(db_->query(QStringLiteral("Select * From kisi")).recordCount(), 0);

    // A new transaction on the same connection works and keeps its row, which shows that the
    // failed one was fully ended.
    Transaction transaction(*db_);
    db_->execute(QStringLiteral("INSERT INTO kisi (Adi) VALUES ('ALİ')"));
    transaction.commit();
    QCOMPARE(db_->query(QStringLiteral("Select * From kisi")).recordCount(), 1);
}

void TstDatabase::innerRollbackKeepsOuterWork() {
    Transaction outer(*db_);
    db_->execute(QStringLiteral("INSERT INTO kisi (Adi) VALUES ('DIŞ')"));
    {
        // The inner transaction ends at the closing brace without a commit. That takes back İÇ
        // alone, and the outer one can still commit DIŞ.
        Transaction inner(*db_);
        db_->execute(QStringLiteral("INSERT INTO kisi (Adi) VALUES ('İÇ')"));
    }
    outer.commit();
    const RowSet rows = db_->query(QStringLiteral("Select Adi From kisi"));
    QCOMPARE(rows.recordCount(), 1);
    QCOMPARE(rows.row(0).text(QStringLiteral("Adi")), QStringLiteral("DIŞ"));
}

void TstDatabase::dateFollowsTheClock() {
    ClockFixture fixed(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)));
    QCOMPARE(db_->query(QStringLiteral("Select Date() AS Bugun")).row(0).text(QStringLiteral("Bugun")),
             QStringLiteral("2024-02-29"));
    db_->execute(QStringLiteral("INSERT INTO kisi (Adi, Tarih) VALUES ('A', :t), ('B', :u)"),
                 {{QStringLiteral("t"), QDate(2024, 2, 29)}, {QStringLiteral("u"), QDate(2024, 3, 1)}});
    const RowSet today = db_->query(QStringLiteral("Select Adi From kisi Where Tarih=Date()"));
    QCOMPARE(today.recordCount(), 1);
    QCOMPARE(today.row(0).text(QStringLiteral("Adi")), QStringLiteral("A"));
    fixed.clock().set(QDateTime(QDate(2024, 3, 1), QTime(0, 0)));
    QCOMPARE(db_->query(QStringLiteral("Select Adi From kisi Where Tarih=Date()")).row(0).text(
                 QStringLiteral("adi")),
             QStringLiteral("B"));
    // The file engine's own date function with arguments is unchanged.
    if (!scratch_->onServer())
        QCOMPARE(db_->query(QStringLiteral("Select date('2024-01-31', '+1 day') AS d"))
                     .row(0)
                     .text(QStringLiteral("d")),
                 QStringLiteral("2024-02-01"));
}

void TstDatabase::rowsReadByTypeAndName() {
    db_->execute(QStringLiteral("INSERT INTO kisi (Adi, Borc, Adet, Tarih, Aktif) "
                                "VALUES ('ŞÜKRÜ', :b, 2.5, :t, 1), ('X', NULL, NULL, NULL, NULL)"),
                 {{QStringLiteral("b"), *Money::parse("-0,05")}, {QStringLiteral("t"), QDate(2023, 12, 31)}});
    RowSet rows = db_->query(QStringLiteral("Select * From kisi Order By Sirano"));
    QCOMPARE(rows.recordCount(), 2);
    QVERIFY(rows.isMoneyColumn(rows.columnIndex(QStringLiteral("borc"))));
    rows.first();
    QCOMPARE(rows.text(QStringLiteral("ADI")), QStringLiteral("ŞÜKRÜ"));
    QCOMPARE(rows.money(QStringLiteral("Borc")).toText(), QStringLiteral("-0,05"));
    QCOMPARE(rows.real(QStringLiteral("Adet")), 2.5);
    QCOMPARE(rows.date(QStringLiteral("Tarih")), QDate(2023, 12, 31));
    QVERIFY(rows.boolean(QStringLiteral("Aktif")));
    rows.next();
    // A missing value can be told apart with isNull(), while the typed readers turn it into false
    // and zero.
    QVERIFY(rows.isNull(QStringLiteral("Borc")));
    QVERIFY(!rows.boolean(QStringLiteral("Aktif")));
    QVERIFY(rows.money(QStringLiteral("Borc")).isZero());
    // Moving on from the last row leads to the end position, not to an error. Asking for an
    // unknown column does throw.
    rows.next();
    QVERIFY(rows.atEnd());
    QVERIFY_THROWS_EXCEPTION(DatabaseError, rows.row(0).text(QStringLiteral("Yok")));
}

void TstDatabase::sortAndFilter() {
    for (const char* name : {"DAVUT", "ÇETİN", "CEM", "İLKER", "IŞIK", "ÖMER", "ZEKİ", "OSMAN"})
        db_->execute(QStringLiteral("INSERT INTO kisi (Adi, Adet) VALUES (:a, :n)"),
                     {{QStringLiteral("a"), QString::fromUtf8(name)},
                      {QStringLiteral("n"), static_cast<double>(std::strlen(name))}});
    RowSet rows = db_->query(QStringLiteral("Select * From kisi"));
    auto names = [&rows] {
        QStringList out;
        // Walks the cursor from the first row to the end, so each call leaves the set at its end
        // and the next one starts over.
        for (rows.first(); !rows.atEnd(); rows.next())
            out << rows.text(QStringLiteral("Adi"));
        return out.join(QLatin1Char(' '));
    };
    rows.sort(QStringLiteral("Adi ASC"));
    QCOMPARE(names(), QStringLiteral("CEM ÇETİN DAVUT IŞIK İLKER OSMAN ÖMER ZEKİ"));
    rows.sort(QStringLiteral("Adi DESC"));
    QCOMPARE(names(), QStringLiteral("ZEKİ ÖMER OSMAN İLKER IŞIK DAVUT ÇETİN CEM"));
    // Ç is a different letter from C, so ÇETİN does not pass. recordCount() counts just the rows
    // that pass the filter, and clearing it brings back all eight.
    rows.setFilter([](const RowRef& r) { return r.text(QStringLiteral("Adi")).startsWith(QLatin1Char('C')); });
    QCOMPARE(rows.recordCount(), 1);
    QCOMPARE(names(), QStringLiteral("CEM"));
    rows.clearFilter();
    QCOMPARE(rows.recordCount(), 8);
    // Sorts by number first, from high to low, and by name among equals: ÇETİN with 7, İLKER with
    // 6, the five names with 5 in Turkish order, then CEM with 3.
    rows.sort(QStringLiteral("Adet DESC, Adi"));
    QCOMPARE(names(), QStringLiteral("ÇETİN İLKER DAVUT IŞIK OSMAN ÖMER ZEKİ CEM"));
}

void TstDatabase::openRefusesWhatIsNoDatabase() {
    FILE_ENGINE_ONLY();
    QVERIFY_THROWS_EXCEPTION(DatabaseError, Database::open(dir_->filePath(QStringLiteral("yok.mdb"))));
    QFile text(dir_->filePath(QStringLiteral("metin.mdb")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(4096, 'x'));
    text.close();
    QVERIFY_THROWS_EXCEPTION(DatabaseError, Database::open(text.fileName()));
}

void TstDatabase::openCheckedRefusesWrongPassword() {
    FILE_ENGINE_ONLY();
    const QString path = dir_->filePath(QStringLiteral("Veri.mdb"));
    schema::createEmptyDatabase(path, QStringLiteral("3917062"));
    QVERIFY(schema::openChecked(path, QStringLiteral("3917062")) != nullptr);
    QVERIFY_THROWS_EXCEPTION(DatabaseError, schema::openChecked(path, QStringLiteral("3917063")));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, schema::openChecked(path, QString()));
}

namespace {

// The engine's own file layer with a recorder on file removal: whether each removal was
// asked to sync the folder that held the file.
struct RemovalRecorder {
    static RemovalRecorder* active;
    sqlite3_vfs* system = sqlite3_vfs_find(nullptr);
    sqlite3_vfs probe = *system;
    std::vector<std::pair<QString, bool>> removals;

    RemovalRecorder() {
        active = this;
        probe.zName = "removal-recorder";
        probe.xDelete = [](sqlite3_vfs*, const char* name, int syncFolder) {
            active->removals.emplace_back(QString::fromUtf8(name), syncFolder != 0);
            return active->system->xDelete(active->system, name, syncFolder);
        };
        sqlite3_vfs_register(&probe, 1);
    }
    ~RemovalRecorder() {
        sqlite3_vfs_unregister(&probe);
        sqlite3_vfs_register(system, 1);
        active = nullptr;
    }
};

RemovalRecorder* RemovalRecorder::active = nullptr;

} // namespace

void TstDatabase::commitPointIsSyncedToTheFolder() {
    FILE_ENGINE_ONLY();
    db_ = nullptr;
    scratch_->close();
    const RemovalRecorder recorder;
    const std::unique_ptr<Database> db = Database::open(dir_->filePath(QStringLiteral("t.db")));
    Transaction transaction(*db);
    db->execute(QStringLiteral("INSERT INTO kisi (Adi) VALUES ('ALİ')"));
    transaction.commit();

    // The command is committed when its journal is removed; a power cut right after must
    // find the removal on the disk, so the folder is synced with it.
    const QString journal = dir_->filePath(QStringLiteral("t.db-journal"));
    const auto removal =
        std::find_if(recorder.removals.begin(), recorder.removals.end(),
                     [&journal](const auto& removed) { return removed.first == journal; });
    QVERIFY2(removal != recorder.removals.end(), "the commit removed no journal");
    QVERIFY(removal->second);
}

TELLAVO_TEST_CLASS(TstDatabase)
#include "tst_database.moc"
