#include "platform/report/format.h"
#include "platform/report/template.h"
#include "reportfixture.h"
#include "support/testmain.h"

#include <QTemporaryDir>
#include <QTest>

using namespace report;
using namespace reportfixture;

namespace {

// A4 with a 17 mm title, a 10 mm header and footer and 10 mm rows: 24 rows fit on the first
// page (297 - 20 margins - 17 - 10 - 10 = 240 mm) and 25 on each later page.
Template listTemplate() {
    Template t(PageFormat::a4());
    t.title(17).add(Item::fixed(QStringLiteral("Müşteri Listesi")).at(0, 0, 0, 17));
    t.pageHeader(10).add(Item::fixed(QStringLiteral("Sıra")).at(0, 0, 20, 10));
    t.master(QStringLiteral("rows"), 10)
        .add(Item::rowNumber().at(0, 0, 20, 10))
        .add(Item::field(QStringLiteral("Tutar"))
                 .withFormat(QStringLiteral("%2.2n"))
                 .at(20, 0, 30, 10));
    // The page scope makes the sum start again on each page. The page number ends at 150 + 40 =
    // 190 mm, the right edge of the printable width of A4 with 10 mm margins.
    t.pageFooter(10)
        .add(Item::sum(QStringLiteral("Tutar"), Scope::Page)
                 .withFormat(QStringLiteral("%2.2n"))
                 .at(0, 0, 40, 10))
        .add(Item::pageNumber().at(150, 0, 40, 10).right());
    return t;
}

std::unique_ptr<TableDataSet> amounts(int count) {
    // Each amount is 1, so a sum equals the number of rows it covers: a page with 24 rows must
    // show "24,00".
    QList<QVariantList> rows;
    for (int i = 0; i < count; ++i)
        rows.append(QVariantList{1.0});
    return table({QStringLiteral("Tutar")}, rows);
}

Document layoutOf(const Template& t, std::map<QString, const DataSet*> sets,
                  std::function<QVariant(const QString&)> variables = {}) {
    // The print time is fixed, not taken from the clock, so that date and time placeholders have a
    // known result: "31.01.2024" and "09:05:07".
    RunInputs inputs;
    inputs.dataSets = std::move(sets);
    inputs.variables = std::move(variables);
    inputs.currencySymbol = QStringLiteral("₺");
    inputs.printedAt = QDateTime(QDate(2024, 1, 31), QTime(9, 5, 7));
    return layout(t, inputs);
}

// A band of a name, an optional address and a phone under each other, 5 mm each.
Template addressTemplate(bool wrapAddress) {
    Template t(PageFormat::a4());
    // Both ways in which the address can change the band are set up here: it takes no room when
    // empty, and with wrapping it may grow beyond its 5 mm.
    Item address = Item::field(QStringLiteral("Adres")).at(0, 5, 40, 5).hiddenWhenEmpty();
    if (wrapAddress)
        address.wordWrap();
    // The phone at 10 mm and the rule at 15 mm are placed as if the address had one line. The
    // layout has to move them when the address grows or vanishes.
    t.master(QStringLiteral("rows"), 15)
        .add(Item::field(QStringLiteral("Adi")).at(0, 0, 40, 5))
        .add(address)
        .add(Item::field(QStringLiteral("Cep")).at(0, 10, 40, 5))
        .add(Item::rule(0, 15, 0));
    return t;
}

} // namespace

class TstReportLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pagesBreakWithHeaderAndFooterOnEach_data();
    void pagesBreakWithHeaderAndFooterOnEach();
    void emptyDataPrintsHeadersAndZeroTotals();
    void addressGrowsOrVanishes_data();
    void addressGrowsOrVanishes();
    void groupsStartWhenKeyChanges();
    void detailRowsFollowTheirMaster();
    void receiptFollowsPageWidthSetAtRunTime();
    void variablesAndPictures();
    void formats_data();
    void formats();
    void summaryTotalReadsTheRowsOnce();
    void cellsKeepTheValueBehindTheirText_data();
    void cellsKeepTheValueBehindTheirText();
    void storedDatesReadAsDates_data();
    void storedDatesReadAsDates();
};

