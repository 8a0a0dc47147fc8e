#include "platform/report/render.h"
#include "slips/frmtumveresiyefisi.h"
#include "slips/generalreport.h"
#include "support/documents.h"
#include "support/programfolder.h"
#include "support/testmain.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

Money tl(qint64 whole) { return Money::fromWhole(whole); }

} // namespace

// The figures of the general report over the whole book.
class TstGeneralReport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        folder_ = std::make_unique<ProgramFolder>();
        folder_->openShared();
    }
    void cleanup() { folder_.reset(); }
    void emptyBookGivesZeros();
    void figuresOfABook();
    void missingTableCountsAsNothing();
    void reportShowsEveryFigure();

private:
    std::unique_ptr<ProgramFolder> folder_;
};

void TstGeneralReport::emptyBookGivesZeros() {
    const generalreport::Figures f = generalreport::compute(db());
    for (const auto& [name, value] : generalreport::variables(f)) {
        if (value.canConvert<Money>() && value.metaType() == QMetaType::fromType<Money>())
            QVERIFY2(value.value<Money>().isZero(), qPrintable(name));
        else
            QVERIFY2(value.toLongLong() == 0, qPrintable(name));
    }
    QCOMPARE(generalreport::variables(f).size(), size_t(26));
}

void TstGeneralReport::figuresOfABook() {
    // Two customers of the same name: one owes 70, the other is owed 20; a third has no lines.
    db().execute(QStringLiteral("INSERT INTO tblmusteri (Sirano, Adi, Soyadi) VALUES "
                                "(1, 'ALİ', 'KAYA'), (2, 'ALİ', 'KAYA'), (3, 'VELİ', 'ŞEN')"));
    db().execute(QStringLiteral("INSERT INTO tblislem (Islemid, Borc, Tahsilat) VALUES "
                                "(1, 1000000, 0), (1, 0, 300000), (2, 0, 200000)"));
    // One supplier we owe 50, one who owes us 10, one with nothing.
    db().execute(QStringLiteral("INSERT INTO tbltedarikci (Kimlik, Adi) VALUES (1, 'A'), (2, 'A'), (3, 'B')"));
    db().execute(QStringLiteral("INSERT INTO tbltedarikciislem (TedarikciKimlik, Borc, Odeme) VALUES "
                                "(1, 500000, 0), (2, 0, 100000)"));
    // Two products named ÇAY (the first costs 2), one sold out; cash sales of ÇAY 3 at 5 and
    // of a product no longer kept.
    db().execute(QStringLiteral("INSERT INTO tblstok (Kimlik, Adi, Adet, AlisFiyati) VALUES "
                                "(1, 'ÇAY', 4, 20000), (2, 'ÇAY', 0, 90000), (3, 'UN', -1, 10000)"));
    db().execute(QStringLiteral("INSERT INTO tblpesinislem (Kimlik, Tarih, Tutar) VALUES (1, '2026-12-01', 200000)"));
    db().execute(QStringLiteral("INSERT INTO tblpesinislemdetay (islemid, UrunAdi, Miktar, Fiyat, Tutar) VALUES "
                                "(1, 'ÇAY', 2.5, 50000, 125000), (1, 'ÇAY', 0.5, 50000, 25000), "
                                "(1, 'ESKİ', 1, 50000, 50000)"));
    db().execute(QStringLiteral("INSERT INTO tblkasa (Tarih, Giren, Cikan) VALUES "
                                "('2026-12-01', 1234567, 0), ('2026-12-02', 0, 34567)"));
    db().execute(QStringLiteral("INSERT INTO tblcek (CekTuru, Tutar) VALUES "
                                "('Alınan', 1000000), ('Verilen', 250000), ('Alınan', 5000)"));
    db().execute(QStringLiteral("INSERT INTO tblsenet (SenetTuru, Tutar) VALUES ('Verilen', 70000)"));

    const generalreport::Figures f = generalreport::compute(db());
    QCOMPARE(f.customers, 3);
    QCOMPARE(f.debtorCustomers, 1);
    QCOMPARE(f.creditorCustomers, 1);
    QCOMPARE(f.suppliers, 3);
    QCOMPARE(f.suppliersOwed, 1);
    QCOMPARE(f.suppliersOwing, 1);
    QCOMPARE(f.creditSales, tl(100));
    QCOMPARE(f.creditCollections, tl(50));
    QCOMPARE(f.creditRemaining, tl(50));
    QCOMPARE(f.cashSales, tl(15));    // ÇAY's lines once, not once per product of that name
    QCOMPARE(f.cashSalesCost, tl(6)); // 3 × 2,00 of the first ÇAY
    QCOMPARE(f.cashSalesMargin, tl(9));
    QCOMPARE(f.products, 3);
    QCOMPARE(f.productsInStock, 1);
    QCOMPARE(f.productsSoldOut, 2);
    QCOMPARE(f.cashIn, Money::fromTenThousandths(1234567));
    QCOMPARE(f.cashRemaining, tl(120));
    QCOMPARE(f.cheques, Money::fromTenThousandths(1255000));
    QCOMPARE(f.chequesTaken, Money::fromTenThousandths(1005000));
    QCOMPARE(f.chequesGiven, tl(25));
    QCOMPARE(f.chequeCount, 3);
    QCOMPARE(f.notes, tl(7));
    QCOMPARE(f.notesTaken, Money());
    QCOMPARE(f.notesGiven, tl(7));
    QCOMPARE(f.noteCount, 1);
}

