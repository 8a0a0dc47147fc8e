/*
 * Posts entries to the cash book of a fresh database and compares the stored rows, the links to
 * their sources, the filtered list and the totals. Most checks go through cashBookRows(), which
 * turns each row into one line of text, and links(), which counts the rows of cash_posting_source.
 * A posting made with a source can later be found, corrected, reduced or removed through that
 * source, so the tests watch that both tables change together. The clock is fixed at noon on 15
 * March 2024, the day that counts as today.
 */
#include "cash/cashbook.h"
#include "cashrows.h"
#include "support/programfolder.h"
#include "support/testmain.h"

#include <QTest>

using cashbook::Direction;
using cashbook::Entry;
using cashbook::Source;
using cashbook::SourceKind;

namespace {

// Amounts are written the Turkish way, with a decimal comma and points between thousands. The
// parsed result is used unchecked, so only well-formed literals may be passed.
Money tl(const char* text) { return *Money::parse(QString::fromUtf8(text)); }

// By default entries share one date and time to the second, so tests that rely on this can't tell
// postings apart by when they were made. The description comes before the type here, but after it
// in Entry.
Entry entry(Direction direction, const char* amount, const QString& description = "TAHSİLAT",
            const QString& type = "Nakit", QDate date = QDate(2024, 3, 15),
            QTime time = QTime(10, 30, 5)) {
    return {date, time, direction, type, description, tl(amount)};
}

// Counts all links, whatever their kind, so a link left behind by a deleted posting shows up in
// the number.
int links() {
    return static_cast<int>(
        db().query(QStringLiteral("SELECT count(*) AS n FROM cash_posting_source")).row(0).integer(QStringLiteral("n")));
}

} // namespace

// The cash book's posting rule, the link to each posting's source and the list's figures.
class TstCashBook : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void postingRule();
    void changesReachOnlyTheirOwnSourceInTheSameSecond_data();
    void changesReachOnlyTheirOwnSourceInTheSameSecond();
    void sourceWithoutPostingChangesNothing();
    void failureAfterThePostingLeavesNeitherRow();
    void handDeletionsTakeTheirLinks();
    void listFilters_data();
    void listFilters();
    void balanceAndTodaysCash();

private:
    std::unique_ptr<ClockFixture> clock_;
    std::unique_ptr<ProgramFolder> folder_;
};

void TstCashBook::init() {
    clock_ = std::make_unique<ClockFixture>(QDateTime(QDate(2024, 3, 15), QTime(12, 0)));
    folder_ = std::make_unique<ProgramFolder>();
    // No test opens a database itself; the calls to db() rely on this one.
    folder_->openShared();
}

void TstCashBook::cleanup() {
    folder_.reset();
    clock_.reset();
}

// Money in fills Giren and money out fills Cikan, with 0,00 in the other column. The second entry
// lies in another month, so its date and time must come from the entry and not from the clock.
void TstCashBook::postingRule() {
    cashbook::post(db(), entry(Direction::In, "150,25", "ALİ KAYA PEŞİN", "Kart"));
    cashbook::post(db(), entry(Direction::Out, "0,05", "KİRA", "Banka", QDate(2024, 1, 31),
                               QTime(23, 59, 59)));
    QCOMPARE(cashBookRows(), QStringList({"Giren Kart ALİ KAYA PEŞİN 150,25 0,00 2024-03-15 10:30:05",
                                     "Çıkan Banka KİRA 0,00 0,05 2024-01-31 23:59:59"}));
    // Both amount columns hold a number, never NULL.
    QCOMPARE(db().query(QStringLiteral("SELECT * FROM tblkasa WHERE Giren IS NULL OR Cikan IS NULL"))
                 .recordCount(),
             0);
}

// Both postings have the same second, type and direction, so only the link tells them apart.
// Starting from 10,00, correcting sets 12,50 with a new date and time, while reducing by 3,00
// leaves 7,00 and the old date. The other row must stay as it is each time.
void TstCashBook::changesReachOnlyTheirOwnSourceInTheSameSecond_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("after");
    const QString other = QStringLiteral("Giren Nakit İKİNCİ 20,00 0,00 2024-03-15 10:30:05");
    QTest::newRow("remove") << "remove" << QStringList{other};
    QTest::newRow("correct in, moving the date")
        << "correctIn"
        << QStringList{"Giren Nakit BİRİNCİ 12,50 0,00 2024-03-16 08:00:00", other};
    QTest::newRow("reduce") << "reduce"
                            << QStringList{"Giren Nakit BİRİNCİ 7,00 0,00 2024-03-15 10:30:05", other};
}