void TstReportLayout::pagesBreakWithHeaderAndFooterOnEach_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("rowsPerPage");
    QTest::newRow("one row") << 1 << QList<int>{1};
    // The limit itself: 24 rows of 10 mm use up the 240 mm exactly, and no empty second page may
    // follow.
    QTest::newRow("first page exactly full") << 24 << QList<int>{24};
    QTest::newRow("one row over") << 25 << QList<int>{24, 1};
    // The first page holds one row fewer because of the title: 24 + 25 + 11 = 60.
    QTest::newRow("three pages") << 60 << QList<int>{24, 25, 11};
}

void TstReportLayout::pagesBreakWithHeaderAndFooterOnEach() {
    QFETCH(int, rows);
    QFETCH(QList<int>, rowsPerPage);
    const auto data = amounts(rows);
    const Document doc = layoutOf(listTemplate(), {{QStringLiteral("rows"), data.get()}});

    QCOMPARE(int(doc.pages.size()), rowsPerPage.size());
    // Counts the rows on the pages already checked. For three pages it runs 0, 24, 49, so the
    // third page must start with row 50 and end with row 60.
    int numberBefore = 0;
    for (int p = 0; p < rowsPerPage.size(); ++p) {
        const Page& page = doc.pages[p];
        const QStringList all = texts(page);
        // The title belongs to the report and appears on the first page alone, while the column
        // title appears once on each page.
        QCOMPARE(all.count(QStringLiteral("Müşteri Listesi")), p == 0 ? 1 : 0);
        QCOMPARE(all.count(QStringLiteral("Sıra")), 1);
        const PlacedItem* header = find(page, QStringLiteral("Sıra"));
        // On the first page the header follows the margin and the title, 10 + 17 = 27 mm. Later
        // pages have no title, so it moves up to the margin.
        QCOMPARE(header->box.top(), p == 0 ? 27.0 : 10.0);
        // Row numbers run on through the pages; the first row sits right under the header.
        const PlacedItem* firstRow = find(page, QString::number(numberBefore + 1));
        // `find` gives a null pointer when the text is not on the page, so the result is verified
        // before its box is read.
        QVERIFY(firstRow);
        QCOMPARE(firstRow->box.top(), header->box.bottom());
        QVERIFY(find(page, QString::number(numberBefore + rowsPerPage[p])));
        numberBefore += rowsPerPage[p];
        const PlacedItem* footer = find(page, QStringLiteral("Sayfa %1").arg(p + 1));
        QVERIFY(footer);
        // The footer stands at the bottom margin, 297 - 10 = 287 mm, even on a last page that is
        // only partly filled.
        QCOMPARE(footer->box.bottom(), 287.0);
        // The page sum counts only the rows of its own page.
        QVERIFY(find(page, QStringLiteral("%1,00").arg(rowsPerPage[p])));
        // No item may reach into the bottom margin. The tiny allowance absorbs rounding in the
        // added heights.
        for (const PlacedItem& item : page.items)
            QVERIFY2(item.box.bottom() <= 287.0 + 1e-9, qPrintable(item.text));
    }
}

void TstReportLayout::emptyDataPrintsHeadersAndZeroTotals() {
    Template t = listTemplate();
    // Adds a total over the whole report to the page sum in the footer, so both kinds of sum are
    // tested without rows.
    t.summary(10).add(
        Item::sum(QStringLiteral("Tutar")).withFormat(QStringLiteral("%2.2n")).at(0, 0, 40));
    const auto none = amounts(0);
    // A data set without rows and a null pointer must give the same page. The casts give both
    // entries one type, which the list in the loop needs.
    for (const DataSet* set :
         {static_cast<const DataSet*>(none.get()), static_cast<const DataSet*>(nullptr)}) {
        const Document doc = layoutOf(t, {{QStringLiteral("rows"), set}});
        QCOMPARE(doc.pages.size(), size_t(1));
        // The first "0,00" comes from the summary and the second from the page footer. A total
        // over nothing prints as zero and is not left out.
        QCOMPARE(texts(doc.pages[0]),
                 (QStringList{QStringLiteral("Müşteri Listesi"), QStringLiteral("Sıra"),
                              QStringLiteral("0,00"), QStringLiteral("0,00"),
                              QStringLiteral("Sayfa 1")}));
    }
}

