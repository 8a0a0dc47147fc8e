#include "customers/ledger.h"
#include "data/runningbalance.h"
#include "suppliers/suppliers.h"
#include "support/programfolder.h"
#include "support/tablesnapshot.h"
#include "support/testmain.h"

#include <QTest>
#include <functional>
#include <map>

namespace {

Money tl(const char* text) {
    return *Money::parse(QString::fromUtf8(text));
}

// One kind of account book driven through its own public operations, so that each row of a
// table runs the shared mechanism the way that kind's screens do.
struct KindUnderTest {
    const runningbalance::Book& book;
    std::function<qint64(qint64 owner, QDate date, QTime time, Money amount)> addIncrease;
    std::function<qint64(qint64 owner, QDate date, QTime time, Money amount)> addDecrease;
    // Moves an increase line to another date with another amount.
    std::function<void(qint64 key, QDate date, Money amount)> correctIncrease;
    std::function<void(qint64 key)> remove;
    std::function<int(qint64 owner)> removeIncreases;
    std::function<void(qint64 owner)> ensureBalances;
    std::function<RowSet(qint64 owner)> lines;
    // Increases, decreases, balance, and the quantity where the kind counts one.
    std::function<std::tuple<Money, Money, Money, std::optional<double>>(qint64 owner)> totals;
};

ledger::Line customerLine(QDate date, QTime time, Money debt, Money paid) {
    ledger::Line line;
    line.yapilan = debt.isZero() ? QStringLiteral("NAKİT (Tahsilat)") : QStringLiteral("ÇAY");
    line.fiyat = debt;
    line.adet = 1;
    line.borc = debt;
    line.tahsilat = paid;
    line.tarih = date;
    line.saat = time;
    return line;
}

KindUnderTest customerKind() {
    return {runningbalance::customerLedger(),
            [](qint64 owner, QDate date, QTime time, Money amount) {
                return ledger::add(db(), owner, customerLine(date, time, amount, {}));
            },
            [](qint64 owner, QDate date, QTime time, Money amount) {
                return ledger::add(db(), owner, customerLine(date, time, {}, amount));
            },
            [](qint64 key, QDate date, Money amount) {
                ledger::Line line = ledger::find(db(), key)->line;
                line.tarih = date;
                line.borc = amount;
                ledger::correct(db(), key, line);
            },
            [](qint64 key) { ledger::remove(db(), key); },
            [](qint64 owner) { return ledger::removeAll(db(), owner, ledger::Kind::Debts); },
            [](qint64 owner) { ledger::ensureBalances(db(), owner); },
            [](qint64 owner) { return ledger::lines(db(), owner, ledger::Kind::All); },
            [](qint64 owner) {
                const ledger::Totals t = ledger::totals(db(), owner);
                return std::tuple{t.debts, t.collections, t.balance(),
                                  std::optional<double>(t.quantity)};
            }};
}

KindUnderTest supplierKind() {
    return {runningbalance::supplierLedger(),
            [](qint64 owner, QDate date, QTime time, Money amount) {
                return suppliers::addDebt(
                    db(), owner, {QString(), QStringLiteral("MAL ALIMI"), amount, date, time, {}});
            },
            [](qint64 owner, QDate date, QTime time, Money amount) {
                return suppliers::addPayment(db(), owner,
                                             {QStringLiteral("ÖDEME"), amount, date, time});
            },
            [](qint64 key, QDate date, Money amount) {
                suppliers::Debt debt = suppliers::findLine(db(), key)->debt;
                debt.tarih = date;
                debt.borc = amount;
                suppliers::correctDebt(db(), key, debt);
            },
            [](qint64 key) { suppliers::removeLine(db(), key); },
            [](qint64 owner) { return suppliers::removeAll(db(), owner, suppliers::Kind::Debts); },
            [](qint64 owner) { suppliers::ensureBalances(db(), owner); },
            [](qint64 owner) { return suppliers::lines(db(), owner, suppliers::Kind::All); },
            [](qint64 owner) {
                const suppliers::Totals t = suppliers::totals(db(), owner);
                return std::tuple{t.debts, t.payments, t.balance(), std::optional<double>()};
            }};
}

KindUnderTest kindNamed(const QString& name) {
    return name == QLatin1String("customer") ? customerKind() : supplierKind();
}

void addKindRows() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("customer") << QStringLiteral("customer");
    QTest::newRow("supplier") << QStringLiteral("supplier");
}

