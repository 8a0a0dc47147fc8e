#include "reports/templates.h"

#include "reports/productlist.h"

namespace templates {

using report::Item;
using report::Scope;

namespace {

const QString firmSet = QStringLiteral("db_firma");
const QString separator = QStringLiteral("   |   ");

} // namespace

void addColumnTitles(report::Template& t, const std::vector<Column>& columns) {
    report::Band& header = t.pageHeader(8);
    for (const Column& c : columns) {
        Item title = Item::fixed(c.title).at(c.x, 1.5, c.width, 5).makeBold();
        if (c.right)
            title.right();
        header.add(title);
    }
    header.add(Item::rule(0, 7.5, 0));
}

void addColumns(report::Template& t, const QString& dataSet, const std::vector<Column>& columns) {
    addColumnTitles(t, columns);
    report::Band& rows = t.master(dataSet, 6);
    for (const Column& c : columns) {
        Item value = c.field.isEmpty() ? Item::rowNumber(c.rowScope) : Item::field(c.field);
        value.at(c.x, 0.5, c.width, 5).wordWrap();
        if (!c.format.isEmpty())
            value.withFormat(c.format);
        if (c.right)
            value.right();
        rows.add(value);
    }
}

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
const QString collectionTitle = QStringLiteral("Ödeme Dekontu");
const QString productSet = QStringLiteral("qr_urunlistesi");

} // namespace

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

report::Band& addSummaryFigures(report::Template& t, const QStringList& captions,
                                const QString& first, const QString& second) {
    return addFigures(t, captions,
                      {Item::sum(first), Item::sum(second),
                       Item::computed([first, second](const report::Values& v) {
                           return QVariant::fromValue(v.moneySum(first, Scope::Report) -
                                                      v.moneySum(second, Scope::Report));
                       })});
}

double addInfoBlocks(report::Band& band, double y, double width,
                     const std::vector<Labelled>& customer, const std::vector<Labelled>& figures,
                     const QString& accountHeading) {
    const double half = (width - 6) / 2;
    constexpr double CaptionWidth = 31; // "Toplam Ödeme" in bold with room before its colon
    const auto block = [&band, y, half](double x, const QString& heading,
                                        const std::vector<Labelled>& lines) {
        band.add(Item::fixed(heading).at(x, y, half, 6).makeBold().size(10));
        band.add(Item::rule(x, y + 6.5, half));
        double line = y + 8;
        for (const Labelled& l : lines) {
            band.add(Item::fixed(l.caption).at(x, line, CaptionWidth, 5).makeBold());
            band.add(Item::fixed(QStringLiteral(":")).at(x + CaptionWidth, line, 3, 5).makeBold());
            Item value = l.value;
            band.add(value.at(x + CaptionWidth + 3, line, half - CaptionWidth - 3, 5).wordWrap());
            line += 5.5;
        }
        return line;
    };
    return std::max(block(0, accountHeading, customer),
                    block(half + 6, QStringLiteral("İşlem Bilgileri"), figures)) +
           2;
}

report::Template receiptTemplate(const QVariant& widthSetting) {
    report::Template t(report::PageFormat::custom(80, 169).margins(4, 3, 4, 3));
    t.setRollPaper();
    t.setPageWidth(report::receiptWidth(widthSetting));
    return t;
}

double addReceiptHeader(report::Band& band, double width, Item date, Item time) {
    band.add(Item::field(firmSet, QStringLiteral("Adi"))
                 .at(0, 0, width, 5)
                 .center()
                 .makeBold()
                 .wordWrap());
    band.add(Item::field(firmSet, QStringLiteral("Yetkili"))
                 .at(0, 5, width, 4)
                 .center()
                 .size(8)
                 .wordWrap()
                 .hiddenWhenEmpty());
    band.add(Item::field(firmSet, QStringLiteral("Adres"))
                 .at(0, 9, width, 4)
                 .center()
                 .size(8)
                 .wordWrap()
                 .hiddenWhenEmpty());
    band.add(date.at(0, 14, width / 2, 4).size(8));
    band.add(time.at(width / 2, 14, width / 2, 4).right().size(8));
    band.add(Item::rule(0, 18.5, width));
    return 20;
}