void TstReportLayout::addressGrowsOrVanishes_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<bool>("grows");
    // Measured from the top of the band; the test adds the margin of 10 mm. The value is not used
    // where the address grows, since the height then depends on the font, so that row holds -1.
    QTest::addColumn<double>("phoneTop");
    const QString longAddress = QStringLiteral(
        "Atatürk Mahallesi Cumhuriyet Caddesi Çiçek Sokak No 12 Daire 4 Şişli İstanbul Türkiye");
    QTest::newRow("short address") << QStringLiteral("Şişli") << true << false << 10.0;
    // The phone moves up from 10 to 5 mm, into the place of the address.
    QTest::newRow("empty address leaves no gap") << QString() << true << false << 5.0;
    QTest::newRow("long address wraps and pushes down") << longAddress << true << true << -1.0;
    // Without wrapping the length of the text does not matter: the box keeps its 5 mm and the
    // phone stays at 10.
    QTest::newRow("long address without wrapping keeps its box")
        << longAddress << false << false << 10.0;
}

void TstReportLayout::addressGrowsOrVanishes() {
    QFETCH(QString, address);
    QFETCH(bool, wrap);
    QFETCH(bool, grows);
    QFETCH(double, phoneTop);
    const QStringList fields{QStringLiteral("Adi"), QStringLiteral("Adres"), QStringLiteral("Cep")};
    // The second row has an empty address in each case, so it also shows that the first row's
    // growth or gap does not carry over.
    const auto data = table(fields, {{QStringLiteral("Ayşe"), address, QStringLiteral("111")},
                                     {QStringLiteral("Ömer"), QString(), QStringLiteral("222")}});
    const Document doc = layoutOf(addressTemplate(wrap), {{QStringLiteral("rows"), data.get()}});
    const Page& page = doc.pages.at(0);

    const PlacedItem* phone = find(page, QStringLiteral("111"));
    QVERIFY(phone);
    // An empty address must not be placed at all, not even as an item with an empty text.
    QCOMPARE(bool(find(page, address)), !address.isEmpty());
    if (grows) {
        const PlacedItem* wrapped = find(page, address);
        QVERIFY(wrapped->box.height() >= 9.0); // at least two lines of 9 point text
        // The phone follows the real height of the wrapped text, so the two neither overlap nor
        // leave a gap.
        QCOMPARE(phone->box.top(), wrapped->box.bottom());
    } else {
        // 10 + 10 = 20 mm for a one-line address, 10 + 5 = 15 mm for an empty one.
        QCOMPARE(phone->box.top(), 10.0 + phoneTop);
    }
    // The next row starts where the first band ended: 5 mm under the phone line's rule.
    const PlacedItem* nextName = find(page, QStringLiteral("Ömer"));
    // The band's height changes with its contents. With an empty address the phone takes 15 to 20
    // mm, so the next row starts at 20 and not at 25, where the full 15 mm band would end.
    QCOMPARE(nextName->box.top(), phone->box.bottom());
    QCOMPARE(find(page, QStringLiteral("222"))->box.top(), nextName->box.bottom());
}