void TstGeneralReport::missingTableCountsAsNothing() {
    db().execute(QStringLiteral("INSERT INTO tblcek (CekTuru, Tutar) VALUES ('Alınan', 10000)"));
    db().execute(QStringLiteral("DROP TABLE tblsenet"));
    db().execute(QStringLiteral("DROP VIEW tblpesinsatislar"));
    const generalreport::Figures f = generalreport::compute(db());
    QCOMPARE(f.noteCount, 0);
    QCOMPARE(f.notes, Money());
    QCOMPARE(f.cashSales, Money());
    QCOMPARE(f.chequeCount, 1);
    // Any other failure is an error of the report.
    db().execute(QStringLiteral("DROP TABLE tblkasa"));
    db().execute(QStringLiteral("CREATE TABLE tblkasa (Kimlik INTEGER PRIMARY KEY)"));
    QVERIFY_THROWS_EXCEPTION(DatabaseError, generalreport::compute(db()));
}

void TstGeneralReport::reportShowsEveryFigure() {
    db().execute(QStringLiteral("INSERT INTO tblmusteri (Sirano, Adi) VALUES (1, 'ALİ'), (2, 'VELİ')"));
    db().execute(QStringLiteral("INSERT INTO tblislem (Islemid, Borc, Tahsilat) VALUES (1, 12345000, 0)"));
    db().execute(QStringLiteral("UPDATE tblfirma SET Adi='DENEME BAKKALI'"));
    frmtumveresiyefisi holder;
    holder.loadGeneralReport();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("genel.pdf"));
    QVERIFY(report::writePdf(holder.prepare(QStringLiteral("frx_genelrapor")), pdf));
    const QString text = pdfText(pdf, true);
    for (const char* line : {"DENEME BAKKALI", "Genel Rapor", "Müşteri ve Tedarikçi Bilgileri",
                             "Çek ve Senet Bilgileri", "Toplam Vadeli Satış", "₺1.234,50",
                             "Toplam Senet Sayısı"})
        QVERIFY2(text.contains(QString::fromUtf8(line)), line);
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("Toplam Müşteri Sayısı\\s+2"))));
}

TELLAVO_TEST_CLASS(TstGeneralReport)
#include "tst_generalreport.moc"
