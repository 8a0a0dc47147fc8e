#include "data/database.h"
#include "platform/report/dataset.h"
#include "reports/frmmusteri_listesi.h"
#include "support/programfolder.h"
#include "support/testmain.h"

#include <QTest>

// Rows read from the query a block at a time answer as the whole buffered query does.
class TstQueryDataSet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void answersAsTheBufferedRows();
    void longDateRangeReportTotalsEveryLine();
    void longListsAreReadFromTheQuery();
};

namespace {

// 2,600 lines over three blocks: money, a date, a quantity, a text and NULLs.
void fillLines() {
    db().execute(QStringLiteral("INSERT INTO tblmusteri (Sirano, Adi, Soyadi) VALUES (1, 'ŞÜKRÜ', "
                                "'ÇELİK'), (2, 'AYŞE', 'İNCE')"));
    Transaction transaction(db());
    RepeatedStatement line(
        db(), QStringLiteral("INSERT INTO tblislem (Islemid, Yapilan, Fiyat, Adet, Birim, Tarih, "
                             "Saat, Borc, Tahsilat) VALUES (:islemid, :yapilan, :fiyat, :adet, "
                             "'ADET', :tarih, '10:00:00', :borc, :tahsilat)"));
    for (int i = 1; i <= 2600; ++i) {
        const bool collected = i % 3 == 0;
        line.run({1 + i % 2, QStringLiteral("ÜRÜN %1").arg(i), Money::fromTenThousandths(i * 100),
                  i % 7 + 0.5, QDate(2026, 1, 1).addDays(i % 300),
                  collected ? SqlValue() : SqlValue(Money::fromTenThousandths(i * 10000)),
                  collected ? SqlValue(Money::fromTenThousandths(5)) : SqlValue()});
    }
    transaction.commit();
}

} // namespace

void TstQueryDataSet::answersAsTheBufferedRows() {
    ProgramFolder folder;
    folder.openShared();
    fillLines();
    TransactionFilter filter;
    filter.range = {QDate(2026, 1, 1), QDate(2026, 12, 31)};
    const reportqueries::QueryText query = reportqueries::transactionsQuery(filter);
    const RowSet buffered = db().query(query.sql, query.params);
    const report::RowSetDataSet expected(buffered);
    const report::QueryDataSet streamed(db(), query.sql, query.params);
    const QStringList fields = {QStringLiteral("Adi"),      QStringLiteral("Yapilan"),
                                QStringLiteral("Fiyat"),    QStringLiteral("Adet"),
                                QStringLiteral("Tarih"),    QStringLiteral("Borc"),
                                QStringLiteral("Tahsilat"), QStringLiteral("Yok")};
    // Forward over the block edges, one row back across an edge, then back to the start.
    std::vector<int> rows;
    for (int row = 0; row < 2600; ++row)
        rows.push_back(row);
    for (const int row : {1023, 1024, 1023, 2047, 0, 1, 2599})
        rows.push_back(row);
    for (const int row : rows) {
        QVERIFY(streamed.hasRow(row));
        for (const QString& field : fields)
            QVERIFY2(streamed.value(row, field) == expected.value(row, field),
                     qPrintable(QStringLiteral("row %1, %2").arg(row).arg(field)));
    }
    QVERIFY(!streamed.hasRow(2600));
    QVERIFY(!streamed.value(2600, QStringLiteral("Adi")).isValid());
    QCOMPARE(streamed.rowCount(), 2600);
    // Money and dates keep their types, so that the template formats them.
    int debtRow = 0;
    while (streamed.value(debtRow, QStringLiteral("Borc")).isNull())
        ++debtRow;
    QCOMPARE(streamed.value(debtRow, QStringLiteral("Borc")).typeId(), qMetaTypeId<Money>());
    QCOMPARE(streamed.value(0, QStringLiteral("Tarih")).typeId(), int(QMetaType::QDate));
}