void TstReportLayout::groupsStartWhenKeyChanges() {
    Template t(PageFormat::a4());
    // In a group header the row number counts the groups and gives "1.", "2." and "3.".
    t.groupHeader(QStringLiteral("Sirano"), 5)
        .add(Item::rowNumber().withSuffix(QStringLiteral(".")).at(0, 0, 10))
        .add(Item::field(QStringLiteral("Adi")).at(10, 0, 40));
    // With the group scope the row number starts again at 1 in each group: #1, #2, then #1 and #1.
    t.master(QStringLiteral("rows"), 5)
        .add(Item::rowNumber(Scope::Group).withPrefix(QStringLiteral("#")).at(0, 0, 10))
        .add(Item::field(QStringLiteral("Borc")).withFormat(QStringLiteral("%2.2n")).at(10, 0, 30));
    t.groupFooter(5).add(Item::sum(QStringLiteral("Borc"), Scope::Group)
                             .withPrefix(QStringLiteral("Toplam "))
                             .withFormat(QStringLiteral("%2.2n"))
                             .at(0, 0, 40));
    // A computed item gets its value from a function that can ask for sums. Here 1000.5 + 0.05 + 5
    // + 7 = 1012.55, less 100, prints as "912,55".
    t.summary(5).add(Item::computed([](const Values& v) {
                         return v.sum(QStringLiteral("Borc"), Scope::Report) - 100.0;
                     })
                         .withFormat(QStringLiteral("%2.2n"))
                         .at(0, 0, 40));
    // The keys run 1, 1, 2, 1. The data is not sorted first, so key 1 makes two separate groups
    // with totals of 1.000,55 and 7,00.
    const auto data =
        table({QStringLiteral("Sirano"), QStringLiteral("Adi"), QStringLiteral("Borc")},
              {{1, QStringLiteral("Ali"), 1000.5},
               {1, QStringLiteral("Ali"), 0.05},
               {2, QStringLiteral("Şükrü"), 5},
               {1, QStringLiteral("Ali"), 7}});
    const Document doc = layoutOf(t, {{QStringLiteral("rows"), data.get()}});

    // Ali's rows after Şükrü's start a third group: only consecutive keys group together.
    QCOMPARE(texts(doc.pages.at(0)),
             (QStringList{"1.", "Ali", "#1", "1.000,50", "#2", "0,05", "Toplam 1.000,55", "2.",
                          "Şükrü", "#1", "5,00", "Toplam 5,00", "3.", "Ali", "#1", "7,00",
                          "Toplam 7,00", "912,55"}));
}

void TstReportLayout::detailRowsFollowTheirMaster() {
    Template t(PageFormat::a4());
    t.master(QStringLiteral("sales"), 5)
        .add(Item::rowNumber().at(0, 0, 10))
        .add(Item::field(QStringLiteral("MusAdiSoyadi")).at(10, 0, 50));
    // For detail rows a group is the set of lines under one master row, so the numbers start at 1
    // again for each sale.
    t.detail(QStringLiteral("lines"), 5)
        .add(Item::rowNumber(Scope::Group).at(10, 0, 10))
        .add(Item::field(QStringLiteral("UrunAdi")).at(20, 0, 50));
    t.linkDetail(QStringLiteral("islemid"), QStringLiteral("Kimlik"));
    // The sum names its data set because the summary would otherwise have no reason to look at the
    // detail rows. It adds only lines that were printed under a sale: 2.5 + 10 + 4 = 16.5.
    t.summary(5).add(Item::sum(QStringLiteral("Tutar"))
                         .overDataSet(QStringLiteral("lines"))
                         .withFormat(QStringLiteral("%2.2n"))
                         .at(0, 0, 40));
    // The sales print in the order given, 7, 9, 8, not sorted by key. Sale 8 has no lines and
    // still prints its own row.
    const auto sales = table({QStringLiteral("Kimlik"), QStringLiteral("MusAdiSoyadi")},
                             {{7, QStringLiteral("Gül Öz")},
                              {9, QStringLiteral("İsmail Ağa")},
                              {8, QStringLiteral("Boş Satış")}});
    // The lines of sale 9 are not next to each other, yet both are found and keep their order,
    // "Çay" before "Un". The line for sale 5 matches no master row, so it is neither printed nor
    // added to the total.
    const auto lines =
        table({QStringLiteral("islemid"), QStringLiteral("UrunAdi"), QStringLiteral("Tutar")},
              {{9, QStringLiteral("Çay"), 2.5},
               {7, QStringLiteral("Şeker"), 10},
               {9, QStringLiteral("Un"), 4},
               {5, QStringLiteral("Yetim"), 100}});
    const Document doc = layoutOf(
        t, {{QStringLiteral("sales"), sales.get()}, {QStringLiteral("lines"), lines.get()}});

    QCOMPARE(texts(doc.pages.at(0)),
             (QStringList{"1", "Gül Öz", "1", "Şeker", "2", "İsmail Ağa", "1", "Çay", "2", "Un",
                          "3", "Boş Satış", "16,50"}));
    const Page& page = doc.pages.at(0);
    // Detail rows follow each other without a gap.
    QCOMPARE(find(page, QStringLiteral("Un"))->box.top(),
             find(page, QStringLiteral("Çay"))->box.bottom());
}