// The book's statements written from its names, as the running-balance walk writes them.
QString sql(const runningbalance::Book& book, QString text) {
    return text.replace(QStringLiteral("{lines}"), book.lines)
        .replace(QStringLiteral("{key}"), book.key)
        .replace(QStringLiteral("{owner}"), book.owner)
        .replace(QStringLiteral("{increase}"), book.increase)
        .replace(QStringLiteral("{decrease}"), book.decrease)
        .replace(QStringLiteral("{owners}"), book.owners)
        .replace(QStringLiteral("{ownerKey}"), book.ownerKey);
}

} // namespace

// The account lines every book shares (add, correct, delete, delete all of a kind, totals,
// the first load), a row per kind of book: customers and suppliers.
class TstAccountLines : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { folder_.reset(); }
    void backDatedLineRecomputesTheLinesAfterIt_data() { addKindRows(); }
    void backDatedLineRecomputesTheLinesAfterIt();
    void sameDayLinesStandInEntryOrder_data() { addKindRows(); }
    void sameDayLinesStandInEntryOrder();
    void correctionRecomputesFromTheEarlierPlace_data() { addKindRows(); }
    void correctionRecomputesFromTheEarlierPlace();
    void deletingRecomputesUnlessTheLineWasTheNewest_data() { addKindRows(); }
    void deletingRecomputesUnlessTheLineWasTheNewest();
    void removeAllOfAKindKeepsTheRestRight_data() { addKindRows(); }
    void removeAllOfAKindKeepsTheRestRight();
    void firstLoadComputesOnce_data() { addKindRows(); }
    void firstLoadComputesOnce();
    void aFailedWriteLeavesTheWholeBookAsItWas_data();
    void aFailedWriteLeavesTheWholeBookAsItWas();

private:
    // A fresh book of the row's kind with two owners whose balances are computed and a third
    // whose balances never were.
    KindUnderTest open() {
        QFETCH(QString, kind);
        folder_ = std::make_unique<ProgramFolder>();
        folder_->openShared();
        KindUnderTest k = kindNamed(kind);
        db().execute(sql(k.book, QStringLiteral("INSERT INTO {owners} ({ownerKey}, Adi, "
                                                "YuruyenBakiyeHesapla) VALUES (1, 'ALİ', 1), "
                                                "(2, 'VELİ', 1), (3, 'CAN', 0)")));
        return k;
    }
    QStringList balances(const KindUnderTest& k, qint64 owner) {
        const RowSet rows = k.lines(owner);
        QStringList out;
        for (int i = 0; i < rows.recordCount(); ++i)
            out << rows.row(i).money(QStringLiteral("YuruyenBakiye")).toText(2);
        return out;
    }
    // The stored balances equal what a walk from scratch gives, line by line.
    bool consistent(const KindUnderTest& k, qint64 owner) {
        const auto want = runningbalance::expected(db(), k.book, owner);
        const RowSet rows = k.lines(owner);
        if (static_cast<int>(want.size()) != rows.recordCount())
            return false;
        for (int i = 0; i < rows.recordCount(); ++i) {
            if (rows.row(i).integer(k.book.key) != want[i].first ||
                rows.row(i).money(QStringLiteral("YuruyenBakiye")) != want[i].second)
                return false;
        }
        return true;
    }

    std::unique_ptr<ProgramFolder> folder_;
    const qint64 ali_ = 1, veli_ = 2, can_ = 3;
    const QTime noon_{12, 0};
};

