#include "paperkinds.h"
#include "support/programfolder.h"
#include "support/testmain.h"

#include <QTest>
#include <stdexcept>

using papers::Kind;

namespace {

TypedPaper paper(Kind kind, const char* creditor, const char* name, QDate due, const char* amount) {
    return {kind, QString::fromUtf8(creditor), QString::fromUtf8(name), due, tl(amount), {}};
}

} // namespace

// The register both kinds share, through each kind's own operations: refusals, corrections of
// the right row, the list with its filters and totals, and the folded name search.
class TstPapers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void refusals_data();
    void refusals();
    void correctionRewritesItsOwnRowAndAGonePaperIsReported_data();
    void correctionRewritesItsOwnRowAndAGonePaperIsReported();
    void listFiltersAndTotals_data();
    void listFiltersAndTotals();
    void nameSearchIsAFoldedPrefix_data();
    void nameSearchIsAFoldedPrefix();

private:
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ClockFixture> clock_;
};

void TstPapers::init() {
    clock_ = std::make_unique<ClockFixture>(QDateTime(QDate(2026, 3, 10), QTime(14, 30, 15)));
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();
}

void TstPapers::cleanup() {
    folder_.reset();
    clock_.reset();
}

void TstPapers::refusals_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("creditor");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("message"); // empty: accepted
    const QString creditor = QStringLiteral("Alacaklı adı boş geçilemez. Lütfen doldurunuz.");
    const QString amount = QStringLiteral("Tutar bölümü boş geçilemez. Lütfen doldurunuz.");
    const QString name[] = {QStringLiteral("Hesap Sahibi boş geçilemez. Lütfen doldurunuz."),
                            QStringLiteral("Borçlu adı boş geçilemez. Lütfen doldurunuz.")};
    const QString state[] = {
        QStringLiteral("Çekin Durumu bölümü boş geçilemez. Lütfen doldurunuz."),
        QStringLiteral("Senet Durumu boş geçilemez. Lütfen doldurunuz.")};
    for (int k = 0; k < paperKinds; ++k) {
        paperRow(k, "alacaklı boş") << ""
                                    << ""
                                    << "0"
                                    << "" << creditor;
        paperRow(k, "ad boş") << "A"
                              << ""
                              << "0"
                              << "" << name[k];
        paperRow(k, "tutar sıfır") << "A"
                                   << "B"
                                   << "0"
                                   << "" << amount;
        paperRow(k, "tutar 0,00 görünür") << "A"
                                          << "B"
                                          << "0,004"
                                          << "X" << amount;
        paperRow(k, "eksi tutar 0,00 görünür") << "A"
                                               << "B"
                                               << "-0,004"
                                               << "X" << amount;
        paperRow(k, "durum boş") << "A"
                                 << "B"
                                 << "10"
                                 << "" << state[k];
        paperRow(k, "eksi tutar geçer") << "A"
                                        << "B"
                                        << "-0,5"
                                        << "X" << QString();
        paperRow(k, "elle yazılan durum geçer") << "A"
                                                << "B"
                                                << "0,01"
                                                << "BANKADA" << QString();
    }
}

void TstPapers::refusals() {
    QFETCH(int, kind);
    QFETCH(QString, creditor);
    QFETCH(QString, name);
    QFETCH(QString, amount);
    QFETCH(QString, state);
    QFETCH(QString, message);
    const PaperKind& k = paperKind(kind);
    const TypedPaper p{Kind::Received,        creditor, name, QDate(2026, 4, 1),
                       *Money::parse(amount), state};
    const auto problem = k.check(p);
    if (message.isEmpty()) {
        QVERIFY(!problem);
        const qint64 key = k.add(p);
        QCOMPARE(papers::stored(db(), *k.table, key).row(0).text(QStringLiteral("Durumu")), state);
        return;
    }
    QVERIFY(problem);
    QCOMPARE(problem->message, message);
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, k.add(p));
    QCOMPARE(count(k.table->table), 0);
    QCOMPARE(count(QStringLiteral("tblkasa")), 0);
}

void TstPapers::correctionRewritesItsOwnRowAndAGonePaperIsReported_data() {
    rowPerKind("düzeltme, çoğaltma ve silinmiş kayıt");
}

void TstPapers::correctionRewritesItsOwnRowAndAGonePaperIsReported() {
    QFETCH(int, kind);
    const PaperKind& k = paperKind(kind);
    const TypedPaper original = paper(Kind::Received, "DÜKKAN", "AHMET", QDate(2026, 4, 1), "100");
    const qint64 first = k.add(original);
    // The same paper twice is allowed: a copy is a new row.
    const qint64 copy = k.copy(first);
    QVERIFY(copy != first);
    TypedPaper changed = original;
    changed.kind = Kind::Given;
    changed.amount = tl("75,25");
    changed.state = QStringLiteral("PROTESTOLU");
    k.update(copy, changed);
    const RowSet a = papers::stored(db(), *k.table, first);
    const RowSet b = papers::stored(db(), *k.table, copy);
    QCOMPARE(a.row(0).text(k.table->kindColumn), QStringLiteral("Alınan"));
    QCOMPARE(a.row(0).money(QStringLiteral("Tutar")), tl("100"));
    QCOMPARE(a.row(0).text(QStringLiteral("Durumu")), k.open);
    QCOMPARE(b.row(0).text(k.table->kindColumn), QStringLiteral("Verilen"));
    QCOMPARE(b.row(0).money(QStringLiteral("Tutar")), tl("75,25"));
    QCOMPARE(b.row(0).text(QStringLiteral("Durumu")), QStringLiteral("PROTESTOLU"));
    QCOMPARE(b.row(0).text(k.nameColumn), QStringLiteral("AHMET"));
    // A paper deleted meanwhile is reported, not silently ignored.
    k.remove(first);
    QVERIFY(!k.exists(first));
    QVERIFY(k.exists(copy));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, k.setState(first, k.done));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, k.update(first, original));
    k.setState(copy, k.done);
    QCOMPARE(papers::stored(db(), *k.table, copy).row(0).text(QStringLiteral("Durumu")), k.done);
    k.removeAll();
    QCOMPARE(count(k.table->table), 0);
}