void TstReportLayout::receiptFollowsPageWidthSetAtRunTime() {
    Template t(PageFormat::custom(80, 169).margins(4, 3, 4, 3));
    // Date and time are placeholders in fixed texts, filled from the print time and shaped by the
    // item's format.
    t.title(10)
        .add(Item::fixed(QStringLiteral("Firma")).at(0, 0, 0, 5).center())
        .add(Item::fixed(QStringLiteral("[Date]"))
                 .withFormat(QStringLiteral("dd.mm.yyyy"))
                 .at(0, 5, 30))
        .add(Item::fixed(QStringLiteral("[Time]"))
                 .withFormat(QStringLiteral("hh:mm:ss"))
                 .at(0, 5, 0)
                 .right());
    // Called after the items have been added. Those with a width of 0 must still follow, so their
    // width is worked out during layout and not when they are added.
    t.setPageWidth(58);
    const Document doc = layoutOf(t, {});

    QCOMPARE(doc.width, 58.0);
    QCOMPARE(doc.height, 169.0);
    const Page& page = doc.pages.at(0);
    // The new width less the side margins is 58 - 4 - 4 = 50 mm; with the old 80 mm it would have
    // been 72.
    QCOMPARE(find(page, QStringLiteral("Firma"))->box, QRectF(4, 3, 50, 5));
    QCOMPARE(find(page, QStringLiteral("31.01.2024"))->box.left(), 4.0);
    // A right-aligned time of width 0 ends at the right margin, 58 - 4 = 54 mm.
    QCOMPARE(find(page, QStringLiteral("09:05:07"))->box.right(), 54.0);
}

void TstReportLayout::variablesAndPictures() {
    QTemporaryDir dir;
    const QString logo = dir.filePath(QStringLiteral("Logo.png"));
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(logo));
    // A file that exists but holds no image, as opposed to the missing one, since the two fail at
    // different points of loading.
    QFile broken(dir.filePath(QStringLiteral("Broken.png")));
    QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write("not a picture") > 0);
    // Closing writes out buffered bytes, so the layout finds the complete file.
    broken.close();

    Template t(PageFormat::a4());
    t.title(30)
        .add(Item::picture(logo, 0, 0, 40, 20))
        .add(Item::picture(dir.filePath(QStringLiteral("Missing.png")), 0, 0, 40, 20))
        .add(Item::picture(broken.fileName(), 0, 0, 40, 20))
        .add(Item::variable(QStringLiteral("toplamborc"))
                 .withFormat(QStringLiteral("%2.2m"))
                 .at(50, 0, 40))
        .add(Item::fixed(QStringLiteral("Kalan: [bakiye] / [bilinmeyen].")).at(50, 5, 60))
        .add(Item::variable(QStringLiteral("bilinmeyen"))
                 .withPrefix(QStringLiteral("x"))
                 .at(50, 10, 40));
    const auto holder = [](const QString& name) -> QVariant {
        if (name == QLatin1String("toplamborc"))
            return -1234.5;
        if (name == QLatin1String("bakiye"))
            return QStringLiteral("12,00");
        // An invalid variant stands for a name that is not known.
        return {};
    };
    const Document doc = layoutOf(t, {}, holder);
    const Page& page = doc.pages.at(0);

    // The unknown name leaves nothing in the fixed text, so "/ " is followed directly by the full
    // stop. The unknown variable gives an empty text, and its prefix "x" is dropped as well.
    // Pictures add no entry to the list.
    QCOMPARE(texts(page), (QStringList{"-₺1.234,50", "Kalan: 12,00 / .", ""}));
    QCOMPARE(page.items.at(0).picture.size(), QSize(8, 4));
    // The box keeps the 40 by 20 mm of the template, moved by the margins, while the picture keeps
    // its own 8 by 4 pixels.
    QCOMPARE(page.items.at(0).box, QRectF(10, 10, 40, 20));
    // A picture that cannot be loaded leaves an item with a null image in its place; the rest of
    // the report is laid out as usual.
    QVERIFY(page.items.at(1).picture.isNull());
    QVERIFY(page.items.at(2).picture.isNull());
}