void TstQueryDataSet::longDateRangeReportTotalsEveryLine() {
    ProgramFolder folder;
    folder.openShared();
    fillLines();
    frmmusteri_listesi holder;
    TransactionFilter filter;
    filter.range = {QDate(2026, 1, 1), QDate(2026, 12, 31)};
    holder.loadTransactions(filter);
    QStringList texts;
    int pages = 0;
    holder.layoutPages(QStringLiteral("frx_islembazinda"), [&](const report::Page& page) {
        ++pages;
        for (const report::PlacedItem& item : page.items)
            texts.append(item.text);
    });
    QVERIFY(pages > 50);
    // Every line once, and the totals over all of them.
    for (const char* line : {"ÜRÜN 1", "ÜRÜN 1024", "ÜRÜN 1025", "ÜRÜN 2600"})
        QCOMPARE(texts.count(QString::fromUtf8(line)), 1);
    const Money debts = db().query(QStringLiteral("SELECT Sum(Borc) AS B FROM tblislem"))
                            .row(0)
                            .money(QStringLiteral("B"));
    QVERIFY2(texts.join(u'|').contains(debts.toText(2)), qPrintable(debts.toText(2)));
}

// The customer list and the debtor list of a book of 2,600 customers (three blocks): every
// customer once, in the Turkish order, and the debtor list's totals over all of them. The rows
// are those of the book when the report is laid out.
void TstQueryDataSet::longListsAreReadFromTheQuery() {
    ProgramFolder folder;
    folder.openShared();
    db().execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2600) "
        "INSERT INTO tblmusteri (Sirano, Adi, Soyadi, Cep) SELECT i, CASE i % 3 WHEN 0 THEN "
        "'ÇİĞDEM' "
        "WHEN 1 THEN 'IŞIL' ELSE 'İLKER' END || ' ' || i, 'ÖZ', '532' || i FROM n"));
    db().execute(QStringLiteral("INSERT INTO tblislem (Islemid, Yapilan, Tarih, Borc, Tahsilat) "
                                "SELECT Sirano, 'EKMEK', '2026-01-02', Sirano * 10000, 5000 "
                                "FROM tblmusteri"));
    frmmusteri_listesi holder;
    const auto textsOf = [&holder](const QString& templateName) {
        QStringList texts;
        holder.layoutPages(templateName, [&](const report::Page& page) {
            for (const report::PlacedItem& item : page.items)
                texts.append(item.text);
        });
        return texts;
    };
    holder.loadCustomerList();
    const QStringList customers = textsOf(QStringLiteral("frx_muslistesi"));
    const qsizetype lastÇ = customers.lastIndexOf(QStringLiteral("ÇİĞDEM 2598"));
    const qsizetype firstI = customers.indexOf(QStringLiteral("IŞIL 1"));
    const qsizetype firstİ = customers.indexOf(QStringLiteral("İLKER 2"));
    QVERIFY(lastÇ >= 0 && firstI > lastÇ && firstİ > firstI); // Ç, then I, then İ
    for (const char* name : {"IŞIL 1", "ÇİĞDEM 1200", "İLKER 2600"})
        QCOMPARE(customers.count(QString::fromUtf8(name)), 1);

    holder.loadDebtors(DebtorFilter{});
    const QStringList debtors = textsOf(QStringLiteral("frx_detay"));
    QCOMPARE(debtors.count(QStringLiteral("ÇİĞDEM 3")), 1);
    // 1 + 2 + ... + 2,600 in whole units, less 2,600 times 0,50.
    QVERIFY(debtors.contains(QStringLiteral("3.381.300,00")));
    QVERIFY(debtors.contains(QStringLiteral("1.300,00")));
    QVERIFY(debtors.contains(QStringLiteral("3.380.000,00")));
}

TELLAVO_TEST_CLASS(TstQueryDataSet)
#include "tst_querydataset.moc"