void TstAccountLines::backDatedLineRecomputesTheLinesAfterIt() {
    const KindUnderTest k = open();
    QVERIFY(!runningbalance::computed(db(), k.book, can_));
    k.addIncrease(can_, QDate(2026, 3, 1), noon_, tl("100"));
    QVERIFY(runningbalance::computed(db(), k.book, can_));
    k.addDecrease(can_, QDate(2026, 3, 5), noon_, tl("30"));
    k.addIncrease(can_, QDate(2026, 3, 2), noon_, tl("50"));
    QCOMPARE(balances(k, can_), QStringList({"100,00", "150,00", "120,00"}));
    const auto [increases, decreases, balance, quantity] = k.totals(can_);
    QCOMPARE(increases, tl("150"));
    QCOMPARE(decreases, tl("30"));
    QCOMPARE(balance, tl("120"));
    if (quantity)
        QCOMPARE(*quantity, 2.0);
    // A line on the newest day costs its own balance only; another owner is untouched.
    k.addIncrease(can_, QDate(2026, 3, 5), noon_, tl("0,05"));
    QCOMPARE(balances(k, can_).last(), QStringLiteral("120,05"));
    QVERIFY(consistent(k, can_));
    QCOMPARE(balances(k, ali_), QStringList());
}

void TstAccountLines::sameDayLinesStandInEntryOrder() {
    const KindUnderTest k = open();
    const qint64 first = k.addIncrease(ali_, QDate(2026, 3, 1), QTime(18, 0), tl("10"));
    k.addDecrease(ali_, QDate(2026, 3, 1), QTime(8, 0), tl("4"));
    QCOMPARE(k.lines(ali_).row(0).integer(k.book.key), first);
    QCOMPARE(balances(k, ali_), QStringList({"10,00", "6,00"}));
}

void TstAccountLines::correctionRecomputesFromTheEarlierPlace() {
    const KindUnderTest k = open();
    k.addIncrease(ali_, QDate(2026, 3, 1), noon_, tl("100"));
    k.addDecrease(ali_, QDate(2026, 3, 2), noon_, tl("30"));
    const qint64 moved = k.addIncrease(ali_, QDate(2026, 3, 3), noon_, tl("50"));
    k.addDecrease(ali_, QDate(2026, 3, 4), noon_, tl("40"));
    // Moved back before the first line, and then forward after the last.
    k.correctIncrease(moved, QDate(2026, 2, 1), tl("5"));
    QCOMPARE(balances(k, ali_), QStringList({"5,00", "105,00", "75,00", "35,00"}));
    k.correctIncrease(moved, QDate(2026, 3, 9), tl("7"));
    QCOMPARE(balances(k, ali_), QStringList({"100,00", "70,00", "30,00", "37,00"}));
    QVERIFY(consistent(k, ali_));
}

void TstAccountLines::deletingRecomputesUnlessTheLineWasTheNewest() {
    const KindUnderTest k = open();
    k.addIncrease(ali_, QDate(2026, 3, 1), noon_, tl("100"));
    const qint64 paid = k.addDecrease(ali_, QDate(2026, 3, 5), noon_, tl("30"));
    const qint64 lastDebt = k.addIncrease(ali_, QDate(2026, 3, 2), noon_, tl("50"));
    // The last increase is not the newest line: the later decrease's balance follows.
    k.remove(lastDebt);
    QCOMPARE(balances(k, ali_), QStringList({"100,00", "70,00"}));
    // Deleting the newest line leaves the others as they stand (even a stale one).
    db().execute(sql(k.book, QStringLiteral("UPDATE {lines} SET YuruyenBakiye=9990000 WHERE "
                                            "{key}<>:k")),
                 {{QStringLiteral("k"), paid}});
    k.remove(paid);
    QCOMPARE(balances(k, ali_), QStringList({"999,00"}));
}

void TstAccountLines::removeAllOfAKindKeepsTheRestRight() {
    const KindUnderTest k = open();
    k.addIncrease(ali_, QDate(2026, 3, 1), noon_, tl("100"));
    k.addDecrease(ali_, QDate(2026, 3, 2), noon_, tl("30"));
    k.addIncrease(ali_, QDate(2026, 3, 3), noon_, tl("50"));
    k.addDecrease(ali_, QDate(2026, 3, 4), noon_, tl("40"));
    k.addIncrease(veli_, QDate(2026, 3, 1), noon_, tl("7"));
    QCOMPARE(k.removeIncreases(ali_), 2);
    QCOMPARE(balances(k, ali_), QStringList({"-30,00", "-70,00"}));
    QCOMPARE(balances(k, veli_), QStringList({"7,00"}));
}

