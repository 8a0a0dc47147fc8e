#include "platform/report/render.h"
#include "platform/report/template.h"
#include "reportfixture.h"
#include "support/documents.h"
#include "support/testmain.h"

#include <QTemporaryDir>
#include <QTest>

using namespace report;
using namespace reportfixture;

namespace {

const QString turkish = QStringLiteral("ÇĞİÖŞÜ çğıöşü");

// Two pages: Turkish letters in the title, the rows and the footer.
Document twoPageDocument() {
    Template t(PageFormat::a5Landscape());
    t.title(10).add(Item::fixed(turkish).makeBold().size(14).at(0, 0, 0, 10).center());
    t.master(QStringLiteral("rows"), 8).add(Item::field(QStringLiteral("Adi")).at(0, 0, 0, 8));
    t.pageFooter(6).add(Item::pageNumber().at(0, 0, 0, 6).right());
    QList<QVariantList> rows;
    for (int i = 1; i <= 20; ++i)
        rows.append(QVariantList{QStringLiteral("Müşteri %1 Şahin").arg(i)});
    const auto data = table({QStringLiteral("Adi")}, rows);
    RunInputs inputs;
    inputs.dataSets = {{QStringLiteral("rows"), data.get()}};
    return layout(t, inputs);
}

int darkPixels(const QImage& image) {
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return dark;
}

} // namespace

class TstReportOutput : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pdfCarriesTurkishTextOnEveryPage();
    void pdfToUnwritablePathFails();
    void pageRendersToImage();
};

void TstReportOutput::pdfCarriesTurkishTextOnEveryPage() {
    const Document doc = twoPageDocument();
    QCOMPARE(doc.pages.size(), size_t(2));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Rapor.pdf"));
    QVERIFY(writePdf(doc, path));

    const QStringList pages = pdfText(path).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QCOMPARE(pages.size(), 2);
    QVERIFY2(pages[0].contains(turkish), qPrintable(pages[0]));
    QVERIFY(pages[0].contains(QStringLiteral("Müşteri 1 Şahin")));
    QVERIFY(pages[0].contains(QStringLiteral("Sayfa 1")));
    QVERIFY(!pages[1].contains(turkish));
    QVERIFY(pages[1].contains(QStringLiteral("Müşteri 20 Şahin")));
    QVERIFY(pages[1].contains(QStringLiteral("Sayfa 2")));
}

void TstReportOutput::pdfToUnwritablePathFails() {
    QVERIFY(!writePdf(twoPageDocument(), QStringLiteral("/nonexistent-folder/Rapor.pdf")));
}

void TstReportOutput::pageRendersToImage() {
    const Document doc = twoPageDocument();
    const QImage page = renderPage(doc, 0, 100);
    QCOMPARE(page.size(), QSize(827, 583)); // 210 x 148 mm at 100 dots per inch
    QVERIFY(darkPixels(page) > 200);
    QCOMPARE(darkPixels(renderPage(doc, 5, 100)), 0); // no such page: a blank sheet
}

TELLAVO_TEST_CLASS(TstReportOutput)
#include "tst_pdf.moc"