void TstCashBook::changesReachOnlyTheirOwnSourceInTheSameSecond() {
    QFETCH(QString, change);
    QFETCH(QStringList, after);
    const Source first{SourceKind::Collection, 1};
    cashbook::post(db(), entry(Direction::In, "10,00", "BİRİNCİ"), first);
    cashbook::post(db(), entry(Direction::In, "20,00", "İKİNCİ"), Source{SourceKind::Collection, 2});
    bool changed = false;
    if (change == QLatin1String("remove"))
        changed = cashbook::remove(db(), first);
    else if (change == QLatin1String("correctIn"))
        changed = cashbook::correctIn(db(), first, tl("12,50"), QDate(2024, 3, 16), QTime(8, 0));
    else
        changed = cashbook::reduce(db(), first, tl("3,00"));
    QVERIFY(changed);
    QCOMPARE(cashBookRows(), after);
    // Removing a posting takes its link along and leaves one; the other two changes keep both
    // links.
    QCOMPARE(links(), change == QLatin1String("remove") ? 1 : 2);
}

void TstCashBook::sourceWithoutPostingChangesNothing() {
    cashbook::post(db(), entry(Direction::Out, "40,00", "ÖDEME"), Source{SourceKind::SupplierPayment, 9});
    const QStringList before = cashBookRows();
    // The same key of another kind, and a source that was never posted.
    const Source notPosted{SourceKind::Collection, 9};
    QVERIFY(!cashbook::find(db(), notPosted));
    QVERIFY(!cashbook::remove(db(), notPosted));
    QVERIFY(!cashbook::correctIn(db(), notPosted, tl("1,00"), QDate(2024, 1, 1), QTime(1, 0)));
    QVERIFY(!cashbook::correctOut(db(), notPosted, tl("1,00"), QDate(2024, 1, 1), QTime(1, 0)));
    QVERIFY(!cashbook::reduce(db(), notPosted, tl("1,00")));
    QCOMPARE(cashBookRows(), before);
    // The right kind with the same key does reach the row, so the refusals above were due to the
    // kind. Only the amount changes, from 40,00 to 45,00; type and description stay.
    QVERIFY(cashbook::correctOut(db(), Source{SourceKind::SupplierPayment, 9}, tl("45,00"),
                                 QDate(2024, 3, 15), QTime(10, 30, 5)));
    QCOMPARE(cashBookRows(), QStringList{"Çıkan Nakit ÖDEME 0,00 45,00 2024-03-15 10:30:05"});
}

// A source row, its posting and the link are written in one transaction, and then a later command
// fails. The exception leaves the block before commit(), and all three tables must be empty again.
void TstCashBook::failureAfterThePostingLeavesNeitherRow() {
    try {
        Transaction command(db());
        db().execute(QStringLiteral("INSERT INTO tblislem (Islemid, Tahsilat, Tarih) VALUES (1, 100000, '2024-03-15')"));
        cashbook::post(db(), entry(Direction::In, "10,00"), Source{SourceKind::Collection, db().lastInsertId()});
        // This table doesn't exist, so the command throws after the posting has already been
        // written.
        db().execute(QStringLiteral("INSERT INTO tblyok (a) VALUES (1)"));
        command.commit();
        QFAIL("the command should have failed");
    } catch (const DatabaseError&) {
    }
    QCOMPARE(cashBookRows(), QStringList());
    QCOMPARE(links(), 0);
    QCOMPARE(db().query(QStringLiteral("SELECT * FROM tblislem")).recordCount(), 0);
}

// Deletes by row number and then everything at once, without naming a source. The links must go
// too, or a source would still point to a posting that is gone.
void TstCashBook::handDeletionsTakeTheirLinks() {
    const qint64 linked = cashbook::post(db(), entry(Direction::In, "10,00"), Source{SourceKind::CashSale, 4});
    cashbook::post(db(), entry(Direction::In, "5,00"), Source{SourceKind::CashSale, 5});
    cashbook::removeRow(db(), linked);
    QCOMPARE(links(), 1);
    QVERIFY(!cashbook::find(db(), Source{SourceKind::CashSale, 4}));
    cashbook::removeAll(db());
    QCOMPARE(links(), 0);
    QCOMPARE(cashBookRows(), QStringList());
}

void TstCashBook::listFilters_data() {
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<int>("direction"); // -1 all, 0 in, 1 out
    QTest::addColumn<QString>("type");  // empty: all
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QStringList>("found");
    const QDate march1(2024, 3, 1), march31(2024, 3, 31);
    // The expected order is by date and time, not by posting: the test posts SON first and İLK
    // fourth. SON at 00:00 on the last day still belongs to the range.
    QTest::newRow("range includes both ends, in time order")
        << march1 << march31 << -1 << "" << ""
        << QStringList{"İLK", "%20 İNDİRİM", "ŞEKER", "SON"};
    QTest::newRow("one day") << QDate(2024, 3, 31) << march31 << -1 << "" << ""
                             << QStringList{"SON"};
    QTest::newRow("money out only") << march1 << march31 << 1 << "" << ""
                                    << QStringList{"ŞEKER"};
    QTest::newRow("card only") << march1 << march31 << -1 << "Kart" << "" << QStringList{"SON"};
    // Small letters find capitals, the Turkish ş and Ş included.
    QTest::newRow("prefix folded") << march1 << march31 << -1 << "" << "şe"
                                   << QStringList{"ŞEKER"};
    // Taken as a LIKE wildcard, "%" would match all four descriptions in the range; it must find
    // only the one that begins with it.
    QTest::newRow("percent is itself") << march1 << march31 << -1 << "" << "%"
                                       << QStringList{"%20 İNDİRİM"};
}

