/*
 * Tests the note register against a real database: storing, correcting and deleting single notes,
 * writing monthly series, and listing with filters and totals. For each test init puts the clock
 * fixture at 10 January 2025 and opens the shared database, which the tests and helpers then reach
 * through db(). The helper note supplies a complete, acceptable note, and a test changes just the
 * fields it is about. Results are checked partly through the notes functions and partly by direct
 * SQL, so that a filter in the list cannot hide a wrongly written row.
 */
#include "notes/notes.h"
#include "support/programfolder.h"
#include "support/testmain.h"

#include <QTest>
#include <stdexcept>

using notes::Filter;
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

// The note register: its writes, monthly series and the book's list.
class TstNotes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void noteIsStoredAndCorrectedWhole();
    void refusals_data();
    void refusals();
    void seriesDueDates_data();
    void seriesDueDates();
    void seriesOfThreeFromTheLastOfJanuary();
    void seriesFailingOnTheThirdWritesNone();
    void listFiltersAndTotals();
    void nameSearchIsAFoldedPrefix_data();
    void nameSearchIsAFoldedPrefix();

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

// Takes one note through its whole life beside an identical twin. The twin shows that update,
// setState and remove act by key and not by content.
void TstNotes::noteIsStoredAndCorrectedWhole() {
    const Note original = note(Kind::Received, QStringLiteral("DÜKKAN"),
                               QStringLiteral("AHMET YILMAZ"), QDate(2025, 3, 1), "1250,75");
    const qint64 key = notes::add(db(), original);
    const qint64 other = notes::add(db(), original); // the same note twice is allowed
    // Read with plain SQL rather than notes::find, to pin down the stored form: column names, ISO
    // dates as text and the word for the kind. Reading and writing wrongly in the same way would
    // go unnoticed through find.
    const RowSet stored =
        db().query(QStringLiteral("SELECT * FROM tblsenet WHERE Kimlik=:k"), {{"k", key}});
    const RowRef r = stored.row(0);
    QCOMPARE(r.text(QStringLiteral("SenetTuru")), QStringLiteral("Alınan"));
    QCOMPARE(r.text(QStringLiteral("OdemeTarihi")), QStringLiteral("2025-03-01"));
    QCOMPARE(r.text(QStringLiteral("DuzenlemeTarihi")), QStringLiteral("2025-01-10"));
    QCOMPARE(r.money(QStringLiteral("Tutar")), tl("1250,75"));
    QCOMPARE(r.text(QStringLiteral("Cep")), QStringLiteral("05321234567"));
    QCOMPARE(r.text(QStringLiteral("KefilTc")), QStringLiteral("10987654321"));

    // The debtor changes from a person to a firm: the identity number is cleared and the tax
    // fields are filled. The correction must also write the emptied field, or the old number would
    // stay in the row.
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
    // The twin had the same content and must still carry its first creditor.
    QCOMPARE(notes::find(db(), other)->creditor, QStringLiteral("DÜKKAN"));

    // The constant passed in is the very text that is stored, so changing its wording would no
    // longer match the notes already in a register.
    notes::setState(db(), other, notes::withLawyer);
    QCOMPARE(notes::find(db(), other)->state, QStringLiteral("Avukata Verildi"));
    // A note deleted meanwhile is reported, not silently ignored.
    notes::remove(db(), key);
    QVERIFY(!notes::find(db(), key));
    // An UPDATE that hits no row is no error in SQL, so the functions have to notice it themselves
    // and throw.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, notes::setState(db(), key, notes::paid));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, notes::update(db(), key, original));
    // The text takes the due date, 1 March, and not the issue date of 10 January.
    QCOMPARE(notes::handBackDescription(original),
             QStringLiteral("01.03.2025 Ödeme Tarihli Senet"));
    // The twin is still in the table here, so there is a row for removeAll to delete.
    notes::removeAll(db());
    QCOMPARE(count(), 0);
}

