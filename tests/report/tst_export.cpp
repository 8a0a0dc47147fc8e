#include "platform/report/export.h"
#include "platform/report/print.h"
#include "platform/report/render.h"
#include "platform/report/template.h"
#include "reportfixture.h"
#include "support/documents.h"
#include "support/testmain.h"

#include <QImageReader>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace report;
using namespace reportfixture;

namespace {

const QString turkishName = QStringLiteral("Çağrı Şükrü Öğüt İğdır");

// A list over several A5 pages: a title and a footer that are no rows, a header with the
// column titles and a master band whose texts are not in reading order in the template.
Template listTemplate() {
    Template t(PageFormat::a5Landscape());
    t.title(10).add(Item::fixed(QStringLiteral("Müşteri Listesi")).at(0, 0, 0, 10));
    t.pageHeader(6)
        .add(Item::fixed(QStringLiteral("Bakiye")).at(120, 0, 40, 6))
        .add(Item::fixed(QStringLiteral("Sıra")).at(0, 0, 15, 6))
        .add(Item::fixed(QStringLiteral("Adı")).at(20, 0, 90, 6));
    t.master(QStringLiteral("rows"), 6)
        .add(Item::field(QStringLiteral("Bakiye"))
                 .withFormat(QStringLiteral("%2.2n"))
                 .at(120, 0, 40, 6))
        .add(Item::rowNumber().at(0, 0, 15, 6))
        .add(Item::field(QStringLiteral("Adi")).at(20, 0, 90, 6));
    t.pageFooter(6).add(Item::pageNumber().at(0, 0, 0, 6));
    return t;
}

std::unique_ptr<TableDataSet> listRows(int count) {
    QList<QVariantList> rows;
    rows.append(QVariantList{turkishName, 1234.5});
    for (int i = 2; i <= count; ++i)
        rows.append(QVariantList{QStringLiteral("Müşteri %1").arg(i), i});
    return table({QStringLiteral("Adi"), QStringLiteral("Bakiye")}, rows);
}

// The texts of the elements named `text`, grouped by their enclosing `row` elements.
QList<QStringList> rowsOf(const QByteArray& xml, const QString& row, const QString& text) {
    QList<QStringList> rows;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        if (reader.qualifiedName() == row)
            rows.append(QStringList());
        else if (reader.qualifiedName() == text && !rows.isEmpty())
            rows.last().append(reader.readElementText());
    }
    return rows;
}

} // namespace

class TstReportExport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tableHasHeaderTitlesAndEveryRowOnce();
    void tableFollowsMasterAndDetailRows();
    void xlsxOpensBackWithTheRows();
    void docxOpensBackAsATable();
    void exportsToUnwritablePathsFail();
    void pagesSaveAsPngAndJpeg();
    void printingGoesThroughThePagePainter();
};

void TstReportExport::tableHasHeaderTitlesAndEveryRowOnce() {
    const auto data = listRows(40);
    RunInputs inputs;
    inputs.dataSets = {{QStringLiteral("rows"), data.get()}};
    QVERIFY(layout(listTemplate(), inputs).pages.size() > 1); // the rows span pages

    const ReportTable rows = reportTable(listTemplate(), inputs);
    QCOMPARE(rows.titles, (QStringList{QStringLiteral("Sıra"), QStringLiteral("Adı"),
                                       QStringLiteral("Bakiye")}));
    QCOMPARE(rows.rows.size(), 40);
    QCOMPARE(rows.rows[0],
             (QStringList{QStringLiteral("1"), turkishName, QStringLiteral("1.234,50")}));
    QCOMPARE(rows.rows[39][0], QStringLiteral("40"));
    QCOMPARE(rows.rows[39][1], QStringLiteral("Müşteri 40"));
}

void TstReportExport::tableFollowsMasterAndDetailRows() {
    Template t;
    t.master(QStringLiteral("sales"), 5).add(Item::field(QStringLiteral("Kimlik")).at(0, 0, 20));
    t.detail(QStringLiteral("lines"), 5)
        .add(Item::field(QStringLiteral("Mal")).at(10, 0, 40))
        .add(Item::field(QStringLiteral("Mal")).at(60, 0, 40).withPrefix(QStringLiteral("x ")));
    t.linkDetail(QStringLiteral("satis"), QStringLiteral("Kimlik"));
    const auto sales = table({QStringLiteral("Kimlik")}, {{1}, {2}});
    const auto lines = table({QStringLiteral("satis"), QStringLiteral("Mal")},
                             {{2, QStringLiteral("Şeker")}, {1, QStringLiteral("Çay")}});
    RunInputs inputs;
    inputs.dataSets = {{QStringLiteral("sales"), sales.get()},
                       {QStringLiteral("lines"), lines.get()}};

    const ReportTable rows = reportTable(t, inputs);
    QVERIFY(rows.titles.isEmpty());
    const QList<QStringList> expected{{QStringLiteral("1")},
                                      {QStringLiteral("Çay"), QStringLiteral("x Çay")},
                                      {QStringLiteral("2")},
                                      {QStringLiteral("Şeker"), QStringLiteral("x Şeker")}};
    QCOMPARE(rows.rows, expected);
}