void TstCashBook::listFilters() {
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(int, direction);
    QFETCH(QString, type);
    QFETCH(QString, prefix);
    QFETCH(QStringList, found);
    cashbook::post(db(), entry(Direction::In, "1,00", "SON", "Kart", QDate(2024, 3, 31), QTime(0, 0)));
    cashbook::post(db(), entry(Direction::Out, "2,00", "ŞEKER", "Nakit", QDate(2024, 3, 10), QTime(9, 0)));
    cashbook::post(db(), entry(Direction::In, "3,00", "%20 İNDİRİM", "Nakit", QDate(2024, 3, 1), QTime(18, 0)));
    cashbook::post(db(), entry(Direction::In, "4,00", "İLK", "Nakit", QDate(2024, 3, 1), QTime(7, 0)));
    // Lies one second before 1 March, just outside the range, so it must be in no result.
    cashbook::post(db(), entry(Direction::In, "5,00", "ÖNCE", "Nakit", QDate(2024, 2, 29), QTime(23, 59, 59)));
    // A row without a description is never listed.
    db().execute(QStringLiteral("INSERT INTO tblkasa (Tarih, Saat, Tur, Tip, Giren, Cikan) "
                                "VALUES ('2024-03-05', '10:00:00', 'Giren', 'Nakit', 60000, 0)"));
    // An empty optional means no condition on direction or type; the test's -1 and empty text are
    // turned into that by leaving the fields unset.
    cashbook::Filter filter{from, to, std::nullopt, std::nullopt, prefix};
    if (direction >= 0)
        filter.direction = direction == 0 ? Direction::In : Direction::Out;
    if (!type.isEmpty())
        filter.type = type;
    const RowSet rows = cashbook::list(db(), filter);
    QStringList descriptions;
    // Adds up the rows actually listed, to be compared with the totals that listTotals() works out
    // by itself. The row without a description would raise the sum if only the list left it out.
    Money in, out;
    for (int i = 0; i < rows.recordCount(); ++i) {
        descriptions << rows.row(i).text(QStringLiteral("Aciklama"));
        in += rows.row(i).money(QStringLiteral("Giren"));
        out += rows.row(i).money(QStringLiteral("Cikan"));
    }
    QCOMPARE(descriptions, found);
    // The totals of the printed list follow exactly the same condition.
    const cashbook::Totals totals = cashbook::listTotals(db(), filter);
    QCOMPARE(totals.in.toText(), in.toText());
    QCOMPARE(totals.out.toText(), out.toText());
}

// Today's cash takes only Nakit entries of the clock's day: 100,00 in less 30,00 out leaves 70,00.
// C misses that day by one second and D is Kart, so neither counts.
void TstCashBook::balanceAndTodaysCash() {
    QCOMPARE(cashbook::balance(db(), std::nullopt).toText(), QStringLiteral("0,00"));
    QCOMPARE(cashbook::todaysCash(db()).remaining().toText(), QStringLiteral("0,00"));
    const QDate today(2024, 3, 15), yesterday(2024, 3, 14);
    cashbook::post(db(), entry(Direction::In, "100,00", "A", "Nakit", today, QTime(0, 0)));
    cashbook::post(db(), entry(Direction::Out, "30,00", "B", "Nakit", today, QTime(11, 0)));
    cashbook::post(db(), entry(Direction::In, "50,00", "C", "Nakit", yesterday, QTime(23, 59, 59)));
    cashbook::post(db(), entry(Direction::In, "70,00", "D", "Kart", today, QTime(9, 0)));
    cashbook::post(db(), entry(Direction::In, "1.000,00", "E", "Kart", QDate(2019, 1, 1), QTime(9, 0)));
    const cashbook::Totals cash = cashbook::todaysCash(db());
    QCOMPARE(cash.in.toText(), QStringLiteral("100,00"));
    QCOMPARE(cash.out.toText(), QStringLiteral("30,00"));
    QCOMPARE(cash.remaining().toText(), QStringLiteral("70,00"));
    // A balance runs over all dates: Kart is 70,00 + 1.000,00 and Nakit 100,00 - 30,00 + 50,00 =
    // 120,00. With no type given both are added to 1.190,00, and a type without entries gives
    // 0,00.
    QCOMPARE(cashbook::balance(db(), QStringLiteral("Kart")).toText(), QStringLiteral("1.070,00"));
    QCOMPARE(cashbook::balance(db(), QStringLiteral("Nakit")).toText(), QStringLiteral("120,00"));
    QCOMPARE(cashbook::balance(db(), std::nullopt).toText(), QStringLiteral("1.190,00"));
    QCOMPARE(cashbook::balance(db(), QStringLiteral("Çek")).toText(), QStringLiteral("0,00"));
}

TELLAVO_TEST_CLASS(TstCashBook)
#include "tst_cashbook.moc"