void TstReportLayout::formats_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    const QString n = QStringLiteral("%2.2n"), m = QStringLiteral("%2.2m");
    QTest::newRow("thousands") << QVariant(1234567.891) << n << "1.234.567,89";
    QTest::newRow("fraction with leading zero") << QVariant(1.05) << n << "1,05";
    QTest::newRow("between -1 and 0") << QVariant(-0.5) << n << "-0,50";
    QTest::newRow("half rounds away from zero") << QVariant(-2.345) << n << "-2,35";
    QTest::newRow("integer") << QVariant(qint64(1000)) << n << "1.000,00";
    QTest::newRow("money") << QVariant(1234.5) << m << "₺1.234,50";
    QTest::newRow("negative money") << QVariant(-0.05) << m << "-₺0,05";
    QTest::newRow("general fraction") << QVariant(2.5) << "%g"
                                      << "2,5";
    QTest::newRow("general whole") << QVariant(3.0) << "%g"
                                   << "3";
    QTest::newRow("no format number") << QVariant(-0.25) << QString() << "-0,25";
    QTest::newRow("date") << QVariant(QDate(2024, 1, 5)) << "dd.mm.yyyy"
                          << "05.01.2024";
    QTest::newRow("date without format")
        << QVariant(QDate(2024, 1, 5)) << QString() << "05.01.2024";
    QTest::newRow("stored date text") << QVariant(QStringLiteral("2024-12-31")) << "dd.mm.yyyy"
                                      << "31.12.2024";
    QTest::newRow("time") << QVariant(QTime(9, 5, 7)) << "hh:mm:ss"
                          << "09:05:07";
    QTest::newRow("afternoon") << QVariant(QStringLiteral("17:45:00")) << "hh:mm:ss"
                               << "17:45:00";
    QTest::newRow("date under a pattern with a time")
        << QVariant(QDate(2024, 1, 5)) << "dd.mm.yyyy hh:mm"
        << "05.01.2024 00:00";
    QTest::newRow("time under a pattern with a date")
        << QVariant(QTime(9, 5, 7)) << "dd.mm.yyyy hh:mm"
        << "01.01.2000 09:05";
    QTest::newRow("date with a month name") << QVariant(QDate(2024, 3, 5)) << "d mmm yy"
                                            << "5 Mar 24";
    QTest::newRow("row number") << QVariant(qint64(123456)) << QString() << "123456";
    QTest::newRow("negative whole") << QVariant(-3.0) << "%g"
                                    << "-3";
    QTest::newRow("zero") << QVariant(0.0) << "%g"
                          << "0";
    QTest::newRow("largest whole in plain digits") << QVariant(999999999999999.0) << "%g"
                                                   << "999999999999999";
    QTest::newRow("whole beyond fifteen digits") << QVariant(1e16) << "%g"
                                                 << "1e+16";
    const auto amount = [](qint64 units) {
        return QVariant::fromValue(Money::fromTenThousandths(units));
    };
    QTest::newRow("Money, half a cent away from zero") << amount(12345650) << n << "1.234,57";
    QTest::newRow("negative Money with the symbol") << amount(-500) << m << "-₺0,05";
    QTest::newRow("Money beyond a double's exact digits")
        << amount(Q_INT64_C(9007199254740993)) << n << "900.719.925.474,10";
    QTest::newRow("Money without format") << amount(25000) << QString() << "2,5";
    QTest::newRow("whole Money without format") << amount(30000) << "%g"
                                                << "3";
    QTest::newRow("text under number format") << QVariant(QStringLiteral("yok")) << n << "yok";
    QTest::newRow("empty") << QVariant() << n << "";
}

void TstReportLayout::formats() {
    QFETCH(QVariant, value);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    // The symbol is passed in each case, but only the formats ending in "m" print it; the results
    // for "n" must come out without it.
    QCOMPARE(formatValue(value, format, QStringLiteral("₺")), expected);
}