double addReceiptLines(report::Band& band, double y, double width, const QString& heading,
                       const std::vector<Labelled>& lines, double captionShare) {
    double line = y;
    if (!heading.isEmpty()) {
        band.add(Item::fixed(heading).at(0, y, width, 4.5).makeBold().size(8.5));
        line += 5;
    }
    const double captionWidth = width * captionShare;
    for (const Labelled& l : lines) {
        band.add(Item::fixed(l.caption).at(0, line, captionWidth, 4).size(8));
        band.add(Item::fixed(QStringLiteral(":")).at(captionWidth, line, 2, 4).size(8));
        Item value = l.value;
        band.add(value.at(captionWidth + 2, line, width - captionWidth - 2, 4).size(8).wordWrap());
        line += 4;
    }
    return line + 1;
}

void addCommonLayout(report::Template& t, const QString& title, const QString& logoPath) {
    addCommonLayout(t, Item::fixed(title), logoPath);
}

void addCommonLayout(report::Template& t, Item title, const QString& logoPath) {
    report::Band& top = t.title(42);
    top.add(Item::picture(logoPath, 0, 0, 40, 20));
    // The firm's lines start a little under the logo's top, each on a line of its own, so that
    // a long name wraps and pushes the lines under it down instead of being cut at the margin.
    top.add(Item::field(firmSet, QStringLiteral("Adi"))
                .at(44, 0.5, 0, 6.5)
                .makeBold()
                .size(13)
                .wordWrap());
    top.add(Item::field(firmSet, QStringLiteral("Adres"))
                .at(44, 7, 0, 5)
                .makeBold()
                .size(8)
                .wordWrap());
    top.add(Item::computed([](const report::Values& v) {
                QStringList parts;
                for (const char* name : {"Web", "Email", "Telefon", "Yetkili"}) {
                    const QString part =
                        v.field(firmSet, QString::fromLatin1(name)).toString().trimmed();
                    if (!part.isEmpty())
                        parts << part;
                }
                return QVariant(parts.join(separator));
            })
                .at(44, 14, 0, 5)
                .size(8)
                .wordWrap());
    top.add(Item::rule(0, 22, 0));
    top.add(title.at(0, 26, 0, 10).center().makeBold().size(18));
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
                {QStringLiteral("Toplam Tahsilat"), QStringLiteral("ToplamTahsilat"), 131, 29,
                 money, true},
                {QStringLiteral("Alacak"), QStringLiteral("Alacak"), 161, 29, money, true}});
    addSummaryFigures(t,
                      {QStringLiteral("Listelenen Toplam Borç"),
                       QStringLiteral("Listelenen Toplam Ödeme"), QStringLiteral("Liste Kalanı")},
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
    report::Band& summary = addSummaryFigures(t,
                                              {QStringLiteral("Listelenen Toplam Giren"),
                                               QStringLiteral("Listelenen Toplam Çıkan"),
                                               QStringLiteral("Listelenen Fark")},
                                              QStringLiteral("Giren"), QStringLiteral("Cikan"));
    summary.add(Item::variable(QStringLiteral("tarih_araligi")).at(0, 3, 95, 5).makeBold());
    return t;
}

report::Template frx_verikontrol(const QString& logoPath) {
    report::Template t(report::PageFormat::a4Landscape());
    addCommonLayout(t, QStringLiteral("Veri Kontrolü"), logoPath);
    addColumns(t, QStringLiteral("qr_verikontrol"),
               {{QStringLiteral("Sıra"), {}, 0, 12},
                {QStringLiteral("Ne"), QStringLiteral("Ne"), 13, 70},
                {QStringLiteral("Nerede"), QStringLiteral("Nerede"), 84, 95},
                {QStringLiteral("Kayıtlı"), QStringLiteral("Kayitli"), 180, 50},
                {QStringLiteral("Doğru"), QStringLiteral("Dogru"), 231, 46}});
    return t;
}

