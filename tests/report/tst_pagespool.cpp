#include "data/money.h"
#include "platform/report/pagespool.h"
#include "platform/report/preview.h"
#include "support/testmain.h"

#include <QTest>

using namespace report;

namespace {

// A page with one item of each kind and every look an item can have.
Page samplePage(int number, const QImage& logo) {
    Page page;
    PlacedItem amount;
    amount.box = QRectF(10.25, 20.5 + number, 30.125, 5);
    amount.text = QStringLiteral("1.234,05 TL");
    amount.align = Align::Right;
    amount.bold = true;
    amount.pointSize = 8.5;
    amount.value = QVariant::fromValue(Money::fromTenThousandths(12340500));
    PlacedItem date;
    date.box = QRectF(0, 0, 20, 5);
    date.text = QStringLiteral("06.01.2027");
    date.italic = true;
    date.wrap = true;
    date.framed = true;
    date.shade = QColor(200, 220, 240);
    date.value = QDate(2027, 1, 6);
    PlacedItem rule;
    rule.kind = Item::Kind::Rule;
    rule.box = QRectF(0, 30, 190, 0);
    rule.lineWidth = 0.5;
    PlacedItem shading;
    shading.kind = Item::Kind::Frame;
    shading.box = QRectF(0, 40, 190, 6);
    shading.shade = QColor(230, 230, 230);
    shading.lineWidth = 0;
    PlacedItem picture;
    picture.kind = Item::Kind::Picture;
    picture.box = QRectF(0, 0, 30, 15);
    picture.picture = logo;
    PlacedItem name;
    name.box = QRectF(40, 50, 60, 5);
    name.text = QStringLiteral("ŞÜKRÜ ÇİĞDEM %1").arg(number);
    page.items = {amount, date, rule, shading, picture, name};
    return page;
}

void compareItems(const Page& read, const Page& kept) {
    QCOMPARE(read.items.size(), kept.items.size());
    for (size_t i = 0; i < kept.items.size(); ++i) {
        const PlacedItem& a = read.items[i];
        const PlacedItem& b = kept.items[i];
        QCOMPARE(a.kind, b.kind);
        QCOMPARE(a.box, b.box);
        QCOMPARE(a.text, b.text);
        QCOMPARE(a.align, b.align);
        QCOMPARE(a.bold, b.bold);
        QCOMPARE(a.italic, b.italic);
        QCOMPARE(a.shade, b.shade);
        QCOMPARE(a.pointSize, b.pointSize);
        QCOMPARE(a.wrap, b.wrap);
        QCOMPARE(a.framed, b.framed);
        QCOMPARE(a.lineWidth, b.lineWidth);
        QCOMPARE(a.picture, b.picture);
        QCOMPARE(a.value, b.value);
    }
}

} // namespace

class TstPageSpool : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pagesReadBackAsTheyWereKept();
    void previewReadsItsPagesBackOneAtATime();
};

void TstPageSpool::pagesReadBackAsTheyWereKept() {
    QImage logo(4, 3, QImage::Format_RGB32);
    logo.fill(Qt::red);
    Document paper;
    paper.width = 80;
    paper.height = 120;
    paper.dotsPerInch = 203;
    paper.pages = {samplePage(0, logo)};
    PageSpool spool(paper);
    spool.append(samplePage(1, logo));
    spool.append(Page{});
    spool.append(samplePage(3, logo));
    QCOMPARE(spool.count(), 4);
    QCOMPARE(spool.format().pages.size(), size_t(0));
    QCOMPARE(spool.format().width, 80.0);
    QCOMPARE(spool.format().dotsPerInch, 203);

    // Out of order, and again after another page was read.
    for (const int index : {3, 0, 2, 1, 3}) {
        const Page& read = spool.page(index);
        if (index == 2)
            QVERIFY(read.items.empty());
        else
            compareItems(read, samplePage(index, logo));
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("page %1").arg(index)));
    }
    QVERIFY(spool.page(4).items.empty());
    QVERIFY(spool.page(-1).items.empty());

    spool.restart(Document{});
    QCOMPARE(spool.count(), 0);
    QVERIFY(spool.page(0).items.empty());
}

void TstPageSpool::previewReadsItsPagesBackOneAtATime() {
    Document report;
    for (int i = 0; i < 200; ++i)
        report.pages.push_back(samplePage(i, QImage()));
    PreviewWindow preview(std::move(report), QStringLiteral("Rapor"));
    preview.addPage(samplePage(200, QImage()));
    QCOMPARE(preview.pageCount(), 201);
    // The window holds the paper, not the pages.
    QVERIFY(preview.document().pages.empty());
    compareItems(preview.page(200), samplePage(200, QImage()));
    compareItems(preview.page(7), samplePage(7, QImage()));
}

TELLAVO_TEST_CLASS(TstPageSpool)
#include "tst_pagespool.moc"
