/*
 * Tests the cheque register straight against the database, without screens: storing, correcting,
 * copying, removing, listing and totalling cheques, the cash book posting that a received cheque
 * can bring, and the entries and texts built from a cheque. init() fixes the clock at 10 March
 * 2026 and opens a program folder, so a test or data row begins with empty tables. Cheques come
 * from one helper that fills in valid values, and a test changes just the fields it is about.
 * Results are read back through the register or counted in the tables, so a stray or missing row
 * shows up as well as a wrong value.
 */
#include "cash/cashbook.h"
#include "cheques/cheques.h"
#include "support/programfolder.h"
#include "support/testmain.h"

#include <QTest>
#include <stdexcept>

using cheques::Cheque;
using cheques::Filter;
using cheques::Kind;

namespace {

// The text must be one that Money::parse accepts, with a comma for decimals, because the result is
// dereferenced at once.
Money tl(const char* text) {
    return *Money::parse(QString::fromUtf8(text));
}

// The number, bank and IBAN are the same for all cheques built here, so the register has to accept
// several cheques with one number.
Cheque cheque(Kind kind, const QString& creditor, const QString& holder, QDate due,
              const char* amount) {
    Cheque c;
    c.kind = kind;
    c.creditor = creditor;
    c.holder = holder;
    c.dueDate = due;
    c.amount = tl(amount);
    c.number = QStringLiteral("A-100");
    c.bank = QStringLiteral("ZİRAAT");
    c.iban = QStringLiteral("TR12 3456 7890 1234 5678 9012 34");
    // The first state of a kind is its open one: "Tahsil Edilmedi" for a received cheque and
    // "Ödenmedi" for a given one, as later tests check.
    c.state = cheques::states(kind).first();
    return c;
}

int count(const char* table) {
    // A table name cannot be bound as a parameter in SQL, so it is put into the text of the
    // statement; the callers pass fixed names.
    return int(db().query(QStringLiteral("SELECT COUNT(*) AS n FROM %1").arg(QLatin1String(table)))
                   .row(0)
                   .integer(QStringLiteral("n")));
}

// Keeps the order of the rows, so comparing the result with a list of keys checks the sorting as
// well as the selection.
QList<qint64> keys(const RowSet& rows) {
    QList<qint64> out;
    for (int i = 0; i < rows.recordCount(); ++i)
        out << rows.row(i).integer(QStringLiteral("Kimlik"));
    return out;
}

} // namespace

// The cheque register: its writes, the postings it brings and the book's list.
class TstCheques : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void receivedChequePostsTheSavedValuesOnce();
    void givenChequeIsNeverPosted();
    void failedPostingLeavesNoCheque();
    void refusals_data();
    void refusals();
    void correctionAndCopyWorkOnTheirOwnRow();
    void listFilters();
    void nameSearchIsAFoldedPrefix_data();
    void nameSearchIsAFoldedPrefix();
    void cashOutTextsAndEndorsement();

private:
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ClockFixture> clock_;
};

void TstCheques::init() {
    // The tests use due dates other than this day, so a posting dated today cannot be mistaken for
    // one dated by the cheque.
    clock_ = std::make_unique<ClockFixture>(QDateTime(QDate(2026, 3, 10), QTime(14, 30, 15)));
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();
}

void TstCheques::cleanup() {
    folder_.reset();
    clock_.reset();
}

void TstCheques::receivedChequePostsTheSavedValuesOnce() {
    const Cheque c = cheque(Kind::Received, QStringLiteral("DÜKKAN"),
                            QStringLiteral("AHMET YILMAZ"), QDate(2026, 4, 15), "1250,50");
    // The third argument asks for a posting in the cash book.
    const qint64 key = cheques::add(db(), c, true);
    // The posting is looked up by its source, the cheque's key, which shows that the cash row is
    // tied to the cheque and not merely similar to it.
    const std::optional<qint64> posting = cashbook::find(db(), {cashbook::SourceKind::Cheque, key});
    QVERIFY(posting);
    QCOMPARE(count("tblkasa"), 1);
    const RowSet rows = db().query(QStringLiteral("SELECT * FROM tblkasa"));
    const RowRef r = rows.row(0);
    QCOMPARE(r.integer(QStringLiteral("Kimlik")), *posting);
    QCOMPARE(r.text(QStringLiteral("Tur")), QStringLiteral("Giren"));
    QCOMPARE(r.text(QStringLiteral("Tip")), QStringLiteral("Çek"));
    QCOMPARE(r.money(QStringLiteral("Giren")), tl("1250,50"));
    QCOMPARE(r.money(QStringLiteral("Cikan")), Money());
    // The money is booked on the day of entry, 10 March, while the due date, 15 April, appears
    // just in the description.
    QCOMPARE(r.date(QStringLiteral("Tarih")), QDate(2026, 3, 10));
    QCOMPARE(r.text(QStringLiteral("Aciklama")),
             QStringLiteral("AHMET YILMAZ AİT 15.04.2026 TARİHLİ ÇEK"));
    // The cheque itself is stored as given.
    const std::optional<Cheque> stored = cheques::find(db(), key);
    QVERIFY(stored);
    QCOMPARE(stored->iban, c.iban);
    QCOMPARE(stored->state, QStringLiteral("Tahsil Edilmedi"));
    QCOMPARE(stored->amount, c.amount);
    // Without the box nothing is posted.
    cheques::add(db(), c, false);
    QCOMPARE(count("tblcek"), 2);
    QCOMPARE(count("tblkasa"), 1);
}

