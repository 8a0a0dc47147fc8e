#include "cash/cashbook.h"
#include "cheques/cheques.h"
#include "support/programfolder.h"
#include "support/testmain.h"

#include <QTest>
#include <stdexcept>

using cheques::Cheque;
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

} // namespace

// What the cheque register has of its own: the postings a cheque brings into the cash book,
// the cash-out texts and the endorsement. The writes and the list both registers share are
// tested over both kinds in tests/papers.
class TstCheques : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void receivedChequePostsTheSavedValuesOnce();
    void givenChequeIsNeverPosted();
    void failedPostingLeavesNoCheque();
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
