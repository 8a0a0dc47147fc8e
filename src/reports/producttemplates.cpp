#include "reports/producttemplates.h"

#include "reports/productlist.h"
#include "reports/templates.h"

namespace templates {

using report::Item;

namespace {

// The product lists' total quantity at the left of their summary, in the quantity's own form,
// apart from its caption so that a spreadsheet holds it as a number.
void addTotalQuantity(report::Band& summary) {
    summary.add(Item::fixed(QStringLiteral("Toplam Ürün Miktarı:")).at(0, 3, 40, 5).makeBold());
    summary.add(Item::variable(productlist::totalQuantity)
                    .withFormat(QStringLiteral("%g"))
                    .at(41, 3, 50, 5)
                    .makeBold());
}

const QString productTitle = QStringLiteral("Ürün Lİstesi");
const QString productSet = QStringLiteral("qr_urunlistesi");

} // namespace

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
