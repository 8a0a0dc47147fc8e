#include "notes/notes.h"
#include "support/programfolder.h"
#include "support/testmain.h"

#include <QTest>
#include <stdexcept>

using notes::Kind;
using notes::Note;

namespace {

// The parse result is dereferenced unchecked, so the text must be a valid amount with a decimal
// comma.
Money tl(const char* text) {
    return *Money::parse(QString::fromUtf8(text));
}

// Fills the fields besides the arguments with fixed values and the state notPaid. With both names
// given and a nonzero amount such as 1, the result passes notes::check, so a refusal in a test
// comes from what that test changed.
Note note(Kind kind, const QString& creditor, const QString& debtor, QDate due,
          const char* amount) {
    Note n;
    n.kind = kind;
    n.creditor = creditor;
    n.debtorName = debtor;
    n.dueDate = due;
    n.issueDate = QDate(2025, 1, 10);
    n.amount = tl(amount);
    n.number = QStringLiteral("7");
    n.court = QStringLiteral("İSTANBUL");
    n.debtorAddress = QStringLiteral("ÇARŞI CAD. 5");
    n.debtorId = QStringLiteral("12345678901");
    n.guarantorName = QStringLiteral("KEFİL KİŞİ");
    n.guarantorId = QStringLiteral("10987654321");
    n.mobile = QStringLiteral("05321234567");
    n.state = notes::notPaid;
    return n;
}

// Counts in the table itself. notes::list would not do, as it leaves out notes that its filter
// hides, such as one due in 2100.
int count() {
    return int(db().query(QStringLiteral("SELECT COUNT(*) AS n FROM tblsenet"))
                   .row(0)
                   .integer(QStringLiteral("n")));
}

// Keeps the row order, so comparing with a list of keys checks both which notes were found and how
// they are sorted.
QList<qint64> keys(const RowSet& rows) {
    QList<qint64> out;
    for (int i = 0; i < rows.recordCount(); ++i)
        out << rows.row(i).integer(QStringLiteral("Kimlik"));
    return out;
}

} // namespace

// What the note register has of its own: its columns stored whole, the monthly series. The
// writes and the list both registers share are tested over both kinds in tests/papers.
class TstNotes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void noteIsStoredAndCorrectedWhole();
    void seriesDueDates_data();
    void seriesDueDates();
    void seriesOfThreeFromTheLastOfJanuary();
    void seriesFailingOnTheThirdWritesNone();

private:
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ClockFixture> clock_;
};

// The clock is set before the database opens and, in cleanup, outlasts it, so opening and closing
// take place under the same time as the test.
void TstNotes::init() {
    clock_ = std::make_unique<ClockFixture>(QDateTime(QDate(2025, 1, 10), QTime(9, 0, 0)));
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();
}

void TstNotes::cleanup() {
    folder_.reset();
    clock_.reset();
}

void TstNotes::noteIsStoredAndCorrectedWhole() {
    const Note original = note(Kind::Received, QStringLiteral("DÜKKAN"),
                               QStringLiteral("AHMET YILMAZ"), QDate(2025, 3, 1), "1250,75");
    const qint64 key = notes::add(db(), original);
    const qint64 other = notes::add(db(), original); // the same note twice is allowed
    const RowSet stored =
        db().query(QStringLiteral("SELECT * FROM tblsenet WHERE Kimlik=:k"), {{"k", key}});
    const RowRef r = stored.row(0);
    QCOMPARE(r.text(QStringLiteral("SenetTuru")), QStringLiteral("Alınan"));
    QCOMPARE(r.text(QStringLiteral("OdemeTarihi")), QStringLiteral("2025-03-01"));
    QCOMPARE(r.text(QStringLiteral("DuzenlemeTarihi")), QStringLiteral("2025-01-10"));
    QCOMPARE(r.money(QStringLiteral("Tutar")), tl("1250,75"));
    QCOMPARE(r.text(QStringLiteral("Cep")), QStringLiteral("05321234567"));
    QCOMPARE(r.text(QStringLiteral("KefilTc")), QStringLiteral("10987654321"));

    Note changed = original;
    changed.kind = Kind::Given;
    changed.creditor = QStringLiteral("TOPTANCI");
    changed.debtorName = QStringLiteral("DÜKKAN");
    changed.debtorId.clear();
    changed.debtorTaxOffice = QStringLiteral("KADIKÖY");
    changed.debtorTaxNumber = QStringLiteral("1234567890");
    changed.state = QStringLiteral("PROTESTOLU"); // a typed state is stored as typed
    changed.amount = tl("0,05");
    notes::update(db(), key, changed);
    const Note a = *notes::find(db(), key);
    QCOMPARE(a.kind, Kind::Given);
    QCOMPARE(a.creditor, QStringLiteral("TOPTANCI"));
    QCOMPARE(a.debtorTaxOffice, QStringLiteral("KADIKÖY"));
    QCOMPARE(a.debtorId, QString());
    QCOMPARE(a.state, QStringLiteral("PROTESTOLU"));
    QCOMPARE(a.amount, tl("0,05"));
    QCOMPARE(notes::find(db(), other)->creditor, QStringLiteral("DÜKKAN"));

    notes::setState(db(), other, notes::withLawyer);
    QCOMPARE(notes::find(db(), other)->state, QStringLiteral("Avukata Verildi"));
    QCOMPARE(notes::handBackDescription(original),
             QStringLiteral("01.03.2025 Ödeme Tarihli Senet"));
}