void TstAccountLines::firstLoadComputesOnce() {
    const KindUnderTest k = open();
    db().execute(sql(k.book, QStringLiteral("INSERT INTO {lines} ({owner}, Tarih, {increase}, "
                                            "{decrease}) VALUES (3, '2026-01-02', 50000, 0), "
                                            "(3, '2026-01-01', 0, 10000)")));
    k.ensureBalances(can_);
    QCOMPARE(balances(k, can_), QStringList({"-1,00", "4,00"}));
    QVERIFY(runningbalance::computed(db(), k.book, can_));
    // A second load trusts the stored balances.
    db().execute(sql(k.book, QStringLiteral("UPDATE {lines} SET YuruyenBakiye=0")));
    k.ensureBalances(can_);
    QCOMPARE(balances(k, can_), QStringList({"0,00", "0,00"}));
}

// Each command writes several rows; a failure at any of its writes leaves every line, the
// balances and the owner's flag as they were.
void TstAccountLines::aFailedWriteLeavesTheWholeBookAsItWas_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("failingWrite");
    for (const char* kind : {"customer", "supplier"}) {
        const KindUnderTest k = kindNamed(QString::fromLatin1(kind));
        const QString walk = QStringLiteral("UPDATE OF YuruyenBakiye ON ") + k.book.lines;
        const QString flag = QStringLiteral("UPDATE ON ") + k.book.owners;
        const std::tuple<const char*, const char*, QString> cases[] = {
            {"new line", "walk", walk},   {"back-dated line", "walk", walk},
            {"first line", "flag", flag}, {"correction", "walk", walk},
            {"delete", "walk", walk},     {"delete all increases", "walk", walk},
            {"first load", "walk", walk}, {"first load", "flag", flag}};
        for (const auto& [command, what, failing] : cases)
            QTest::addRow("%s, %s, %s", kind, command, what)
                << QString::fromLatin1(kind) << QString::fromLatin1(command) << failing;
    }
}

void TstAccountLines::aFailedWriteLeavesTheWholeBookAsItWas() {
    QFETCH(QString, command);
    QFETCH(QString, failingWrite);
    const KindUnderTest k = open();
    db().execute(sql(k.book, QStringLiteral("INSERT INTO {lines} ({owner}, Tarih, {increase}, "
                                            "{decrease}) VALUES (3, '2026-03-01', 50000, 0), "
                                            "(3, '2026-03-02', 0, 10000)")));
    const qint64 first = k.addIncrease(ali_, QDate(2026, 3, 1), noon_, tl("10"));
    const qint64 paid = k.addDecrease(ali_, QDate(2026, 3, 5), noon_, tl("5"));
    k.addIncrease(ali_, QDate(2026, 3, 9), noon_, tl("7"));
    const auto snapshot = [&k] {
        return tablesnapshot::rowsOf({k.book.lines, k.book.owners, QStringLiteral("change_trail")});
    };
    const QStringList before = snapshot();
    tablesnapshot::failEvery(failingWrite);
    const std::map<QString, std::function<void()>> commands{
        {"new line", [&] { k.addIncrease(ali_, QDate(2026, 3, 12), noon_, tl("1")); }},
        {"back-dated line", [&] { k.addIncrease(ali_, QDate(2026, 2, 1), noon_, tl("1")); }},
        {"first line", [&] { k.addIncrease(can_, QDate(2026, 3, 12), noon_, tl("1")); }},
        {"correction", [&] { k.correctIncrease(first, QDate(2026, 3, 6), tl("3")); }},
        {"delete", [&] { k.remove(paid); }},
        {"delete all increases", [&] { k.removeIncreases(ali_); }},
        {"first load", [&] { k.ensureBalances(can_); }}};
    QVERIFY_THROWS_EXCEPTION(DatabaseError, commands.at(command)());
    db().execute(QStringLiteral("DROP TRIGGER fail"));
    QVERIFY(db().inAutocommit());
    QCOMPARE(snapshot(), before);
}

TELLAVO_TEST_CLASS(TstAccountLines)
#include "tst_accountlines.moc"
