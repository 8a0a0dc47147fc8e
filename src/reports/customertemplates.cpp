#include "reports/customertemplates.h"

#include "data/dates.h"
#include "reports/templates.h"

namespace templates {

using report::Item;
using report::Scope;

namespace {

const QString listedDebt = QStringLiteral("Listelenen Toplam Borç");
const QString listedPaid = QStringLiteral("Listelenen Toplam Ödeme");
const QString listRemainder = QStringLiteral("Liste Kalanı");
const QString collectionTitle = QStringLiteral("Ödeme Dekontu");

// "Listelenen Toplam Borç ", "Listelenen Toplam Tahsilat ", "Listelenen Kalanı" over the debts and
// collections of the lines.
report::Band& addLineTotals(report::Template& t) {
    // The band is handed back so that a caller can add to it, as frx_islembazinda does with its
    // date range.
    return addSummaryFigures(t,
                             {QStringLiteral("Listelenen Toplam Borç "),
                              QStringLiteral("Listelenen Toplam Tahsilat "),
                              QStringLiteral("Listelenen Kalanı")},
                             QStringLiteral("Borc"), QStringLiteral("Tahsilat"));
}

// The name is read as Latin-1, one character per byte, so it must be plain ASCII: a letter such as
// "ş" in a UTF-8 source would turn into two wrong characters and the variable would not be found.
Item moneyVariable(const char* name) {
    return Item::variable(QString::fromLatin1(name)).withFormat(QStringLiteral("%2.2m"));
}

// A money field or sum in bold at the right of its box, five high.
Item boldMoney(Item item, double x, double y, double width) {
    return item.at(x, y, width, 5).withFormat(moneyFormat).right().makeBold();
}

// The customer's lines of an info block, from the customer's data set.
std::vector<Labelled> customerLines(const QString& customer) {
    return {{QStringLiteral("Kodu"), Item::field(customer, QStringLiteral("Sirano"))},
            {QStringLiteral("Adı"), Item::field(customer, QStringLiteral("Adi"))},
            {QStringLiteral("Soyadı"), Item::field(customer, QStringLiteral("Soyadi"))},
            {QStringLiteral("Cep"), Item::field(customer, QStringLiteral("Cep"))}};
}

// The account's figures of an info block: its totals, as money or as the texts given, and
// the date range when the report has one.
std::vector<Labelled> accountFigures(bool asMoney, bool withRange) {
    const auto figure = [asMoney](const char* name) {
        return asMoney ? moneyVariable(name) : Item::variable(QString::fromLatin1(name));
    };
    std::vector<Labelled> figures = {{QStringLiteral("Toplam Borç"), figure("toplamborc")},
                                     {QStringLiteral("Toplam Ödeme"), figure("toplamodeme")},
                                     {QStringLiteral("Kalan"), figure("toplamkalan")}};
    if (withRange)
        figures.push_back(
            {QStringLiteral("Tarih Aralığı"), Item::variable(QStringLiteral("tariharaligi"))});
    return figures;
}

// A list of customers on an A4 page whose summary is the sum of one column.
report::Template customerSumList(const QString& title, const QString& dataSet,
                                 const std::vector<Column>& columns, const QString& caption,
                                 const QString& summed, const QString& logoPath) {
    report::Template t(report::PageFormat::a4());
    addCommonLayout(t, title, logoPath);
    addColumns(t, dataSet, columns);
    addFigures(t, {caption}, {Item::sum(summed)});
    return t;
}

// The debtor lists: the customer columns given, then their total debt, total collection and
// balance sharing the rest of the width, and those totals in the summary.
report::Template debtorList(report::PageFormat page, const QString& dataSet,
                            std::vector<Column> columns, double x, const QString& logoPath) {
    report::Template t(page);
    addCommonLayout(t, QStringLiteral("Borçlu Listesi"), logoPath);
    const double amount = (t.page().contentWidth() - x) / 3;
    columns.push_back({QStringLiteral("Toplam Borç"), QStringLiteral("ToplamBorc"), x, amount - 1,
                       moneyFormat, true});
    columns.push_back({QStringLiteral("Toplam Tahsilat"), QStringLiteral("ToplamTahsilat"),
                       x + amount, amount - 1, moneyFormat, true});
    columns.push_back({QStringLiteral("Bakiye"), QStringLiteral("Bakiye"), x + 2 * amount, amount,
                       moneyFormat, true});
    addColumns(t, dataSet, columns);
    addSummaryFigures(t, {listedDebt, listedPaid, listRemainder}, QStringLiteral("ToplamBorc"),
                      QStringLiteral("ToplamTahsilat"));
    return t;
}

} // namespace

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

report::Template frx_gunlukrapor(const QString& logoPath) {
    report::Template t(report::PageFormat::a4());
    addCommonLayout(t, QStringLiteral("Günlük Vadeli Rapor"), logoPath);
    addColumns(
        t, QStringLiteral("qr_gunlukrapor"),
        {{QStringLiteral("Sıra"), {}, 4, 10, {}, false, Scope::Group},
         {QStringLiteral("Açıklama"), QStringLiteral("Yapilan"), 15, 68},
         {QStringLiteral("Fiyat"), QStringLiteral("Fiyat"), 84, 24, moneyFormat, true},
         {QStringLiteral("Miktar"), QStringLiteral("Adet"), 109, 20, moneyFormat, true},
         {QStringLiteral("Borç"), QStringLiteral("Borc"), 130, 29, moneyFormat, true},
         {QStringLiteral("Tahsilat"), QStringLiteral("Tahsilat"), 160, 30, moneyFormat, true}});
    // One group per customer, by key: two customers of the same name are two groups. A customer
    // whose lines go on over a page break is named again at the top of the next page.
    report::Band& header = t.groupHeader(QStringLiteral("Sirano"), 7).repeatedOnNewPage();
    header.add(Item::rowNumber().at(0, 1, 10, 5).makeBold());
    header.add(Item::field(QStringLiteral("Adi")).at(11, 1, 45, 5).makeBold());
    header.add(Item::field(QStringLiteral("Soyadi")).at(57, 1, 45, 5).makeBold());
    header.add(Item::field(QStringLiteral("Cep")).at(103, 1, 40, 5).makeBold());
    header.add(Item::rule(0, 6.5, 0));
    report::Band& footer = t.groupFooter(8);
    footer.add(Item::rule(84, 0.5, 0));
    footer.add(Item::fixed(QStringLiteral("Toplam")).at(84, 1.5, 40, 5).makeBold());
    footer.add(boldMoney(Item::sum(QStringLiteral("Borc"), Scope::Group), 130, 1.5, 29));
    footer.add(boldMoney(Item::sum(QStringLiteral("Tahsilat"), Scope::Group), 160, 1.5, 30));
    addLineTotals(t);
    return t;
}

// The fields used here are selected by both forms of reportqueries::transactions, so the layout
// does not depend on whether the list was limited to debtors; the Bakiye of the debtors' form is
// not shown.
report::Template frx_islembazinda(const QString& logoPath) {
    report::Template t(report::PageFormat::a4Landscape());
    addCommonLayout(t, QStringLiteral("İşlem Bazında Rapor"), logoPath);
    addColumns(
        t, QStringLiteral("qr_islembazinda"),
        {{QStringLiteral("Sıra"), {}, 0, 12},
         {QStringLiteral("Adı"), QStringLiteral("Adi"), 13, 27},
         {QStringLiteral("Soyadı"), QStringLiteral("Soyadi"), 41, 27},
         {QStringLiteral("Satılan Ürün/Yapılan İş"), QStringLiteral("Yapilan"), 69, 62},
         {QStringLiteral("Fiyat"), QStringLiteral("Fiyat"), 132, 22, moneyFormat, true},
         {QStringLiteral("Miktar"), QStringLiteral("Adet"), 155, 16, {}, true},
         {QStringLiteral("Birim"), QStringLiteral("Birim"), 173, 14},
         {QStringLiteral("Tarih"), QStringLiteral("Tarih"), 188, 20},
         {QStringLiteral("Saat"), QStringLiteral("Saat"), 209, 15},
         {QStringLiteral("Borç"), QStringLiteral("Borc"), 225, 25, moneyFormat, true},
         {QStringLiteral("Tahsilat"), QStringLiteral("Tahsilat"), 251, 26, moneyFormat, true}});
    // This variable is spelled with an underscore, unlike the tariharaligi of the two statements,
    // so the caller must set it under this name.
    addLineTotals(t).add(
        Item::variable(QStringLiteral("tarih_araligi")).at(0, 3, 120, 5).makeBold());
    return t;
}

report::Template frx_odemesozu(const QString& logoPath) {
    return customerSumList(
        QStringLiteral("Ödeme Sözü Listesi"), QStringLiteral("qr_odemesozu"),
        {{QStringLiteral("Sıra"), {}, 0, 10},
         {QStringLiteral("Adı"), QStringLiteral("Adi"), 11, 26},
         {QStringLiteral("Soyadı"), QStringLiteral("Soyadi"), 38, 26},
         {QStringLiteral("Cep"), QStringLiteral("Cep"), 65, 22},
         {QStringLiteral("Bakiye"), QStringLiteral("Bakiye"), 88, 24, moneyFormat, true},
         {QStringLiteral("İşlem Borcu"), QStringLiteral("Borc"), 113, 25, moneyFormat, true},
         {QStringLiteral("İşlem Tarihi"), QStringLiteral("Tarih"), 142, 23},
         {QStringLiteral("Vade Tarihi"), QStringLiteral("OdemeSozuTarihi"), 169, 21}},
        QStringLiteral("Listelenen Toplam Borç : "), QStringLiteral("Borc"), logoPath);
}

report::Template frx_hatirlatma(const QString& logoPath) {
    return customerSumList(
        QStringLiteral("Hatırlatma Listesi"), QStringLiteral("qr_hatirlatma"),
        {{QStringLiteral("Sıra"), {}, 0, 10},
         {QStringLiteral("Adı"), QStringLiteral("Adi"), 11, 30},
         {QStringLiteral("Soyadı"), QStringLiteral("Soyadi"), 42, 30},
         {QStringLiteral("Cep"), QStringLiteral("Cep"), 73, 24},
         {QStringLiteral("Bakiye"), QStringLiteral("Bakiye"), 98, 28, moneyFormat, true},
         {QStringLiteral("Söz Tarihi"), QStringLiteral("SozTarihi"), 130, 26},
         {QStringLiteral("Hatırlatıldı"), QStringLiteral("HatirlatmaTarihi"), 160, 26}},
        QStringLiteral("Listelenen Toplam Bakiye : "), QStringLiteral("Bakiye"), logoPath);
}

report::Template frx_detay(const QString& logoPath) {
    return debtorList(report::PageFormat::a4(), QStringLiteral("qr_detay"),
                      {{QStringLiteral("Sıra"), {}, 0, 10},
                       {QStringLiteral("Adı"), QStringLiteral("Adi"), 11, 28},
                       {QStringLiteral("Soyadı"), QStringLiteral("Soyadi"), 40, 28},
                       {QStringLiteral("Cep"), QStringLiteral("Cep"), 69, 24}},
                      94, logoPath);
}

report::Template frx_islemtarihi(const QString& logoPath) {
    return debtorList(
        report::PageFormat::a4Landscape(), QStringLiteral("qr_islemtarihi"),
        {{QStringLiteral("Sıra"), {}, 0, 12},
         {QStringLiteral("Adı"), QStringLiteral("Adi"), 13, 40},
         {QStringLiteral("Soyadı"), QStringLiteral("Soyadi"), 54, 40},
         {QStringLiteral("Cep"), QStringLiteral("Cep"), 95, 30},
         {QStringLiteral("Son İşlem Tarihi"), QStringLiteral("SonislemTarihi"), 126, 34}},
        162, logoPath);
}

report::Template frx_musterirapor(const QString& logoPath) {
    report::Template t(report::PageFormat::a4());
    addCommonLayout(t, QStringLiteral("Müşteri Raporu"), logoPath);
    const QString customer = QStringLiteral("db_musteri");
    report::Band& top = t.title(100);
    top.height = addInfoBlocks(top, 42, t.page().contentWidth(), customerLines(customer),
                               accountFigures(true, true));
    addColumns(
        t, QStringLiteral("qr_musterirapor"),
        {{QStringLiteral("Sıra"), {}, 0, 10},
         {QStringLiteral("İşlem Açıklaması"), QStringLiteral("Yapilan"), 11, 47},
         {QStringLiteral("Fiyat"), QStringLiteral("Fiyat"), 59, 21, moneyFormat, true},
         {QStringLiteral("Miktar"), QStringLiteral("Adet"), 81, 14, {}, true},
         {QStringLiteral("Tarih"), QStringLiteral("Tarih"), 97, 20},
         {QStringLiteral("Borç"), QStringLiteral("Borc"), 118, 23, moneyFormat, true},
         {QStringLiteral("Tahsilat"), QStringLiteral("Tahsilat"), 142, 23, moneyFormat, true},
         {QStringLiteral("Bakiye"), QStringLiteral("YuruyenBakiye"), 166, 24, moneyFormat, true}});
    addSummaryFigures(t, {listedDebt, listedPaid, listRemainder}, QStringLiteral("Borc"),
                      QStringLiteral("Tahsilat"));
    return t;
}

report::Template frx_ekstrefull(const QString& logoPath) {
    report::Template t(report::PageFormat::a4());
    addCommonLayout(t, QStringLiteral("Ayrıntılı Hesap Ekstresi"), logoPath);
    const double width = t.page().contentWidth();
    const QString customer = QStringLiteral("db_full_mus");
    report::Band& top = t.title(100);
    const double y =
        addInfoBlocks(top, 42, width, customerLines(customer), accountFigures(true, true));
    top.add(Item::fixed(QStringLiteral("Adres")).at(0, y, 31, 5).makeBold());
    top.add(Item::fixed(QStringLiteral(":")).at(31, y, 3, 5).makeBold());
    top.add(Item::field(customer, QStringLiteral("Adres")).at(34, y, 0, 5).wordWrap());
    top.height = y + 8;

    const QString lines = QStringLiteral("qr_full_islem");
    addColumnTitles(t, {{QStringLiteral("Sıra"), {}, 0, 10},
                        {QStringLiteral("Satılan Ürün / Açıklama"), {}, 11, 66},
                        {QStringLiteral("Tarih"), {}, 79, 21},
                        {QStringLiteral("Saat"), {}, 102, 17},
                        {QStringLiteral("Borç"), {}, 120, 22, {}, true},
                        {QStringLiteral("Tahsilat"), {}, 143, 23, {}, true},
                        {QStringLiteral("Bakiye"), {}, 167, 23, {}, true}});
    report::Band& products = t.master(lines, 5.5);
    const auto hasProducts = [](const report::Values& v) {
        return QVariant(!v.field(QStringLiteral("FaturaKimlik")).isNull());
    };
    // Each transaction is a group of its own, found by its key: two transactions of the same
    // description on end are two groups. Product lines that go on over a page break come under
    // their transaction and its sub-titles again, never under the page's debt columns alone.
    report::Band& header = t.groupHeader(QStringLiteral("Sirano"), 13).repeatedOnNewPage();
    header.add(Item::rowNumber().at(0, 1, 10, 5).makeBold());
    header.add(Item::field(QStringLiteral("Yapilan")).at(11, 1, 66, 5).makeBold().wordWrap());
    header.add(Item::field(QStringLiteral("Tarih")).at(79, 1, 21, 5).makeBold());
    header.add(Item::field(QStringLiteral("Saat")).at(102, 1, 17, 5).makeBold());
    header.add(boldMoney(Item::field(QStringLiteral("Borc")), 120, 1, 22));
    header.add(boldMoney(Item::field(QStringLiteral("Tahsilat")), 143, 1, 23));
    header.add(boldMoney(Item::field(QStringLiteral("YuruyenBakiye")), 167, 1, 23));
    // The product lines' columns: each sub-title stands over its values, aligned as they are.
    // The sub-titles show only over a transaction that has product lines.
    const std::vector<Column> productColumns = {
        {QStringLiteral("Sıra"), {}, 15, 10, {}, false, Scope::Group},
        {QStringLiteral("Ürün Adı"), QStringLiteral("Adi"), 26, 80},
        {QStringLiteral("Fiyat"), QStringLiteral("tblislemdetay.Fiyat"), 107, 25, moneyFormat,
         true},
        {QStringLiteral("Miktar"), QStringLiteral("Miktar"), 133, 22, {}, true},
        {QStringLiteral("Tutar"), QStringLiteral("Tutar"), 156, 34, moneyFormat, true}};
    products.visibleWhen(hasProducts);
    for (const Column& c : productColumns) {
        const QString title = c.title;
        Item sub = Item::computed([hasProducts, title](const report::Values& v) {
            return hasProducts(v).toBool() ? QVariant(title) : QVariant();
        });
        sub.at(c.x, 7, c.width, 5).makeItalic().hiddenWhenEmpty();
        Item value = c.field.isEmpty() ? Item::rowNumber(c.rowScope) : Item::field(c.field);
        value.at(c.x, 0.5, c.width, 5).withFormat(c.format);
        if (c.right) {
            sub.right();
            value.right();
        } else if (!c.field.isEmpty()) {
            value.wordWrap();
        }
        header.add(sub);
        products.add(value);
    }
    report::Band& footer = t.groupFooter(7).visibleWhen(hasProducts);
    footer.add(Item::fixed(QStringLiteral("Detay Toplam : ")).at(107, 1, 48, 5).right().makeBold());
    footer.add(boldMoney(Item::sum(QStringLiteral("Tutar"), Scope::Group), 156, 1, 34));
    footer.add(Item::rule(0, 6.5, 0));
    report::Band& summary = t.summary(8);
    summary.add(Item::variable(QStringLiteral("kdv")).at(0, 2, 0, 5).makeBold().hiddenWhenEmpty());
    return t;
}

report::Template frx_dekont(const QString& logoPath) {
    report::Template t(report::PageFormat::a5Landscape());
    addCommonLayout(t, collectionTitle, logoPath);
    const double width = t.page().contentWidth();
    report::Band& top = t.title(100);
    const QString customer = QStringLiteral("db_dekont_musteri");
    const double y =
        addInfoBlocks(top, 42, width, customerLines(customer), accountFigures(false, false));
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
