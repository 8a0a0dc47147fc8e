/*
 * Checks how a change of stock, addressed by product name, reaches the stored quantities. Each
 * test starts from the same four rows written by init(), makes its change and compares the
 * quantities of all four products, so a change that hits a wrong row is noticed too. The last test
 * puts the change inside a transaction that fails.
 */
#include "products/stock.h"
#include "support/programfolder.h"
#include "support/testmain.h"

#include <QTest>

// The one stock change every selling, returning and buying screen makes.
class TstStock : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void changes_data();
    void changes();
    void failedCommandLeavesTheStock();

private:
    // Ordered by key, so list positions 0 to 3 are products 1 to 4. A NULL quantity reads as 0
    // here.
    QList<double> quantities() {
        const RowSet rows = db().query(QStringLiteral("SELECT Adet FROM tblstok ORDER BY Kimlik"));
        QList<double> out;
        for (int i = 0; i < rows.recordCount(); ++i)
            out << rows.row(i).real(QStringLiteral("Adet"));
        return out;
    }

    std::unique_ptr<ProgramFolder> folder_;
};

void TstStock::init() {
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();
    // Two products of the same name, an unlimited service, one without a stock figure.
    db().execute(QStringLiteral(
        "INSERT INTO tblstok (Kimlik, Barkodu, Adi, Adet, Sinirsiz) VALUES "
        "(1, '8690001', 'ELMA', 5, 0), (2, '8690002', 'ELMA', 9, 0), "
        "(3, '', 'TAMİR', 1, 1), (4, '', 'ARMUT', NULL, NULL)"));
}

void TstStock::cleanup() { folder_.reset(); }

void TstStock::changes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("change");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QList<double>>("after");
    // 5 + 3 = 8 for the lowest key; the namesake keeps its 9.
    QTest::newRow("first of two namesakes only") << "ELMA" << 3.0 << true
                                                 << QList<double>{8, 9, 1, 0};
    // 5 - 7,5 = -2,5: stock may go negative and the sale is not refused.
    QTest::newRow("a sale below zero") << "ELMA" << -7.5 << true << QList<double>{-2.5, 9, 1, 0};
    QTest::newRow("unlimited never changes") << "TAMİR" << -4.0 << false
                                             << QList<double>{5, 9, 1, 0};
    // In SQL, NULL plus a number stays NULL, so the missing figure has to be taken as 0 first.
    QTest::newRow("no stock figure counts from zero") << "ARMUT" << 2.5 << true
                                                      << QList<double>{5, 9, 1, 2.5};
    // Names are matched with case, so elma does not find ELMA.
    QTest::newRow("a name held by no product") << "elma" << 1.0 << false
                                               << QList<double>{5, 9, 1, 0};
}

void TstStock::changes() {
    QFETCH(QString, name);
    QFETCH(double, change);
    QFETCH(bool, changed);
    QFETCH(QList<double>, after);
    QCOMPARE(stock::change(db(), name, change), changed);
    QCOMPARE(quantities(), after);
}

void TstStock::failedCommandLeavesTheStock() {
    try {
        // Declared inside the try block so that the exception destroys it uncommitted, which
        // undoes the change before the quantities are read.
        Transaction command(db());
        stock::change(db(), QStringLiteral("ELMA"), -2);
        // There is no such table, so this throws after the stock was already changed.
        db().execute(QStringLiteral("INSERT INTO tblyok (a) VALUES (1)"));
        command.commit();
        QFAIL("the command should have failed");
    } catch (const DatabaseError&) {
    }
    // The extra parentheses keep the commas of the list from splitting the macro's arguments.
    QCOMPARE(quantities(), (QList<double>{5, 9, 1, 0}));
    QCOMPARE(stock::productNamed(db(), QStringLiteral("ELMA"))->barcode, QStringLiteral("8690001"));
}

TELLAVO_TEST_CLASS(TstStock)
#include "tst_stock.moc"