void TstReportExport::xlsxOpensBackWithTheRows() {
    const auto data = listRows(3);
    RunInputs inputs;
    inputs.dataSets = {{QStringLiteral("rows"), data.get()}};
    const ReportTable rows = reportTable(listTemplate(), inputs);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Rapor.xlsx"));
    QVERIFY(writeXlsx(rows, path));

    const QList<QStringList> sheet = sheetCells(path);
    QCOMPARE(sheet.size(), 4);
    QCOMPARE(sheet[0], rows.titles);
    QCOMPARE(sheet[1], (QStringList{QStringLiteral("1"), turkishName, QStringLiteral("1.234,50")}));
    QCOMPARE(sheet[3], rows.rows[2]);
}

void TstReportExport::docxOpensBackAsATable() {
    const ReportTable rows{{QStringLiteral("Adı"), QStringLiteral("Not")},
                           {{turkishName, QStringLiteral("<a & b>")}, {QStringLiteral("İkinci")}}};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Rapor.docx"));
    QVERIFY(writeDocx(rows, path));

    QVERIFY(zipEntry(path, QStringLiteral("[Content_Types].xml")).contains("wordprocessingml.document.main+xml"));
    QVERIFY(zipEntry(path, QStringLiteral("_rels/.rels")).contains("Target=\"word/document.xml\""));
    const QList<QStringList> table =
        rowsOf(zipEntry(path, QStringLiteral("word/document.xml")), QStringLiteral("w:tr"), QStringLiteral("w:t"));
    const QList<QStringList> expected{rows.titles, rows.rows[0], rows.rows[1]};
    QCOMPARE(table, expected);
}

void TstReportExport::exportsToUnwritablePathsFail() {
    const ReportTable rows{{QStringLiteral("Adı")}, {{QStringLiteral("Ali")}}};
    QVERIFY(!writeXlsx(rows, QStringLiteral("/nonexistent-folder/Rapor.xlsx")));
    QVERIFY(!writeDocx(rows, QStringLiteral("/nonexistent-folder/Rapor.docx")));
}

void TstReportExport::pagesSaveAsPngAndJpeg() {
    const auto data = listRows(3);
    RunInputs inputs;
    inputs.dataSets = {{QStringLiteral("rows"), data.get()}};
    const Document doc = layout(listTemplate(), inputs);
    QTemporaryDir dir;
    for (const QString& name : {QStringLiteral("sayfa.png"), QStringLiteral("sayfa.jpg")}) {
        const QString path = dir.filePath(name);
        QVERIFY(writePageImage(doc, 0, path, 100));
        QImageReader reader(path);
        QCOMPARE(reader.format(),
                 name.endsWith(QLatin1String("png")) ? QByteArray("png") : QByteArray("jpeg"));
        QCOMPARE(reader.size(), QSize(827, 583));
    }
    QVERIFY(!writePageImage(doc, 1, dir.filePath(QStringLiteral("yok.png"))));
}

void TstReportExport::printingGoesThroughThePagePainter() {
    const auto data = listRows(40);
    RunInputs inputs;
    inputs.dataSets = {{QStringLiteral("rows"), data.get()}};
    const Document doc = layout(listTemplate(), inputs);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("yazici.pdf")));
    usePaperOf(doc, printer);
    QVERIFY(printDocument(doc, printer));

    const QStringList pages =
        pdfText(printer.outputFileName()).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QCOMPARE(pages.size(), static_cast<qsizetype>(doc.pages.size()));
    QVERIFY2(pages[0].contains(turkishName), qPrintable(pages[0]));
    QVERIFY(pages[0].contains(QStringLiteral("Sayfa 1")));
    QVERIFY(pages.last().contains(QStringLiteral("Müşteri 40")));
}

TELLAVO_TEST_CLASS(TstReportExport)
#include "tst_export.moc"