// Each refused row but the fourth fills one field more than the row before, which fixes the order
// of the checks: creditor, debtor, amount, state. In the first row all four are missing and only
// the creditor is reported.
void TstNotes::refusals_data() {
    QTest::addColumn<QString>("creditor");
    QTest::addColumn<QString>("debtor");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::newRow("alacaklı boş") << ""
                                  << ""
                                  << "0"
                                  << ""
                                  << "Alacaklı adı boş geçilemez. Lütfen doldurunuz.";
    QTest::newRow("borçlu boş") << "A"
                                << ""
                                << "0"
                                << ""
                                << "Borçlu adı boş geçilemez. Lütfen doldurunuz.";
    QTest::newRow("tutar sıfır") << "A"
                                 << "B"
                                 << "0"
                                 << ""
                                 << "Tutar bölümü boş geçilemez. Lütfen doldurunuz.";
    // -0,004 is not zero but would show as 0,00 with two decimals, so it is refused with the
    // message for an empty amount. The state is filled, which leaves the amount as the sole
    // reason.
    QTest::newRow("tutar 0,00 görünür") << "A"
                                        << "B"
                                        << "-0,004"
                                        << "X"
                                        << "Tutar bölümü boş geçilemez. Lütfen doldurunuz.";
    QTest::newRow("durum boş") << "A"
                               << "B"
                               << "10"
                               << ""
                               << "Senet Durumu boş geçilemez. Lütfen doldurunuz.";
    // A negative amount is accepted as long as it does not show as 0,00.
    QTest::newRow("eksi tutar geçer") << "A"
                                      << "B"
                                      << "-0,5"
                                      << "X"
                                      << "";
}

