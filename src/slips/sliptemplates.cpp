#include "slips/sliptemplates.h"

#include "platform/report/format.h"
#include "reports/templates.h"

namespace sliptemplates {

using report::Item;
using templates::Labelled;

namespace {

const QString customerSet = QStringLiteral("db_musteri");
const QString amount = QStringLiteral("%2.2n");
const QString slipTitle = QStringLiteral("Veresiye Fişi");
const QString declaration = QStringLiteral(
    "          Yukarıda isimleri ve tutarı yazılı olan ürünlerin/hizmetlerin bedelini, "
    "ürünün/hizmetin alındığı tarihten itibaren anlaşma yapılan süre içerisinde ödeyeceğimi "
    "beyan ederim.");

Item today() {
    return Item::variable(QStringLiteral("Date")).withFormat(QStringLiteral("dd.mm.yyyy"));
}
Item now() {
    return Item::variable(QStringLiteral("Time")).withFormat(QStringLiteral("hh:mm:ss"));
}

// The receipt's head with the slip's title under it. Answers where the next line may start.
double addSlipHead(report::Band& band, double width, const QString& title, Item date, Item time) {
    const double y = templates::addReceiptHeader(band, width, std::move(date), std::move(time));
    band.add(Item::fixed(title).at(0, y, width, 5.5).center().makeBold().size(10));
    return y + 6.5;
}

// "Sayın : Ad Soyad" under the head.
double addAddressee(report::Band& band, double y, double width) {
    return templates::addReceiptLines(
        band, y, width, {},
        {{QStringLiteral("Sayın"), Item::variable(QStringLiteral("adisoyadi")).makeBold()}}, 0.2);
}

// A receipt row: the description across the paper, and under it three amounts, each right
// aligned in a third of the width, so that every column shows however narrow the roll.
constexpr double RowHeight = 8.5;
void addReceiptRow(report::Band& band, double y, double width, Item description,
                   std::vector<Item> amounts, bool captions = false) {
    description.at(0, y, width, 4).size(8).wordWrap();
    band.add(captions ? description.makeBold() : description);
    for (size_t i = 0; i < amounts.size(); ++i) {
        Item& a = amounts[i];
        a.at(width * static_cast<double>(i) / 3, y + 4, width / 3, 4).right().size(8);
        band.add(captions ? a.makeBold() : a);
    }
}

void addCaptions(report::Band& band, double y, double width, const QString& description,
                 const QStringList& amounts) {
    std::vector<Item> titles;
    for (const QString& title : amounts)
        titles.push_back(Item::fixed(title));
    addReceiptRow(band, y, width, Item::fixed(description), titles, true);
    band.add(Item::rule(0, y + RowHeight, width));
}

// The column captions as the receipt's page header.
void addCaptionHeader(report::Template& t, const QString& description, const QStringList& amounts) {
    addCaptions(t.pageHeader(RowHeight + 1.5), 0, t.page().contentWidth(), description, amounts);
}

Item money(Item item) {
    return item.withFormat(amount);
}

// A total: its caption at the left, the amount at the right. Answers the next line.
double addTotal(report::Band& band, double y, double width, const QString& caption, Item total) {
    band.add(Item::fixed(caption).at(0, y, width * 0.55, 4.5).makeBold().size(8));
    band.add(
        money(std::move(total)).at(width * 0.45, y, width * 0.55, 4.5).right().makeBold().size(8));
    return y + 4.5;
}

// The paragraph the customer signs under, justified.
double addDeclaration(report::Band& band, double y, double width) {
    band.add(Item::fixed(declaration).at(0, y, width, 4).justified().size(7.5));
    return y + 5;
}

// The tax note; left out with its line when the screen added none.
double addVatNote(report::Band& band, double y, double width) {
    band.add(Item::variable(QStringLiteral("kdv"))
                 .at(0, y, width, 4)
                 .size(8)
                 .wordWrap()
                 .hiddenWhenEmpty());
    return y + 4.5;
}

// The two signature captions with room to sign under them. Answers the band's height.
double addSignatures(report::Band& band, double y, double width) {
    band.add(
        Item::fixed(QStringLiteral("Teslim Eden")).at(0, y, width / 2, 4.5).makeBold().size(8));
    band.add(Item::fixed(QStringLiteral("Teslim Alan"))
                 .at(width / 2, y, width / 2, 4.5)
                 .right()
                 .makeBold()
                 .size(8));
    return y + 16;
}

Item fieldOf(const QString& name) {
    return Item::field(name);
}

struct Figure {
    QString caption;
    QString variable;
    bool money;
};

// One section of the general report: its heading over two columns of caption and value.
double addSection(report::Band& band, double y, const QString& heading,
                  const std::vector<Figure>& left, const std::vector<Figure>& right) {
    band.add(Item::fixed(heading).at(0, y, 0, 7).makeBold().size(11));
    band.add(Item::rule(0, y + 7, 0));
    const auto column = [&band, y](const std::vector<Figure>& figures, double x) {
        double row = y + 9;
        for (const Figure& f : figures) {
            band.add(Item::fixed(f.caption).at(x, row, 55, 6));
            Item value = Item::variable(f.variable).at(x + 56, row, 36, 6).right().makeBold();
            if (f.money)
                value.withFormat(QStringLiteral("%2.2m"));
            band.add(value);
            row += 6.5;
        }
        return row;
    };
    return std::max(column(left, 0), column(right, 98)) + 6;
}

// The figures of a day close, in the order both its printouts show them.
const std::vector<Figure>& dayCloseFigures() {
    static const std::vector<Figure> figures = {
        {QStringLiteral("Peşin Satış Sayısı"), QStringLiteral("gs_pesin_sayi"), false},
        {QStringLiteral("Peşin Satış"), QStringLiteral("gs_pesin"), true},
        {QStringLiteral("Vadeli Satış Sayısı"), QStringLiteral("gs_vadeli_sayi"), false},
        {QStringLiteral("Vadeli Satış"), QStringLiteral("gs_vadeli"), true},
        {QStringLiteral("Nakit Tahsilat"), QStringLiteral("gs_nakit_tahsilat"), true},
        {QStringLiteral("Diğer Tahsilat"), QStringLiteral("gs_diger_tahsilat"), true},
        {QStringLiteral("Kasaya Giren (elle)"), QStringLiteral("gs_elle_giren"), true},
        {QStringLiteral("Kasadan Çıkan (elle)"), QStringLiteral("gs_elle_cikan"), true},
        {QStringLiteral("Önceki Sayılan Nakit"), QStringLiteral("gs_onceki"), true},
        {QStringLiteral("Kasaya Giren Nakit"), QStringLiteral("gs_nakit_giren"), true},
        {QStringLiteral("Kasadan Çıkan Nakit"), QStringLiteral("gs_nakit_cikan"), true},
        {QStringLiteral("Olması Gereken Nakit"), QStringLiteral("gs_beklenen"), true},
        {QStringLiteral("Sayılan Nakit"), QStringLiteral("gs_sayilan"), true},
        {QStringLiteral("Fark"), QStringLiteral("gs_fark"), true},
    };
    return figures;
}

Item dayCloseFigure(const Figure& figure) {
    Item value = Item::variable(figure.variable);
    return figure.money ? money(value) : value;
}

std::vector<Figure> figuresBetween(size_t from, size_t to) {
    const std::vector<Figure>& all = dayCloseFigures();
    return {all.begin() + static_cast<std::ptrdiff_t>(from),
            all.begin() + static_cast<std::ptrdiff_t>(to)};
}

} // namespace

report::Template frx_gunsonu(const QVariant& receiptWidth) {
    report::Template t = templates::receiptTemplate(receiptWidth);
    const double width = t.page().contentWidth();
    report::Band& slip = t.title(100);
    double y = addSlipHead(
        slip, width, QStringLiteral("Gün Sonu"),
        Item::variable(QStringLiteral("gs_tarih")).withFormat(QStringLiteral("dd.mm.yyyy")),
        Item::variable(QStringLiteral("gs_saat")));
    const std::vector<Figure>& figures = dayCloseFigures();
    for (size_t i = 0; i < figures.size(); ++i) {
        const Figure& f = figures[i];
        const bool result = f.variable == QLatin1String("gs_fark");
        if (f.variable == QLatin1String("gs_onceki") ||
            f.variable == QLatin1String("gs_beklenen")) {
            slip.add(Item::rule(0, y + 0.5, width));
            y += 1.5;
        }
        Item caption = Item::fixed(f.caption).at(0, y, width * 0.6, 4.5).size(8);
        Item value = dayCloseFigure(f).at(width * 0.4, y, width * 0.6, 4.5).right().size(8);
        slip.add(result ? caption.makeBold() : caption);
        slip.add(result ? value.makeBold() : value);
        y += 4.5;
        if (f.variable == QLatin1String("gs_pesin")) {
            slip.add(Item::variable(QStringLiteral("gs_odemeler"))
                         .at(width * 0.1, y, width * 0.9, 4)
                         .size(8)
                         .wordWrap()
                         .hiddenWhenEmpty());
            y += 4.5;
        }
    }
    slip.height = y + 4;
    return t;
}

report::Template frx_gunsonu_a4(const QString& logoPath) {
    report::Template t(report::PageFormat::a4());
    templates::addCommonLayout(t, QStringLiteral("Gün Sonu Raporu"), logoPath);
    report::Band& figures = t.summary(200);
    figures.add(Item::fixed(QStringLiteral("Tarih : [gs_tarih]   Kapanış Saati : [gs_saat]"))
                    .at(0, 0, 0, 6)
                    .makeBold());
    double y = addSection(figures, 8, QStringLiteral("Satışlar ve Tahsilatlar"),
                          figuresBetween(0, 4), figuresBetween(4, 6));
    y = addSection(figures, y, QStringLiteral("Kasa"), figuresBetween(6, 11),
                   figuresBetween(11, 14));
    figures.add(Item::fixed(QStringLiteral("Ödeme Türlerine Göre Peşin Satışlar"))
                    .at(0, y, 0, 7)
                    .makeBold()
                    .size(11));
    figures.add(Item::rule(0, y + 7, 0));
    figures.add(Item::variable(QStringLiteral("gs_odemeler")).at(0, y + 9, 0, 6).wordWrap());
    return t;
}

report::Template frx_veresiyefisi(const QVariant& receiptWidth) {
    report::Template t = templates::receiptTemplate(receiptWidth);
    const double width = t.page().contentWidth();
    report::Band& slip = t.title(100);
    double y = addSlipHead(slip, width, slipTitle, today(), now());
    y = templates::addReceiptLines(
        slip, y, width, {},
        {{QStringLiteral("Adı"), Item::field(customerSet, QStringLiteral("Adi"))},
         {QStringLiteral("Soyadı"), Item::field(customerSet, QStringLiteral("Soyadi"))}},
        0.25);
    addCaptions(slip, y, width, QStringLiteral("İşlem Açıklama"),
                {QStringLiteral("Fiyat"), QStringLiteral("Miktar"), QStringLiteral("Borç")});
    y += RowHeight + 1.5;
    addReceiptRow(slip, y, width, Item::variable(QStringLiteral("aciklama")),
                  {Item::variable(QStringLiteral("fiyat")),
                   Item::variable(QStringLiteral("miktar")),
                   Item::variable(QStringLiteral("borc"))});
    slip.add(Item::rule(0, y + RowHeight + 0.5, width));
    y = addDeclaration(slip, y + RowHeight + 1.5, width);
    slip.add(Item::fixed(QStringLiteral("Tarih : [tarih]")).at(0, y, width, 4.5).size(8));
    slip.height = addSignatures(slip, y + 5, width);
    return t;
}

report::Template frx_islemdetay(const QVariant& receiptWidth) {
    report::Template t = templates::receiptTemplate(receiptWidth);
    const double width = t.page().contentWidth();
    report::Band& head = t.title(100);
    head.height = addAddressee(head, addSlipHead(head, width, slipTitle, today(), now()), width);
    addCaptionHeader(t, QStringLiteral("İşlem Açıklama"),
                     {QStringLiteral("Fiyat"), QStringLiteral("Miktar"), QStringLiteral("Tutar")});
    addReceiptRow(t.master(QStringLiteral("frxdb_tblislemdetay"), RowHeight), 0, width,
                  fieldOf(QStringLiteral("Adi")),
                  {money(fieldOf(QStringLiteral("Fiyat"))),
                   fieldOf(QStringLiteral("Miktar")).withFormat(QStringLiteral("%g")),
                   money(fieldOf(QStringLiteral("Tutar")))});
    report::Band& foot = t.summary(100);
    foot.add(Item::rule(0, 0.5, width));
    double y = addTotal(foot, 1.5, width, QStringLiteral("Toplam Tutar"),
                        Item::sum(QStringLiteral("Tutar")));
    y = addDeclaration(foot, y + 1, width);
    foot.add(Item::fixed(QStringLiteral("Tarih : [Date]")).at(0, y, width, 4.5).size(8));
    y = addTotal(foot, y + 4.5, width, QStringLiteral("Kalan Bakiye :"),
                 Item::variable(QStringLiteral("Bakiye")));
    foot.height = addVatNote(foot, y + 0.5, width);
    return t;
}

report::Template frx_ekstre(const QVariant& receiptWidth) {
    report::Template t = templates::receiptTemplate(receiptWidth);
    const double width = t.page().contentWidth();
    report::Band& head = t.title(100);
    head.height = addAddressee(head, addSlipHead(head, width, slipTitle, today(), now()), width);
    addCaptionHeader(
        t, QStringLiteral("İşlem Açıklama"),
        {QStringLiteral("Borç"), QStringLiteral("Tahsilat"), QStringLiteral("Bakiye")});
    // "ÇAY ( 10,00 X 2)": what was sold, at what price, how many.
    const Item description = Item::computed([](const report::Values& v) {
        return QVariant(
            v.field(QStringLiteral("Yapilan")).toString() + QStringLiteral(" ( ") +
            report::formatValue(v.field(QStringLiteral("Fiyat")), amount, {}) +
            QStringLiteral(" X ") +
            report::formatValue(v.field(QStringLiteral("Adet")), QStringLiteral("%g"), {}) +
            QStringLiteral(")"));
    });
    addReceiptRow(t.master(QStringLiteral("frxdb_tblislem"), RowHeight), 0, width, description,
                  {money(fieldOf(QStringLiteral("Borc"))),
                   money(fieldOf(QStringLiteral("Tahsilat"))),
                   money(fieldOf(QStringLiteral("YuruyenBakiye")))});
    report::Band& foot = t.summary(100);
    foot.add(Item::rule(0, 0.5, width));
    double y = addTotal(foot, 1.5, width, QStringLiteral("Toplam Borç"),
                        Item::sum(QStringLiteral("Borc")));
    y = addTotal(foot, y, width, QStringLiteral("Toplam Tahsilat"),
                 Item::sum(QStringLiteral("Tahsilat")));
    y = addTotal(foot, y, width, QStringLiteral("Kalan Bakiye"),
                 Item::computed([](const report::Values& v) {
                     return QVariant::fromValue(
                         v.moneySum(QStringLiteral("Borc"), report::Scope::Report) -
                         v.moneySum(QStringLiteral("Tahsilat"), report::Scope::Report));
                 }));
    y = addDeclaration(foot, y + 1, width);
    foot.add(Item::fixed(QStringLiteral("Tarih : [Date]")).at(0, y, width, 4.5).size(8));
    y = addVatNote(foot, y + 5, width);
    foot.height = addSignatures(foot, y + 1, width);
    return t;
}

report::Template frx_pesinsatisekstre(const QVariant& receiptWidth) {
    report::Template t = templates::receiptTemplate(receiptWidth);
    const double width = t.page().contentWidth();
    const QString sale = QStringLiteral("frxdb_qrpesinislemler");
    report::Band& head = t.title(100);
    head.height = addSlipHead(
        head, width, QStringLiteral("Peşin Satış Fişi"),
        Item::field(sale, QStringLiteral("Tarih")).withFormat(QStringLiteral("dd.mm.yyyy")),
        Item::field(sale, QStringLiteral("Saat")).withFormat(QStringLiteral("hh:mm:ss")));
    addCaptionHeader(t, QStringLiteral("Ürün Adı"),
                     {QStringLiteral("Fiyat"), QStringLiteral("Miktar"), QStringLiteral("Tutar")});
    addReceiptRow(t.master(QStringLiteral("frxdb_tblpesinislemdetaylar"), RowHeight), 0, width,
                  fieldOf(QStringLiteral("UrunAdi")),
                  {money(fieldOf(QStringLiteral("Fiyat"))),
                   fieldOf(QStringLiteral("Miktar")).withFormat(QStringLiteral("%g")),
                   money(fieldOf(QStringLiteral("Tutar")))});
    report::Band& foot = t.summary(100);
    foot.add(Item::rule(0, 0.5, width));
    foot.height = addTotal(foot, 1.5, width, QStringLiteral("Toplam Tutar"),
                           Item::sum(QStringLiteral("Tutar"))) +
                  1;
    return t;
}

report::Template frx_ekstregenis(const QString& logoPath, bool withDescriptions) {
    report::Template t(report::PageFormat::a4());
    templates::addCommonLayout(t, QStringLiteral("Hesap Ekstresi"), logoPath);
    const double width = t.page().contentWidth();
    report::Band& top = t.title(100);
    top.height = templates::addInfoBlocks(
        top, 42, width,
        {{QStringLiteral("Kodu"), Item::field(customerSet, QStringLiteral("Sirano"))},
         {QStringLiteral("Adı"), Item::field(customerSet, QStringLiteral("Adi"))},
         {QStringLiteral("Soyadı"), Item::field(customerSet, QStringLiteral("Soyadi"))},
         {QStringLiteral("Cep"), Item::field(customerSet, QStringLiteral("Cep"))},
         {QStringLiteral("Adres"), Item::field(customerSet, QStringLiteral("Adres"))}},
        {{QStringLiteral("Toplam Borç"), Item::variable(QStringLiteral("toplamborc"))},
         {QStringLiteral("Toplam Ödeme"), Item::variable(QStringLiteral("toplamodeme"))},
         {QStringLiteral("Kalan"), Item::variable(QStringLiteral("toplamkalan"))},
         {QStringLiteral("Tarih Aralığı"), Item::variable(QStringLiteral("tariharaligi"))}});
    const QString lines = QStringLiteral("frxdb_tblislem");
    templates::addColumns(
        t, lines,
        {{QStringLiteral("Sıra"), {}, 0, 9},
         {QStringLiteral("İşlem Açıklaması"), QStringLiteral("Yapilan"), 10, 46},
         {QStringLiteral("Fiyat"), QStringLiteral("Fiyat"), 57, 19, amount, true},
         {QStringLiteral("Miktar"), QStringLiteral("Adet"), 77, 13, QStringLiteral("%g"), true},
         {QStringLiteral("Birim"), QStringLiteral("Birim"), 92, 13},
         {QStringLiteral("Tarih"), QStringLiteral("Tarih"), 106, 19},
         {QStringLiteral("Borç"), QStringLiteral("Borc"), 126, 20, amount, true},
         {QStringLiteral("Tahsilat"), QStringLiteral("Tahsilat"), 148, 20, amount, true},
         {QStringLiteral("Bakiye"), QStringLiteral("YuruyenBakiye"), 170, 20, amount, true}});
    report::Band& row = t.master(lines, 6.5);
    double separator = 6;
    if (withDescriptions) {
        row.add(Item::field(QStringLiteral("Aciklama"))
                    .at(10, 6, 0, 5)
                    .makeItalic()
                    .size(8)
                    .wordWrap()
                    .hiddenWhenEmpty());
        separator = 11.5;
        row.height = 12;
    }
    Item thinRule = Item::rule(0, separator, 0);
    thinRule.lineWidth = 0.1;
    row.add(thinRule);
    report::Band& summary = templates::addSummaryFigures(
        t,
        {QStringLiteral("Listelenen Toplam Borç"), QStringLiteral("Listelenen Toplam Ödeme"),
         QStringLiteral("Liste Kalanı")},
        QStringLiteral("Borc"), QStringLiteral("Tahsilat"));
    summary.add(Item::variable(QStringLiteral("kdv")).at(0, 3, 95, 5).wordWrap().hiddenWhenEmpty());
    return t;
}

report::Template frx_genelrapor(const QString& logoPath) {
    report::Template t(report::PageFormat::a4());
    templates::addCommonLayout(t, QStringLiteral("Genel Rapor"), logoPath);
    report::Band& figures = t.summary(200);
    double y = 2;
    y = addSection(figures, y, QStringLiteral("Müşteri ve Tedarikçi Bilgileri"),
                   {{QStringLiteral("Toplam Müşteri Sayısı"), QStringLiteral("toplam_musteri"), false},
                    {QStringLiteral("Borçlu Müşteri Sayısı"), QStringLiteral("toplam_borclu_musteri"), false},
                    {QStringLiteral("Alacaklı Müşteri Sayısı"), QStringLiteral("toplam_alacakli_musteri"), false}},
                   {{QStringLiteral("Toplam Tedarikçi Sayısı"), QStringLiteral("toplam_td"), false},
                    {QStringLiteral("Alacaklı Tedarikçi Sayısı"), QStringLiteral("toplam_alacakli_td"), false},
                    {QStringLiteral("Borçlu Tedarikçi Sayısı"), QStringLiteral("toplam_borclu_td"), false}});
    y = addSection(figures, y, QStringLiteral("Vadeli ve Peşin Satış Bilgileri"),
                   {{QStringLiteral("Toplam Vadeli Satış"), QStringLiteral("toplam_vadeli_satis"), true},
                    {QStringLiteral("Toplam Vadeli Tahsilat"), QStringLiteral("toplam_vadeli_tahsilat"), true},
                    {QStringLiteral("Toplam Vadeli Kalan"), QStringLiteral("toplam_vadeli_kalan"), true}},
                   {{QStringLiteral("Toplam Peşin Satış"), QStringLiteral("toplam_pesin_satis"), true},
                    {QStringLiteral("Toplam Peşin Maliyet"), QStringLiteral("toplam_pesin_maliyet"), true},
                    {QStringLiteral("Toplam Peşin Kalan"), QStringLiteral("toplam_pesin_kalan"), true}});
    y = addSection(figures, y, QStringLiteral("Ürünler ve Kasa Bilgileri"),
                   {{QStringLiteral("Toplam Ürün Sayısı"), QStringLiteral("toplam_urun"), false},
                    {QStringLiteral("Stoktaki Ürün Sayısı"), QStringLiteral("toplam_stoktaki_urun"), false},
                    {QStringLiteral("Tükenen Ürün Sayısı"), QStringLiteral("toplam_tukenen_urun"), false}},
                   {{QStringLiteral("Toplam Giren Tutar"), QStringLiteral("toplam_giren_tutar"), true},
                    {QStringLiteral("Toplam Çıkan Tutar"), QStringLiteral("toplam_cikan_tutar"), true},
                    {QStringLiteral("Toplam Kalan"), QStringLiteral("toplam_kalan_tutar"), true}});
    addSection(figures, y, QStringLiteral("Çek ve Senet Bilgileri"),
               {{QStringLiteral("Toplam Çek Tutarı"), QStringLiteral("toplam_cek"), true},
                {QStringLiteral("Alınan Çekler Toplamı"), QStringLiteral("toplam_alinan_cek"), true},
                {QStringLiteral("Verilen Çekler Toplamı"), QStringLiteral("toplam_verilen_cek"), true},
                {QStringLiteral("Toplam Çek Sayısı"), QStringLiteral("toplam_cek_sayisi"), false}},
               {{QStringLiteral("Toplam Senet Tutarı"), QStringLiteral("toplam_senet"), true},
                {QStringLiteral("Alınan Senetler Toplamı"), QStringLiteral("toplam_alinan_senet"), true},
                {QStringLiteral("Verilen Senetler Toplamı"), QStringLiteral("toplam_verilen_senet"), true},
                {QStringLiteral("Toplam Senet Sayısı"), QStringLiteral("toplam_senet_sayisi"), false}});
    return t;
}

} // namespace sliptemplates
