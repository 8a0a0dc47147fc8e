#include "reports/producttemplates.h"

#include "reports/productlist.h"
#include "reports/templates.h"

#include <QHash>

namespace templates {

using report::Item;

namespace {

// A product list's column by the field it shows: its title, form and alignment are the field's.
struct ProductColumn {
    const char* field;
    double x;
    double width;
};

Column columnOf(const ProductColumn& c) {
    const QString field = QString::fromLatin1(c.field);
    const QString money = QStringLiteral("%2.2n");
    static const QHash<QString, QString> titles = {
        {QStringLiteral("Barkodu"), QStringLiteral("Barkodu")},
        {QStringLiteral("Adi"), QStringLiteral("Adı")},
        {QStringLiteral("Adet"), QStringLiteral("Miktar")},
        {QStringLiteral("Birim"), QStringLiteral("Birim")},
        {QStringLiteral("AlisFiyati"), QStringLiteral("Alış Fiyatı")},
        {QStringLiteral("SatisFiyati"), QStringLiteral("Satış Fiyatı")},
        {QStringLiteral("AlisTutari"), QStringLiteral("Alış Tutarı")},
        {QStringLiteral("SatisTutari"), QStringLiteral("Satış Tutarı")},
        {QStringLiteral("AlisTarihi"), QStringLiteral("Alış Tarihi")},
        {QStringLiteral("AlinanYer"), QStringLiteral("Alındığı Yer")}};
    if (field == QLatin1String("Adet"))
        return {titles.value(field), field, c.x, c.width, QStringLiteral("%g"), true};
    if (field.endsWith(QLatin1String("Fiyati")) || field.endsWith(QLatin1String("Tutari")))
        return {titles.value(field), field, c.x, c.width, money, true};
    return {titles.value(field), field, c.x, c.width};
}

// A product list on a landscape page: the row number and the columns over qr_urunlistesi,
// the figures at the right of the summary, and the total quantity at its left, in the
// quantity's own form, apart from its caption so that a spreadsheet holds it as a number.
report::Template productList(const QString& logoPath, std::initializer_list<ProductColumn> shown,
                             const QStringList& captions, const std::vector<Item>& figures) {
    report::Template t(report::PageFormat::a4Landscape());
    addCommonLayout(t, QStringLiteral("Ürün Lİstesi"), logoPath);
    std::vector<Column> columns = {{QStringLiteral("Sıra"), {}, 0, 10}};
    for (const ProductColumn& c : shown)
        columns.push_back(columnOf(c));
    addColumns(t, QStringLiteral("qr_urunlistesi"), columns);
    report::Band& summary = addFigures(t, captions, figures);
    summary.add(Item::fixed(QStringLiteral("Toplam Ürün Miktarı:")).at(0, 3, 40, 5).makeBold());
    summary.add(Item::variable(productlist::totalQuantity)
                    .withFormat(QStringLiteral("%g"))
                    .at(41, 3, 50, 5)
                    .makeBold());
    return t;
}

} // namespace

report::Template frx_urunlistesi(const QString& logoPath) {
    return productList(logoPath,
                       {{"Barkodu", 11, 30},
                        {"Adi", 42, 50},
                        {"Adet", 93, 16},
                        {"Birim", 112, 14},
                        {"AlisFiyati", 127, 22},
                        {"SatisFiyati", 151, 23},
                        {"AlisTutari", 176, 23},
                        {"SatisTutari", 201, 23},
                        {"AlisTarihi", 228, 20},
                        {"AlinanYer", 249, 28}},
                       {QStringLiteral("Toplam Satış Tutarı"), QStringLiteral("Toplam Alış Tutarı"),
                        QStringLiteral("Toplam Fark")},
                       {Item::variable(productlist::totalSales),
                        Item::variable(productlist::totalPurchases),
                        Item::variable(productlist::totalDifference)});
}

report::Template frx_urunlistesi2(const QString& logoPath) {
    return productList(logoPath,
                       {{"Barkodu", 11, 35},
                        {"Adi", 47, 75},
                        {"Adet", 123, 18},
                        {"Birim", 144, 14},
                        {"SatisFiyati", 159, 26},
                        {"SatisTutari", 186, 28},
                        {"AlisTarihi", 218, 22},
                        {"AlinanYer", 241, 36}},
                       {QStringLiteral("Toplam Tutar : ")},
                       {Item::variable(productlist::totalSales)});
}

} // namespace templates