// The index starts at 1, which gives the first date itself. Each date is reckoned from the first
// note and not from the one before: 31 January leads to 28 February and then back to 31 March,
// where going on from February would give 28 March.
void TstNotes::seriesDueDates_data() {
    QTest::addColumn<QDate>("first");
    QTest::addColumn<int>("index");
    QTest::addColumn<QDate>("due");
    QTest::newRow("first note") << QDate(2025, 1, 31) << 1 << QDate(2025, 1, 31);
    QTest::newRow("short february") << QDate(2025, 1, 31) << 2 << QDate(2025, 2, 28);
    QTest::newRow("back to the 31st") << QDate(2025, 1, 31) << 3 << QDate(2025, 3, 31);
    QTest::newRow("30-day april") << QDate(2025, 1, 31) << 4 << QDate(2025, 4, 30);
    QTest::newRow("leap february") << QDate(2024, 1, 30) << 2 << QDate(2024, 2, 29);
    QTest::newRow("over the year") << QDate(2025, 11, 15) << 3 << QDate(2026, 1, 15);
    // The hundredth note is 99 months on, that is 8 years and 3 months: April 2033, cut from the
    // 31st to the 30th.
    QTest::newRow("hundredth") << QDate(2025, 1, 31) << 100 << QDate(2033, 4, 30);
}

void TstNotes::seriesDueDates() {
    QFETCH(QDate, first);
    QFETCH(int, index);
    QFETCH(QDate, due);
    QCOMPARE(notes::seriesDueDate(first, index), due);
}

void TstNotes::seriesOfThreeFromTheLastOfJanuary() {
    Note n = note(Kind::Received, QStringLiteral("DÜKKAN"), QStringLiteral("AYŞE"),
                  QDate(2025, 1, 31), "500");
    n.number = QStringLiteral("X-9"); // not used by a series
    const QList<qint64> written = notes::addSeries(db(), n, 3);
    const RowSet rows = notes::list(db(), {});
    QCOMPARE(keys(rows), written);
    QStringList due, numbers;
    for (int i = 0; i < rows.recordCount(); ++i) {
        due << rows.row(i).text(QStringLiteral("OdemeTarihi"));
        numbers << rows.row(i).text(QStringLiteral("SenetNo"));
        QCOMPARE(rows.row(i).money(QStringLiteral("Tutar")), tl("500"));
        QCOMPARE(rows.row(i).text(QStringLiteral("BorcluAdi")), QStringLiteral("AYŞE"));
    }
    QCOMPARE(due, (QStringList{"2025-01-31", "2025-02-28", "2025-03-31"}));
    QCOMPARE(numbers, (QStringList{"1", "2", "3"}));
    QCOMPARE(notes::totals(rows).received, tl("1500"));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, notes::addSeries(db(), n, 1));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, notes::addSeries(db(), n, 101));
    // A series of a note that breaks a rule writes none of its notes.
    Note unnamed = n;
    unnamed.debtorName.clear();
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, notes::addSeries(db(), unnamed, 3));
    QCOMPARE(count(), 3);
}

void TstNotes::seriesFailingOnTheThirdWritesNone() {
    // The trigger refuses the row numbered 3, so two notes of the series have been inserted by the
    // time it fails. They can disappear again only if the series is written in one transaction.
    db().execute(QStringLiteral("CREATE TEMP TRIGGER bozuk BEFORE INSERT ON tblsenet "
                                "WHEN NEW.SenetNo = '3' BEGIN SELECT RAISE(ABORT, 'disk dolu'); "
                                "END"));
    const Note n = note(Kind::Given, QStringLiteral("TOPTANCI"), QStringLiteral("DÜKKAN"),
                        QDate(2025, 1, 31), "100");
    QVERIFY_THROWS_EXCEPTION(DatabaseError, notes::addSeries(db(), n, 5));
    QCOMPARE(count(), 0);
    // The failed series must also have ended its transaction. Left open, it would take in the
    // writes that follow.
    QVERIFY(db().inAutocommit());
    // Two notes stop short of the failing one and are written.
    QCOMPARE(notes::addSeries(db(), n, 2).size(), 2);
    QCOMPARE(count(), 2);
}

TELLAVO_TEST_CLASS(TstNotes)
#include "tst_notes.moc"