void TstCheques::givenChequeIsNeverPosted() {
    cheques::add(db(),
                 cheque(Kind::Given, QStringLiteral("TOPTANCI"), QStringLiteral("DÜKKAN"),
                        QDate(2026, 4, 1), "300"),
                 true);
    // The posting was asked for, but a given cheque ignores the request: it is stored and the cash
    // book stays empty.
    QCOMPARE(count("tblcek"), 1);
    QCOMPARE(count("tblkasa"), 0);
}

void TstCheques::failedPostingLeavesNoCheque() {
    // Makes the insert into the cash book fail after the call has been accepted. A TEMP trigger
    // belongs to the connection that created it, so it does not outlast this test's database.
    db().execute(QStringLiteral("CREATE TEMP TRIGGER bozuk BEFORE INSERT ON tblkasa "
                                "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END"));
    QVERIFY_THROWS_EXCEPTION(DatabaseError,
                             cheques::add(db(),
                                          cheque(Kind::Received, QStringLiteral("DÜKKAN"),
                                                 QStringLiteral("AHMET"), QDate(2026, 4, 1), "5"),
                                          true));
    // Cheque and posting share one transaction, so the failed posting must take the cheque with
    // it.
    QCOMPARE(count("tblcek"), 0);
    QCOMPARE(count("tblkasa"), 0);
    // Being back in autocommit shows that the exception left no transaction open, which later
    // writes would otherwise join.
    QVERIFY(db().inAutocommit());
}

void TstCheques::refusals_data() {
    QTest::addColumn<QString>("creditor");
    QTest::addColumn<QString>("holder");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("message"); // empty: accepted
    // The first five rows fix the order of the checks: creditor, holder, amount, state. Here all
    // four are missing, and the creditor is the one reported.
    QTest::newRow("alacaklı boş") << ""
                                  << ""
                                  << "0"
                                  << ""
                                  << "Alacaklı adı boş geçilemez. Lütfen doldurunuz.";
    QTest::newRow("hesap sahibi boş") << "A"
                                      << ""
                                      << "0"
                                      << ""
                                      << "Hesap Sahibi boş geçilemez. Lütfen doldurunuz.";
    QTest::newRow("tutar sıfır") << "A"
                                 << "B"
                                 << "0"
                                 << ""
                                 << "Tutar bölümü boş geçilemez. Lütfen doldurunuz.";
    // 0,004 is above zero but reads 0,00 at two decimals, so it is refused like zero; 0,01 in the
    // last row is accepted.
    QTest::newRow("tutar 0,00 görünür") << "A"
                                        << "B"
                                        << "0,004"
                                        << "X"
                                        << "Tutar bölümü boş geçilemez. Lütfen doldurunuz.";
    QTest::newRow("durum boş") << "A"
                               << "B"
                               << "10"
                               << ""
                               << "Çekin Durumu bölümü boş geçilemez. Lütfen doldurunuz.";
    // A negative amount passes here, unlike in the cash-in dialog, which refuses it.
    QTest::newRow("eksi tutar geçer") << "A"
                                      << "B"
                                      << "-10"
                                      << "X"
                                      << "";
    // The state is free text: what was typed is accepted and must come back unchanged.
    QTest::newRow("elle yazılan durum geçer") << "A"
                                              << "B"
                                              << "0,01"
                                              << "BANKADA"
                                              << "";
}

void TstCheques::refusals() {
    QFETCH(QString, creditor);
    QFETCH(QString, holder);
    QFETCH(QString, amount);
    QFETCH(QString, state);
    QFETCH(QString, message);
    // The helper supplies valid values for everything else, so a refusal can come just from the
    // four fields of the data row.
    Cheque c = cheque(Kind::Received, creditor, holder, QDate(2026, 4, 1), "1");
    c.amount = *Money::parse(amount);
    c.state = state;
    const auto problem = cheques::check(c);
    if (message.isEmpty()) {
        QVERIFY(!problem);
        // An accepted cheque is also saved and read back, so check() and add() have to agree on
        // what is valid.
        const qint64 key = cheques::add(db(), c, true);
        QCOMPARE(cheques::find(db(), key)->state, state);
        return;
    }
    QVERIFY(problem);
    QCOMPARE(problem->message, message);
    // add() refuses by itself with an exception, so a caller that did not ask check() first still
    // cannot store a bad cheque.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, cheques::add(db(), c, true));
    QCOMPARE(count("tblcek"), 0);
    QCOMPARE(count("tblkasa"), 0);
}