namespace {

// Rows that can be read only forwards, as a query read as it goes: counts every time a row
// before the one read last but one is asked for.
class ForwardRows final : public DataSet {
public:
    explicit ForwardRows(int rows) : rows_(rows) {}
    int rowCount() const override { return rows_; }
    QVariant value(int row, const QString&) const override {
        if (row < furthest_ - 1)
            ++rewinds;
        furthest_ = std::max(furthest_, row);
        return QVariant::fromValue(Money::fromTenThousandths(10000 * (row + 1)));
    }
    mutable int rewinds = 0;

private:
    int rows_;
    mutable int furthest_ = 0;
};

} // namespace

// A total printed only at the end of the report is kept from the first row on, so that the
// rows are not read a second time for it.
void TstReportLayout::summaryTotalReadsTheRowsOnce() {
    Template t = listTemplate();
    t.summary(10).add(
        Item::sum(QStringLiteral("Tutar")).withFormat(QStringLiteral("%2.2n")).at(0, 0, 40));
    const ForwardRows rows(100);
    const Document doc = layoutOf(t, {{QStringLiteral("rows"), &rows}});
    QCOMPARE(rows.rewinds, 0);
    QVERIFY(find(doc.pages.back(), QStringLiteral("5.050,00")));
}

void TstReportLayout::cellsKeepTheValueBehindTheirText_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("time of day text")
        << QVariant(QStringLiteral("09:30:05")) << QVariant(QTime(9, 30, 5));
    QTest::newRow("last second of the day")
        << QVariant(QStringLiteral("23:59:59")) << QVariant(QTime(23, 59, 59));
    QTest::newRow("hour past the day") << QVariant(QStringLiteral("24:00:00")) << QVariant();
    QTest::newRow("minutes past the hour") << QVariant(QStringLiteral("10:60:00")) << QVariant();
    QTest::newRow("letters in a time's shape")
        << QVariant(QStringLiteral("ab:cd:ef")) << QVariant();
    QTest::newRow("a sign in a time's shape") << QVariant(QStringLiteral("-1:30:00")) << QVariant();
    QTest::newRow("name") << QVariant(QStringLiteral("ŞÜKRÜ Ç")) << QVariant();
    QTest::newRow("number") << QVariant(2.5) << QVariant(2.5);
}

void TstReportLayout::cellsKeepTheValueBehindTheirText() {
    QFETCH(QVariant, stored);
    QFETCH(QVariant, value);
    Template t(PageFormat::a4());
    t.master(QStringLiteral("rows"), 10).add(Item::field(QStringLiteral("Saat")).at(0, 0, 40, 10));
    const auto rows = table({QStringLiteral("Saat")}, {{stored}});
    const Document doc = layoutOf(t, {{QStringLiteral("rows"), rows.get()}});
    QCOMPARE(doc.pages.at(0).items.size(), size_t(1));
    QCOMPARE(doc.pages.at(0).items.at(0).value, value);
}

void TstReportLayout::storedDatesReadAsDates_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("date") << QStringLiteral("2024-12-31") << QVariant(QDate(2024, 12, 31));
    QTest::newRow("date with a time after it")
        << QStringLiteral("2024-02-29 10:15:00") << QVariant(QDate(2024, 2, 29));
    QTest::newRow("day the month has not")
        << QStringLiteral("2023-02-29") << QVariant(QStringLiteral("2023-02-29"));
    QTest::newRow("month thirteen")
        << QStringLiteral("2024-13-01") << QVariant(QStringLiteral("2024-13-01"));
    QTest::newRow("written the Turkish way")
        << QStringLiteral("31.12.2024") << QVariant(QStringLiteral("31.12.2024"));
    QTest::newRow("short") << QStringLiteral("2024-1-5") << QVariant(QStringLiteral("2024-1-5"));
}

// A column declared as a date reads as a date wherever its text is one, and as its text
// elsewhere.
void TstReportLayout::storedDatesReadAsDates() {
    QFETCH(QString, stored);
    QFETCH(QVariant, value);
    RowSet rows({QStringLiteral("Tarih")}, {QStringLiteral("Date")});
    rows.pushCell(std::string(stored.toStdString()));
    rows.endRow();
    const RowSetDataSet set(rows);
    QCOMPARE(set.value(0, QStringLiteral("Tarih")), value);
}

TELLAVO_TEST_CLASS(TstReportLayout)
#include "tst_layout.moc"
