#include "platform/report/preview.h"
#include "platform/report/template.h"
#include "reportfixture.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

using namespace report;
using namespace reportfixture;

namespace {

// Three pages of twelve rows; "Şükrü" only on the last page, "Kader" on the first and last.
Document threePages() {
    Template t(PageFormat::custom(100, 100).margins(10, 10, 10, 10));
    t.master(QStringLiteral("rows"), 6).add(Item::field(QStringLiteral("Adi")).at(0, 0, 0, 6));
    t.pageFooter(6).add(Item::pageNumber().at(0, 0, 0, 6));
    QList<QVariantList> rows;
    for (int i = 1; i <= 36; ++i)
        rows.append(QVariantList{QStringLiteral("Satır %1").arg(i)});
    rows[1] = QVariantList{QStringLiteral("Kader Yılmaz")};
    rows[33] = QVariantList{QStringLiteral("Şükrü Kader")};
    const auto data = table({QStringLiteral("Adi")}, rows);
    RunInputs inputs;
    inputs.dataSets = {{QStringLiteral("rows"), data.get()}};
    return layout(t, inputs);
}

QString pageLabel(const PreviewWindow& window) {
    return window.findChild<QLabel*>(QStringLiteral("pageLabel"))->text();
}

void click(const PreviewWindow& window, const char* name) {
    auto* button = window.findChild<QPushButton*>(QLatin1String(name));
    QVERIFY2(button, name);
    QVERIFY2(button->isEnabled(), name);
    button->click();
}

void search(const PreviewWindow& window, const QString& words) {
    auto* edit = window.findChild<QLineEdit*>(QStringLiteral("findText"));
    edit->setText(words);
    click(window, "findNext");
}

} // namespace

class TstReportPreview : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void navigatesThePages();
    void findMovesToThePageHoldingTheText();
    void zoomScalesThePage();
    void exportsPdfToTheChosenPath();
};

void TstReportPreview::navigatesThePages() {
    const Document doc = threePages();
    QCOMPARE(doc.pages.size(), size_t(3));
    PreviewWindow window(doc, QStringLiteral("Liste"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Önizleme"));
    QCOMPARE(pageLabel(window), QStringLiteral("Sayfa 1 / 3"));
    QVERIFY(!window.findChild<QPushButton*>(QStringLiteral("previousPage"))->isEnabled());

    click(window, "nextPage");
    QCOMPARE(pageLabel(window), QStringLiteral("Sayfa 2 / 3"));
    click(window, "lastPage");
    QCOMPARE(pageLabel(window), QStringLiteral("Sayfa 3 / 3"));
    QVERIFY(!window.findChild<QPushButton*>(QStringLiteral("nextPage"))->isEnabled());
    click(window, "previousPage");
    QCOMPARE(window.currentPage(), 1);
    click(window, "firstPage");
    QCOMPARE(pageLabel(window), QStringLiteral("Sayfa 1 / 3"));
}

void TstReportPreview::findMovesToThePageHoldingTheText() {
    PreviewWindow window(threePages(), QStringLiteral("Liste"));
    auto* status = window.findChild<QLabel*>(QStringLiteral("findStatus"));

    search(window, QStringLiteral("şükrü")); // letter case does not matter
    QCOMPARE(pageLabel(window), QStringLiteral("Sayfa 3 / 3"));
    QVERIFY(status->text().isEmpty());

    search(window, QStringLiteral("Kader")); // from the last page round to the first
    QCOMPARE(window.currentPage(), 2);
    search(window, QStringLiteral("Kader"));
    QCOMPARE(window.currentPage(), 0);
    search(window, QStringLiteral("Kader"));
    QCOMPARE(window.currentPage(), 2);

    search(window, QStringLiteral("Olmayan"));
    QCOMPARE(status->text(), QStringLiteral("Bulunamadı"));
    QCOMPARE(window.currentPage(), 2);
}

void TstReportPreview::zoomScalesThePage() {
    PreviewWindow window(threePages(), QStringLiteral("Liste"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* view = window.findChild<QWidget*>(QStringLiteral("pageView"));
    const int width = view->width();
    QVERIFY(width > 0);

    click(window, "zoomIn");
    QVERIFY(window.zoom() > 1.0);
    QVERIFY(qAbs(view->width() - width * window.zoom()) <= 1);
    click(window, "zoomOut");
    click(window, "zoomOut");
    QVERIFY(window.zoom() < 1.0);
    QVERIFY(view->width() < width);

    click(window, "fitWidth");
    auto* scroll = window.findChild<QScrollArea*>(QStringLiteral("pageScroll"));
    const int room = scroll->viewport()->width() - view->width();
    QVERIFY2(room >= 0 && room <= window.style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 1,
             qPrintable(QString::number(room)));
}

void TstReportPreview::exportsPdfToTheChosenPath() {
    QTemporaryDir dir;
    PreviewWindow window(threePages(), QStringLiteral("Liste"));
    ScriptedPrompts prompts;
    prompts.answerFile(dir.filePath(QStringLiteral("Rapor.pdf")));

    click(window, "exportPdf");
    QCOMPARE(prompts.shown().size(), 1); // the save dialog and no error
    QCOMPARE(prompts.last().kind, QStringLiteral("saveFile"));
    QCOMPARE(prompts.last().text, QStringLiteral("Rapor.pdf"));
    QFile pdf(dir.filePath(QStringLiteral("Rapor.pdf")));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5) == "%PDF-");
    QVERIFY(!window.findChild<QPushButton*>(QStringLiteral("exportXlsx"))->isEnabled());
}

TELLAVO_TEST_CLASS(TstReportPreview)
#include "tst_preview.moc"