void TstCheques::correctionAndCopyWorkOnTheirOwnRow() {
    const Cheque original = cheque(Kind::Received, QStringLiteral("DÜKKAN"),
                                   QStringLiteral("AHMET"), QDate(2026, 4, 1), "100");
    const qint64 first = cheques::add(db(), original);
    // A copy is the stored cheque read back and added again; it gets a key of its own.
    const qint64 copy = cheques::add(db(), *cheques::find(db(), first));
    Cheque changed = original;
    changed.kind = Kind::Given;
    changed.amount = tl("75,25");
    changed.state = QStringLiteral("Ödendi");
    changed.description = QStringLiteral("DÜZELTİLDİ");
    // Just the copy's key is given, so the first cheque must keep its kind and its 100. The update
    // may even change the kind, here from received to given.
    cheques::update(db(), copy, changed);
    const Cheque a = *cheques::find(db(), first);
    const Cheque b = *cheques::find(db(), copy);
    QCOMPARE(a.kind, Kind::Received);
    QCOMPARE(a.amount, tl("100"));
    QCOMPARE(b.kind, Kind::Given);
    QCOMPARE(b.amount, tl("75,25"));
    QCOMPARE(b.description, QStringLiteral("DÜZELTİLDİ"));
    // A cheque deleted meanwhile is reported, not silently ignored.
    cheques::remove(db(), first);
    QVERIFY(!cheques::find(db(), first));
    // An SQL update that matches no row is not an error in itself, so the register has to notice
    // the missing cheque and throw.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, cheques::setState(db(), first, cheques::paid));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, cheques::update(db(), first, original));
    cheques::removeAll(db());
    QCOMPARE(count("tblcek"), 0);
}

void TstCheques::listFilters() {
    // The cheques are added out of due-date order, so the expected sequence r2, g1, r1 can come
    // only from sorting by due date.
    const qint64 r1 = cheques::add(db(), cheque(Kind::Received, QStringLiteral("DÜKKAN"),
                                                QStringLiteral("AHMET"), QDate(2026, 5, 1), "100"));
    const qint64 r2 = cheques::add(db(), cheque(Kind::Received, QStringLiteral("DÜKKAN"),
                                                QStringLiteral("AYŞE"), QDate(2026, 2, 1), "40"));
    const qint64 g1 = cheques::add(db(), cheque(Kind::Given, QStringLiteral("TOPTANCI"),
                                                QStringLiteral("DÜKKAN"), QDate(2026, 3, 1), "70"));
    const qint64 late =
        cheques::add(db(), cheque(Kind::Given, QStringLiteral("TOPTANCI"), QStringLiteral("DÜKKAN"),
                                  QDate(2100, 1, 1), "9"));
    Filter all;
    // By due date; the cheque of 2100 lies outside the book's open range.
    RowSet rows = cheques::list(db(), all);
    QCOMPARE(keys(rows), (QList<qint64>{r2, g1, r1}));
    // Totals are taken from the rows that were listed: received 100 + 40 = 140, given 70. The 9 of
    // the cheque due in 2100 is missing because that row is not in the list.
    cheques::Totals t = cheques::totals(rows);
    QCOMPARE(t.received, tl("140"));
    QCOMPARE(t.given, tl("70"));
    Filter ranged;
    // Both ends of the range count: g1 is due exactly on the first day and late exactly on the
    // last. r2, due in February, drops out.
    ranged.from = QDate(2026, 3, 1);
    ranged.to = QDate(2100, 1, 1);
    QCOMPARE(keys(cheques::list(db(), ranged)), (QList<qint64>{g1, r1, late}));
    Filter kind;
    // The default date range still applies, so the given cheque of 2100 is missing here although
    // its kind fits.
    kind.kind = Kind::Given;
    QCOMPARE(keys(cheques::list(db(), kind)), (QList<qint64>{g1}));
    // A cheque whose state changes leaves the state filter and its totals.
    Filter open;
    open.state = cheques::notCollected;
    rows = cheques::list(db(), open);
    QCOMPARE(keys(rows), (QList<qint64>{r2, r1}));
    // Collecting r1 does not touch the rows already read, so the list has to be fetched again. The
    // received total then falls from 140 to 40.
    cheques::setState(db(), r1, cheques::collected);
    rows = cheques::list(db(), open);
    QCOMPARE(keys(rows), (QList<qint64>{r2}));
    t = cheques::totals(rows);
    QCOMPARE(t.received, tl("40"));
    QCOMPARE(t.given, Money());
}

