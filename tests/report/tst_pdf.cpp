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
    // 20 rows of 8 mm need 160 mm, more than the 148 mm height of the sheet, so a second page is
    // certain.
    Template t(PageFormat::a5Landscape());
    t.title(10).add(Item::fixed(turkish).makeBold().size(14).at(0, 0, 0, 10).center());
    t.master(QStringLiteral("rows"), 8).add(Item::field(QStringLiteral("Adi")).at(0, 0, 0, 8));
    t.pageFooter(6).add(Item::pageNumber().at(0, 0, 0, 6).right());
    QList<QVariantList> rows;
    for (int i = 1; i <= 20; ++i)
        rows.append(QVariantList{QStringLiteral("Müşteri %1 Şahin").arg(i)});
    // The inputs hold a plain pointer to this table, so it has to stay alive until layout()
    // returns. It is gone once the function ends, while the tests go on using the Document.
    const auto data = table({QStringLiteral("Adi")}, rows);
    RunInputs inputs;
    inputs.dataSets = {{QStringLiteral("rows"), data.get()}};
    return layout(t, inputs);
}

// Counts pixels whose grey value is below 128, the middle of the 0 to 255 scale, so faint edge
// smoothing is left out. An image without pixels gives 0.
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
    void pdfWrittenPageByPage_data();
    void pdfWrittenPageByPage();
    void justifiedLinesReachTheRightEdge();
    void imagesCutNoTextThatFitsItsBox_data();
    void imagesCutNoTextThatFitsItsBox();
};

void TstReportOutput::pdfCarriesTurkishTextOnEveryPage() {
    const Document doc = twoPageDocument();
    QCOMPARE(doc.pages.size(), size_t(2));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Rapor.pdf"));
    QVERIFY(writePdf(doc, path));

    // The text holds a form feed between pages; skipping empty parts drops the piece after a
    // closing one, which would otherwise count as a page.
    const QStringList pages = pdfText(path).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QCOMPARE(pages.size(), 2);
    QVERIFY2(pages[0].contains(turkish), qPrintable(pages[0]));
    // The surname after the number matters: "Müşteri 1" alone would also match rows 10 to 19.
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
    // 210 / 25.4 * 100 = 826.8 and 148 / 25.4 * 100 = 582.7, each rounded to the nearest pixel.
    QCOMPARE(page.size(), QSize(827, 583)); // 210 x 148 mm at 100 dots per inch
    QVERIFY(darkPixels(page) > 200);
    QCOMPARE(darkPixels(renderPage(doc, 5, 100)), 0); // no such page: a blank sheet
}

void TstReportOutput::pdfWrittenPageByPage_data() {
    QTest::addColumn<bool>("roll");
    QTest::addColumn<int>("pages");
    // The 80 mm page less two 3 mm margins and the 2 mm footer leaves 72 mm, or 12 rows of 6 mm.
    // 50 rows fill four pages with 48 and put 2 on a fifth.
    QTest::newRow("sheets: a page for every twelve rows") << false << 5;
    QTest::newRow("roll paper: one page however long") << true << 1;
}

void TstReportOutput::pdfWrittenPageByPage() {
    QFETCH(bool, roll);
    QFETCH(int, pages);
    Template t(PageFormat::custom(58, 80).margins(3, 3, 3, 3));
    t.setRollPaper(roll);
    t.master(QStringLiteral("rows"), 6).add(Item::field(QStringLiteral("Adi")).at(0, 0, 0, 6));
    t.pageFooter(2);
    QList<QVariantList> rows;
    for (int i = 1; i <= 50; ++i)
        rows.append(QVariantList{QStringLiteral("Satır %1 Şeker").arg(i)});
    const auto data = table({QStringLiteral("Adi")}, rows);
    RunInputs inputs;
    inputs.dataSets = {{QStringLiteral("rows"), data.get()}};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Fis.pdf"));
    QVERIFY(writePdf(t, inputs, path));

    const QStringList written = pdfText(path).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QCOMPARE(written.size(), pages);
    QVERIFY(written.first().contains(QStringLiteral("Satır 1 Şeker")));
    QVERIFY(written.last().contains(QStringLiteral("Satır 50 Şeker")));
    // The word occurs once in each row, so 50 hits over the joined pages show that no row was lost
    // or repeated at a page break.
    QCOMPARE(written.join(QString()).count(QStringLiteral("Şeker")), 50);
}

// The rightmost dark pixel of the first text line of a paragraph drawn left aligned and
// justified: only the justified line reaches the box's right edge.
void TstReportOutput::justifiedLinesReachTheRightEdge() {
    const QString paragraph = QStringLiteral(
        "Yukarıda yazılı tutarı borçlu olduğumu kabul eder, belirtilen vadede ödeyeceğimi beyan "
        "ederim; ödemediğim takdirde yasal yollara başvurulmasını kabul ederim.");
    const auto rightmostOfFirstLine = [&](bool justified) {
        Template t(PageFormat::custom(100, 60));
        Item text = Item::fixed(paragraph).at(0, 0, 80, 5).wordWrap();
        // The call changes the item in place, so it has to come before the item is added to the
        // title.
        if (justified)
            text.justified();
        t.title(5).add(text);
        const QImage image = renderPage(layout(t, RunInputs{}), 0, 300);
        const double dotsPerMm = 300 / 25.4;
        int rightmost = 0;
        // The first line lies within the top 3 mm of the box, at 10 mm from the page's top.
        for (int y = int(10 * dotsPerMm); y < int(13 * dotsPerMm); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    rightmost = std::max(rightmost, x);
        // Dividing by 11.81 dots per mm turns the pixel column into millimetres. With no dark
        // pixel the result is 0, which fails the check on the justified line.
        return rightmost / dotsPerMm;
    };
    const double left = rightmostOfFirstLine(false);
    const double justified = rightmostOfFirstLine(true);
    // A box 80 mm wide that starts 10 mm in ends at 90 mm, so 89 leaves 1 mm of slack. The left
    // aligned line must stop at least another 1 mm short, or the two settings could not be told
    // apart.
    QVERIFY2(justified > 89, qPrintable(QString::number(justified)));
    QVERIFY2(left < justified - 1, qPrintable(QString::number(left)));
}

void TstReportOutput::imagesCutNoTextThatFitsItsBox_data() {
    QTest::addColumn<int>("dotsPerInch");
    QTest::newRow("the export's 150 dpi") << 150;
    QTest::newRow("a screen's 96 dpi") << 96;
    QTest::newRow("a coarse 72 dpi") << 72;
}

// Drawn into a picture, no text in a box the layout made just large enough for it at the PDF's
// resolution is cut at the box's edge: the same page with every box made larger looks the same.
void TstReportOutput::imagesCutNoTextThatFitsItsBox() {
    QFETCH(int, dotsPerInch);
    const Document fitted = textsInFittedBoxes();
    QCOMPARE(fitted.pages.size(), size_t(1));
    const QImage tight = renderPage(fitted, 0, dotsPerInch);
    QVERIFY(darkPixels(tight) > 1000);
    QCOMPARE(cutPixels(tight, renderPage(withRoomyBoxes(fitted), 0, dotsPerInch)), 0);
}

TELLAVO_TEST_CLASS(TstReportOutput)
#include "tst_pdf.moc"
