#include "reports/templates.h"

#include "reports/productlist.h"

namespace templates {

using report::Item;
using report::Scope;

namespace {

const QString firmSet = QStringLiteral("db_firma");
const QString separator = QStringLiteral("   |   ");

// One column of a list: its title in the page header and its value in the data band.
struct Column {
    QString title;
    QString field; // empty: the row number
    double x;
    double width;
    QString format = {};
    bool right = false;
};

void addColumns(report::Template& t, const QString& dataSet, const std::vector<Column>& columns) {
    report::Band& header = t.pageHeader(8);
    report::Band& rows = t.master(dataSet, 6);
    for (const Column& c : columns) {
        Item title = Item::fixed(c.title).at(c.x, 1.5, c.width, 5).makeBold();
        Item value = c.field.isEmpty() ? Item::rowNumber(Scope::Report) : Item::field(c.field);
        value.at(c.x, 0.5, c.width, 5).wordWrap();
        if (!c.format.isEmpty())
            value.withFormat(c.format);
        if (c.right) {
            title.right();
            value.right();
        }
        header.add(title);
        rows.add(value);
    }
    header.add(Item::rule(0, 7.5, 0));
}

// The summary band: a rule across its top, then each figure under its caption at the right,
// one a line.
report::Band& addFigures(report::Template& t, const QStringList& captions,
                         const std::vector<Item>& figures) {
    const QString money = QStringLiteral("%2.2n");
    report::Band& summary = t.summary(4 + 6 * static_cast<double>(figures.size()));
    summary.add(Item::rule(0, 1, 0));
    const double right = t.page().contentWidth();
    double y = 3;
    for (size_t i = 0; i < figures.size(); ++i) {
        summary.add(Item::fixed(captions.at(static_cast<qsizetype>(i)))
                        .at(right - 89, y, 55, 5)
                        .makeBold());
        Item amount = figures[i];
        summary.add(amount.at(right - 34, y, 34, 5).withFormat(money).right().makeBold());
        y += 6;
    }
    return summary;
}

// The summary of a list of amounts: the total of two columns and their difference.
report::Band& addSummaryFigures(report::Template& t, const QStringList& captions,
                                const QString& first, const QString& second) {
    return addFigures(t, captions,
                      {Item::sum(first), Item::sum(second),
                       Item::computed([first, second](const report::Values& v) {
                           return QVariant::fromValue(v.moneySum(first, Scope::Report) -
                                                      v.moneySum(second, Scope::Report));
                       })});
}

// The product lists' total quantity at the left of their summary, in the quantity's own form.
void addTotalQuantity(report::Band& summary) {
    summary.add(
        Item::fixed(QStringLiteral("Toplam Ürün Miktarı: [%1]").arg(productlist::totalQuantity))
            .withFormat(QStringLiteral("%g"))
            .at(0, 3, 95, 5)
            .makeBold());
}

const QString productTitle = QStringLiteral("Ürün Lİstesi");
const QString productSet = QStringLiteral("qr_urunlistesi");

} // namespace

void addCommonLayout(report::Template& t, const QString& title, const QString& logoPath) {
    report::Band& top = t.title(42);
    top.add(Item::picture(logoPath, 0, 0, 40, 20));
    top.add(Item::field(firmSet, QStringLiteral("Adi")).at(44, 0, 0, 7).makeBold().size(13));
    top.add(Item::field(firmSet, QStringLiteral("Adres")).at(44, 7, 0, 5).makeBold().size(8).wordWrap());
    top.add(Item::computed([](const report::Values& v) {
                QStringList parts;
                for (const char* name : {"Web", "Email", "Telefon", "Yetkili"}) {
                    const QString part =
                        v.field(firmSet, QString::fromLatin1(name)).toString().trimmed();
                    if (!part.isEmpty())
                        parts << part;
                }
                return QVariant(parts.join(separator));
            }).at(44, 14, 0, 5).size(8));
    top.add(Item::rule(0, 22, 0));
    top.add(Item::fixed(title).at(0, 26, 0, 10).center().makeBold().size(18));
    top.add(Item::rule(0, 38, 0));

    report::Band& footer = t.pageFooter(8);
    footer.add(Item::rule(0, 0.5, 0));
    footer.add(Item::fixed(QStringLiteral("[Date] [Time]")).at(0, 2, 80, 5).size(8));
    footer.add(Item::pageNumber().at(100, 2, 0, 5).right().size(8));
}

report::Template frx_muslistesi(const QString& logoPath) {
    report::Template t(report::PageFormat::a4());
    addCommonLayout(t, QStringLiteral("Müşteri Listesi"), logoPath);
    addColumns(t, QStringLiteral("tbl_musteri"),
               {{QStringLiteral("Sıra"), {}, 0, 12},
                {QStringLiteral("Kodu"), QStringLiteral("Sirano"), 13, 15},
                {QStringLiteral("Adı"), QStringLiteral("Adi"), 29, 35},
                {QStringLiteral("Soyadı"), QStringLiteral("Soyadi"), 65, 35},
                {QStringLiteral("Cep"), QStringLiteral("Cep"), 101, 27},
                {QStringLiteral("Adres"), QStringLiteral("Adres"), 129, 61}});
    return t;
}

report::Template frx_alacakli(const QString& logoPath) {
    report::Template t(report::PageFormat::a4());
    addCommonLayout(t, QStringLiteral("Alacaklı Listesi"), logoPath);
    const QString money = QStringLiteral("%2.2n");
    addColumns(t, QStringLiteral("qr_alacakli"),
               {{QStringLiteral("Sıra"), {}, 0, 12},
                {QStringLiteral("Adı"), QStringLiteral("Adi"), 13, 30},
                {QStringLiteral("Soyadı"), QStringLiteral("Soyadi"), 44, 30},
                {QStringLiteral("Cep"), QStringLiteral("Cep"), 75, 25},
                {QStringLiteral("Toplam Borç"), QStringLiteral("ToplamBorc"), 101, 29, money, true},
                {QStringLiteral("Toplam Tahsilat"), QStringLiteral("ToplamTahsilat"), 131, 29, money, true},
                {QStringLiteral("Alacak"), QStringLiteral("Alacak"), 161, 29, money, true}});
    addSummaryFigures(t, {QStringLiteral("Listelenen Toplam Borç"), QStringLiteral("Listelenen Toplam Ödeme"),
                          QStringLiteral("Liste Kalanı")},
                      QStringLiteral("ToplamBorc"), QStringLiteral("ToplamTahsilat"));
    return t;
}

report::Template frx_kasa(const QString& logoPath) {
    report::Template t(report::PageFormat::a4());
    addCommonLayout(t, QStringLiteral("Kasa Raporu"), logoPath);
    const QString money = QStringLiteral("%2.2n");
    addColumns(t, QStringLiteral("qr_kasa"),
               {{QStringLiteral("Sıra"), {}, 0, 11},
                {QStringLiteral("Tarih"), QStringLiteral("Tarih"), 12, 20},
                {QStringLiteral("Saat"), QStringLiteral("Saat"), 33, 16},
                {QStringLiteral("Tür"), QStringLiteral("Tur"), 50, 14},
                {QStringLiteral("Tip"), QStringLiteral("Tip"), 65, 14},
                {QStringLiteral("Açıklama"), QStringLiteral("Aciklama"), 80, 56},
                {QStringLiteral("Giren"), QStringLiteral("Giren"), 137, 26, money, true},
                {QStringLiteral("Çıkan"), QStringLiteral("Cikan"), 164, 26, money, true}});
    report::Band& summary = addSummaryFigures(
        t, {QStringLiteral("Listelenen Toplam Giren"), QStringLiteral("Listelenen Toplam Çıkan"),
            QStringLiteral("Listelenen Fark")},
        QStringLiteral("Giren"), QStringLiteral("Cikan"));
    summary.add(Item::variable(QStringLiteral("tarih_araligi")).at(0, 3, 95, 5).makeBold());
    return t;
}

report::Template frx_urunlistesi(const QString& logoPath) {
    report::Template t(report::PageFormat::a4Landscape());
    addCommonLayout(t, productTitle, logoPath);
    const QString money = QStringLiteral("%2.2n");
    addColumns(
        t, productSet,
        {{QStringLiteral("Sıra"), {}, 0, 10},
         {QStringLiteral("Barkodu"), QStringLiteral("Barkodu"), 11, 30},
         {QStringLiteral("Adı"), QStringLiteral("Adi"), 42, 50},
         {QStringLiteral("Miktar"), QStringLiteral("Adet"), 93, 16, QStringLiteral("%g"), true},
         {QStringLiteral("Birim"), QStringLiteral("Birim"), 112, 14},
         {QStringLiteral("Alış Fiyatı"), QStringLiteral("AlisFiyati"), 127, 22, money, true},
         {QStringLiteral("Satış Fiyatı"), QStringLiteral("SatisFiyati"), 151, 23, money, true},
         {QStringLiteral("Alış Tutarı"), QStringLiteral("AlisTutari"), 176, 23, money, true},
         {QStringLiteral("Satış Tutarı"), QStringLiteral("SatisTutari"), 201, 23, money, true},
         {QStringLiteral("Alış Tarihi"), QStringLiteral("AlisTarihi"), 228, 20},
         {QStringLiteral("Alındığı Yer"), QStringLiteral("AlinanYer"), 249, 28}});
    report::Band& summary = addFigures(
        t,
        {QStringLiteral("Toplam Satış Tutarı"), QStringLiteral("Toplam Alış Tutarı"),
         QStringLiteral("Toplam Fark")},
        {Item::variable(productlist::totalSales), Item::variable(productlist::totalPurchases),
         Item::variable(productlist::totalDifference)});
    addTotalQuantity(summary);
    return t;
}

report::Template frx_urunlistesi2(const QString& logoPath) {
    report::Template t(report::PageFormat::a4Landscape());
    addCommonLayout(t, productTitle, logoPath);
    const QString money = QStringLiteral("%2.2n");
    addColumns(
        t, productSet,
        {{QStringLiteral("Sıra"), {}, 0, 10},
         {QStringLiteral("Barkodu"), QStringLiteral("Barkodu"), 11, 35},
         {QStringLiteral("Adı"), QStringLiteral("Adi"), 47, 75},
         {QStringLiteral("Miktar"), QStringLiteral("Adet"), 123, 18, QStringLiteral("%g"), true},
         {QStringLiteral("Birim"), QStringLiteral("Birim"), 144, 14},
         {QStringLiteral("Satış Fiyatı"), QStringLiteral("SatisFiyati"), 159, 26, money, true},
         {QStringLiteral("Satış Tutarı"), QStringLiteral("SatisTutari"), 186, 28, money, true},
         {QStringLiteral("Alış Tarihi"), QStringLiteral("AlisTarihi"), 218, 22},
         {QStringLiteral("Alındığı Yer"), QStringLiteral("AlinanYer"), 241, 36}});
    report::Band& summary = addFigures(t, {QStringLiteral("Toplam Tutar : ")},
                                       {Item::variable(productlist::totalSales)});
    addTotalQuantity(summary);
    return t;
}

} // namespace templates