report::Template frx_islemgunlugu(const QString& logoPath) {
    report::Template t(report::PageFormat::a4Landscape());
    addCommonLayout(t, QStringLiteral("İşlem Günlüğü"), logoPath);
    addColumns(t, QStringLiteral("qr_islemgunlugu"),
               {{QStringLiteral("Tarih"), QStringLiteral("Tarih"), 0, 20},
                {QStringLiteral("Saat"), QStringLiteral("Saat"), 21, 15},
                {QStringLiteral("Yetki"), QStringLiteral("Yetki"), 37, 18},
                {QStringLiteral("Komut"), QStringLiteral("Komut"), 56, 50},
                {QStringLiteral("İşlem"), QStringLiteral("Islem"), 107, 20},
                {QStringLiteral("Tablo"), QStringLiteral("Tablo"), 128, 26},
                {QStringLiteral("Kayıt"), QStringLiteral("Kayit"), 155, 14},
                {QStringLiteral("Önceki"), QStringLiteral("Onceki"), 170, 53},
                {QStringLiteral("Sonraki"), QStringLiteral("Sonraki"), 224, 53}});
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

report::Template frx_dekont(const QString& logoPath) {
    report::Template t(report::PageFormat::a5Landscape());
    addCommonLayout(t, collectionTitle, logoPath);
    const double width = t.page().contentWidth();
    report::Band& top = t.title(100);
    const QString customer = QStringLiteral("db_dekont_musteri");
    const double y = addInfoBlocks(
        top, 42, width,
        {{QStringLiteral("Kodu"), Item::field(customer, QStringLiteral("Sirano"))},
         {QStringLiteral("Adı"), Item::field(customer, QStringLiteral("Adi"))},
         {QStringLiteral("Soyadı"), Item::field(customer, QStringLiteral("Soyadi"))},
         {QStringLiteral("Cep"), Item::field(customer, QStringLiteral("Cep"))}},
        {{QStringLiteral("Toplam Borç"), Item::variable(QStringLiteral("toplamborc"))},
         {QStringLiteral("Toplam Ödeme"), Item::variable(QStringLiteral("toplamodeme"))},
         {QStringLiteral("Kalan"), Item::variable(QStringLiteral("toplamkalan"))}});
    const std::vector<Column> columns = {
        {QStringLiteral("İşlem Açıklaması"), QStringLiteral("mm_aciklama"), 0, 100},
        {QStringLiteral("Tarih"), QStringLiteral("mm_tarih"), 102, 26},
        {QStringLiteral("Saat"), QStringLiteral("mm_saat"), 130, 22},
        {QStringLiteral("Tahsilat"), QStringLiteral("mm_tahsilat"), 154, width - 154, {}, true}};
    for (const Column& c : columns) {
        Item title = Item::fixed(c.title).at(c.x, y + 2, c.width, 5).makeBold();
        Item value = Item::variable(c.field).at(c.x, y + 9, c.width, 5).wordWrap();
        if (c.right) {
            title.right();
            value.right();
        }
        top.add(title);
        top.add(value);
    }
    top.add(Item::rule(0, y + 7.5, width));
    top.height = y + 16;
    return t;
}

report::Template frx_termaldekont(const QVariant& widthSetting) {
    report::Template t = receiptTemplate(widthSetting);
    const double width = t.page().contentWidth();
    report::Band& slip = t.title(100);
    const QString money = QStringLiteral("%2.2m");
    double y = addReceiptHeader(
        slip, width,
        Item::variable(QStringLiteral("Date")).withFormat(QStringLiteral("dd.mm.yyyy")),
        Item::variable(QStringLiteral("Time")).withFormat(QStringLiteral("hh:mm:ss")));
    y = addReceiptLines(
        slip, y, width, QStringLiteral("Müşteri Bilgileri"),
        {{QStringLiteral("Adı Soyadı"), Item::variable(QStringLiteral("adisoyadi"))},
         {QStringLiteral("Cep Telefonu"), Item::variable(QStringLiteral("cep"))},
         {QStringLiteral("Kalan Bakiyesi"),
          Item::variable(QStringLiteral("bakiye")).withFormat(money)}});
    y = addReceiptLines(slip, y, width, QStringLiteral("Ödeme Bilgileri"),
                        {{QStringLiteral("Açıklama"), Item::variable(QStringLiteral("aciklama"))},
                         {QStringLiteral("Tarih"), Item::variable(QStringLiteral("tarih"))},
                         {QStringLiteral("Saat"), Item::variable(QStringLiteral("saat"))},
                         {QStringLiteral("Ödeme Tutarı"),
                          Item::variable(QStringLiteral("tahsilat")).withFormat(money)}});
    slip.height = y;
    return t;
}

} // namespace templates