void TstCheques::nameSearchIsAFoldedPrefix_data() {
    QTest::addColumn<bool>("byCreditor");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found");
    // Upper and lower case pair up as in Turkish, i with İ and ı with I. So "ism" finds İSMAİL but
    // not ISMARLAMA, and the next row shows the reverse.
    QTest::newRow("sahibi baştan") << false << "ism" << QStringList{"İSMAİL"};
    QTest::newRow("ı ile I") << false << "ısm" << QStringList{"ISMARLAMA"};
    // İSMAİL contains MAİL but does not begin with it, so nothing is found.
    QTest::newRow("içinde geçen bulunmaz") << false << "MAİL" << QStringList{};
    // In an SQL LIKE pattern % and _ are wildcards, so they must be taken literally. Otherwise
    // "%5" would also find X5 ORTAK, and "A_" in the next row would also find AXB LTD.
    QTest::newRow("yüzde kendisi") << false << "%5" << QStringList{"%50 ORTAK"};
    QTest::newRow("alt çizgi kendisi") << true << "A_" << QStringList{"A_B LTD"};
    QTest::newRow("alacaklı baştan") << true << "a" << QStringList{"A_B LTD", "AXB LTD"};
}

void TstCheques::nameSearchIsAFoldedPrefix() {
    QFETCH(bool, byCreditor);
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    // One due date for all four keeps sorting by date out of the result. Where two names match,
    // they are expected in the order they were added.
    const QDate due(2026, 4, 1);
    cheques::add(db(), cheque(Kind::Received, QStringLiteral("A_B LTD"), QStringLiteral("İSMAİL"),
                              due, "1"));
    cheques::add(db(), cheque(Kind::Received, QStringLiteral("AXB LTD"),
                              QStringLiteral("ISMARLAMA"), due, "1"));
    cheques::add(db(), cheque(Kind::Received, QStringLiteral("ZEKİ"), QStringLiteral("%50 ORTAK"),
                              due, "1"));
    cheques::add(
        db(), cheque(Kind::Received, QStringLiteral("ZEKİ"), QStringLiteral("X5 ORTAK"), due, "1"));
    Filter f;
    f.searchBy = byCreditor ? Filter::SearchBy::Creditor : Filter::SearchBy::Holder;
    f.prefix = typed;
    const RowSet rows = cheques::list(db(), f);
    QStringList names;
    for (int i = 0; i < rows.recordCount(); ++i)
        names << rows.row(i).text(byCreditor ? QStringLiteral("Alacakli")
                                             : QStringLiteral("HesapSahibi"));
    QCOMPARE(names, found);
}

void TstCheques::cashOutTextsAndEndorsement() {
    const Cheque c = cheque(Kind::Given, QStringLiteral("TOPTANCI"), QStringLiteral("DÜKKAN"),
                            QDate(2026, 6, 30), "420");
    // The payment text names the creditor who gets the money, while the text for a used cheque
    // below names the account holder.
    const cashbook::Entry pay = cheques::paymentEntry(c);
    QCOMPARE(pay.description, QStringLiteral("TOPTANCI ADINA AİT 30.06.2026 TARİHLİ ÇEK ÖDEMESİ"));
    QCOMPARE(pay.direction, cashbook::Direction::Out);
    QCOMPARE(pay.type, QStringLiteral("Çek"));
    QCOMPARE(pay.amount, tl("420"));
    QCOMPARE(cheques::useEntry(c).description,
             QStringLiteral("DÜKKAN AİT 30.06.2026 TARİHLİ KULLANILAN ÇEK"));
    QCOMPARE(cheques::handBackDescription(c), QStringLiteral("30.06.2026 Vade Tarihli Çek"));
    // Two identical cheques are stored so that the checks can tell whether endorsing one key
    // leaves the other row alone.
    const qint64 key = cheques::add(db(), c);
    const qint64 other = cheques::add(db(), c);
    cheques::endorse(db(), key, QStringLiteral("ACME GIDA"));
    QCOMPARE(cheques::find(db(), key)->state, QStringLiteral("Ciro Edildi"));
    // Endorsing changes the state and also records in the description who received the cheque.
    QCOMPARE(cheques::find(db(), key)->description,
             QStringLiteral("ACME GIDA adlı tedarikçiye ciro edildi"));
    QCOMPARE(cheques::find(db(), other)->state, QStringLiteral("Ödenmedi"));
}

TELLAVO_TEST_CLASS(TstCheques)
#include "tst_cheques.moc"