void TstNotes::refusals() {
    QFETCH(QString, creditor);
    QFETCH(QString, debtor);
    QFETCH(QString, amount);
    QFETCH(QString, state);
    QFETCH(QString, message);
    // Built with the amount 1 and then overwritten, so that the row's own amount and state are
    // what gets checked.
    Note n = note(Kind::Received, creditor, debtor, QDate(2025, 2, 1), "1");
    n.amount = *Money::parse(amount);
    n.state = state;
    const auto problem = notes::check(n);
    // The accepted row is written as a series of two, which shows that addSeries takes it as well,
    // and returns before the refusal checks.
    if (message.isEmpty()) {
        QVERIFY(!problem);
        notes::addSeries(db(), n, 2);
        QCOMPARE(count(), 2);
        return;
    }
    QVERIFY(problem);
    QCOMPARE(problem->message, message);
    // Both writers check the note themselves and do not rely on the caller having called check.
    // The length 3 is a permitted one, so the exception comes from the note, and the count of 0
    // shows that nothing was written first.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, notes::add(db(), n));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, notes::addSeries(db(), n, 3));
    QCOMPARE(count(), 0);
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
    // The returned keys are in writing order. They equal the keys of the list below because the
    // due dates rise with the index.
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
    // The series numbers its notes 1, 2, 3 in place of the X-9 set above.
    QCOMPARE(numbers, (QStringList{"1", "2", "3"}));
    QCOMPARE(notes::totals(rows).received, tl("1500"));
    // One note is too few for a series and 101 are too many. Both lengths are refused before any
    // row is written, so the count stays at 3.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, notes::addSeries(db(), n, 1));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, notes::addSeries(db(), n, 101));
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

void TstNotes::listFiltersAndTotals() {
    const qint64 r1 = notes::add(db(), note(Kind::Received, QStringLiteral("DÜKKAN"),
                                            QStringLiteral("AHMET"), QDate(2025, 5, 1), "100"));
    const qint64 r2 = notes::add(db(), note(Kind::Received, QStringLiteral("DÜKKAN"),
                                            QStringLiteral("AYŞE"), QDate(2025, 2, 1), "40,50"));
    const qint64 g1 = notes::add(db(), note(Kind::Given, QStringLiteral("TOPTANCI"),
                                            QStringLiteral("DÜKKAN"), QDate(2025, 3, 1), "70"));
    // Same due date as g1: the key breaks the tie.
    const qint64 g2 = notes::add(db(), note(Kind::Given, QStringLiteral("TOPTANCI"),
                                            QStringLiteral("DÜKKAN"), QDate(2025, 3, 1), "5"));
    const qint64 late = notes::add(db(), note(Kind::Given, QStringLiteral("TOPTANCI"),
                                              QStringLiteral("DÜKKAN"), QDate(2100, 1, 1), "9"));
    // The empty filter still has an end date: the note due on 1 January 2100 is missing here and
    // in the totals, 100 + 40,50 received and 70 + 5 given. The rest come by due date.
    RowSet rows = notes::list(db(), {});
    QCOMPARE(keys(rows), (QList<qint64>{r2, g1, g2, r1}));
    notes::Totals t = notes::totals(rows);
    QCOMPARE(t.received, tl("140,50"));
    QCOMPARE(t.given, tl("75"));
    // Both ends of the range are inclusive.
    Filter ranged;
    // r2 is due on the first day of the range, g1 and g2 on the last.
    ranged.from = QDate(2025, 2, 1);
    ranged.to = QDate(2025, 3, 1);
    QCOMPARE(keys(notes::list(db(), ranged)), (QList<qint64>{r2, g1, g2}));
    // An end date set by hand replaces the default one, so the note due exactly on that day now
    // appears. Starting one day after 1 March drops g1 and g2.
    ranged.to = QDate(2100, 1, 1);
    ranged.from = QDate(2025, 3, 2);
    QCOMPARE(keys(notes::list(db(), ranged)), (QList<qint64>{r1, late}));
    Filter kind;
    // The last note is also a given one, yet it is absent: filtering by kind leaves the default
    // end date in force.
    kind.kind = Kind::Given;
    QCOMPARE(keys(notes::list(db(), kind)), (QList<qint64>{g1, g2}));
    Filter open;
    open.state = notes::notPaid;
    // Marking r2 as paid takes it out of the list of unpaid notes. The totals are worked out from
    // the rows handed over, so received falls from 140,50 to 100.
    notes::setState(db(), r2, notes::paid);
    rows = notes::list(db(), open);
    QCOMPARE(keys(rows), (QList<qint64>{g1, g2, r1}));
    QCOMPARE(notes::totals(rows).received, tl("100"));
    open.state = notes::paid;
    QCOMPARE(keys(notes::list(db(), open)), (QList<qint64>{r2}));
}

// The typed text must match the start of the name after Turkish folding: ism finds İSMAİL but not
// ISMARLAMA, and ısm the reverse. MAİL occurs inside a name but not at its start, so it finds
// nothing.
void TstNotes::nameSearchIsAFoldedPrefix_data() {
    QTest::addColumn<bool>("byCreditor");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("borçlu baştan") << false << "ism" << QStringList{"İSMAİL"};
    QTest::newRow("ı ile I") << false << "ısm" << QStringList{"ISMARLAMA"};
    QTest::newRow("içinde geçen bulunmaz") << false << "MAİL" << QStringList{};
    // As a wildcard, %5 would also find X5 ORTAK, which is stored for that purpose.
    QTest::newRow("yüzde kendisi") << false << "%5" << QStringList{"%50 ORTAK"};
    // In LIKE an underscore stands for any one character, so unescaped it would bring up AXB LTD
    // too.
    QTest::newRow("alt çizgi kendisi") << true << "A_" << QStringList{"A_B LTD"};
    QTest::newRow("alacaklı baştan") << true << "a" << QStringList{"A_B LTD", "AXB LTD"};
}

void TstNotes::nameSearchIsAFoldedPrefix() {
    QFETCH(bool, byCreditor);
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    // All four notes share one due date, so the list falls back on the key and the names come out
    // in the order they were added.
    const QDate due(2025, 4, 1);
    notes::add(db(),
               note(Kind::Received, QStringLiteral("A_B LTD"), QStringLiteral("İSMAİL"), due, "1"));
    notes::add(db(), note(Kind::Received, QStringLiteral("AXB LTD"), QStringLiteral("ISMARLAMA"),
                          due, "1"));
    notes::add(db(),
               note(Kind::Received, QStringLiteral("ZEKİ"), QStringLiteral("%50 ORTAK"), due, "1"));
    notes::add(db(),
               note(Kind::Received, QStringLiteral("ZEKİ"), QStringLiteral("X5 ORTAK"), due, "1"));
    Filter f;
    // The same field is used for searching here and for reading the names below; the two choices
    // must agree for the comparison to mean anything.
    f.searchBy = byCreditor ? Filter::SearchBy::Creditor : Filter::SearchBy::Debtor;
    f.prefix = typed;
    const RowSet rows = notes::list(db(), f);
    QStringList names;
    for (int i = 0; i < rows.recordCount(); ++i)
        names << rows.row(i).text(byCreditor ? QStringLiteral("Alacakli")
                                             : QStringLiteral("BorcluAdi"));
    QCOMPARE(names, found);
}

TELLAVO_TEST_CLASS(TstNotes)
#include "tst_notes.moc"