void TstPapers::listFiltersAndTotals_data() {
    rowPerKind("süzgeçler ve toplamlar");
}

void TstPapers::listFiltersAndTotals() {
    QFETCH(int, kind);
    const PaperKind& k = paperKind(kind);
    const qint64 r1 = k.add(paper(Kind::Received, "DÜKKAN", "AHMET", QDate(2026, 5, 1), "100"));
    const qint64 r2 = k.add(paper(Kind::Received, "DÜKKAN", "AYŞE", QDate(2026, 2, 1), "40,50"));
    const qint64 g1 = k.add(paper(Kind::Given, "TOPTANCI", "DÜKKAN", QDate(2026, 3, 1), "70"));
    // Same due date as g1: the key breaks the tie.
    const qint64 g2 = k.add(paper(Kind::Given, "TOPTANCI", "DÜKKAN", QDate(2026, 3, 1), "5"));
    const qint64 late = k.add(paper(Kind::Given, "TOPTANCI", "DÜKKAN", QDate(2100, 1, 1), "9"));
    // By due date; the paper of 2100 lies outside the book's open range.
    RowSet rows = k.list({});
    QCOMPARE(keys(rows), (QList<qint64>{r2, g1, g2, r1}));
    papers::Totals t = k.totals(rows);
    QCOMPARE(t.received, tl("140,50"));
    QCOMPARE(t.given, tl("75"));
    // Both ends of the range are inclusive.
    papers::Query ranged;
    ranged.from = QDate(2026, 2, 1);
    ranged.to = QDate(2026, 3, 1);
    QCOMPARE(keys(k.list(ranged)), (QList<qint64>{r2, g1, g2}));
    ranged.from = QDate(2026, 3, 2);
    ranged.to = QDate(2100, 1, 1);
    QCOMPARE(keys(k.list(ranged)), (QList<qint64>{r1, late}));
    papers::Query given;
    given.kind = Kind::Given;
    QCOMPARE(keys(k.list(given)), (QList<qint64>{g1, g2}));
    // A paper whose state changes leaves the state filter and its totals.
    papers::Query open;
    open.kind = Kind::Received;
    open.state = k.open;
    QCOMPARE(keys(k.list(open)), (QList<qint64>{r2, r1}));
    k.setState(r2, k.done);
    rows = k.list(open);
    QCOMPARE(keys(rows), (QList<qint64>{r1}));
    t = k.totals(rows);
    QCOMPARE(t.received, tl("100"));
    QCOMPARE(t.given, Money());
    open.state = k.done;
    QCOMPARE(keys(k.list(open)), (QList<qint64>{r2}));
}

void TstPapers::nameSearchIsAFoldedPrefix_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("byCreditor");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found");
    for (int k = 0; k < paperKinds; ++k) {
        paperRow(k, "ad baştan") << false << "ism" << QStringList{"İSMAİL"};
        paperRow(k, "ı ile I") << false << "ısm" << QStringList{"ISMARLAMA"};
        paperRow(k, "içinde geçen bulunmaz") << false << "MAİL" << QStringList{};
        paperRow(k, "yüzde kendisi") << false << "%5" << QStringList{"%50 ORTAK"};
        paperRow(k, "alt çizgi kendisi") << true << "A_" << QStringList{"A_B LTD"};
        paperRow(k, "alacaklı baştan") << true << "a" << QStringList{"A_B LTD", "AXB LTD"};
    }
}

void TstPapers::nameSearchIsAFoldedPrefix() {
    QFETCH(int, kind);
    QFETCH(bool, byCreditor);
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    const PaperKind& k = paperKind(kind);
    const QDate due(2026, 4, 1);
    k.add(paper(Kind::Received, "A_B LTD", "İSMAİL", due, "1"));
    k.add(paper(Kind::Received, "AXB LTD", "ISMARLAMA", due, "1"));
    k.add(paper(Kind::Received, "ZEKİ", "%50 ORTAK", due, "1"));
    k.add(paper(Kind::Received, "ZEKİ", "X5 ORTAK", due, "1"));
    papers::Query q;
    q.searchBy = byCreditor ? 1 : 0;
    q.prefix = typed;
    const RowSet rows = k.list(q);
    QStringList names;
    for (int i = 0; i < rows.recordCount(); ++i)
        names << rows.row(i).text(byCreditor ? QStringLiteral("Alacakli") : k.nameColumn);
    QCOMPARE(names, found);
}

TELLAVO_TEST_CLASS(TstPapers)
#include "tst_papers.moc"
