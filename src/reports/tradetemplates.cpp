#include "reports/tradetemplates.h"

#include "reports/templates.h"

namespace templates {

using report::Item;
using report::Scope;

namespace {

// Captions for addSummaryFigures, in the order of its figures: the first column's total, the
// second's and their difference. Callers must therefore pass the debt column before the payment
// column.
const QStringList listedFigures = {QStringLiteral("Listelenen Toplam Borç"),
                                   QStringLiteral("Listelenen Toplam Ödeme"),
                                   QStringLiteral("Liste Kalanı")};

// The name is read as Latin-1, so it must keep to plain letters. The format is not the lists'
// moneyFormat, so a change to that one does not reach these figures.
Item moneyVariable(const char* name) {
    return Item::variable(QString::fromLatin1(name)).withFormat(QStringLiteral("%2.2m"));
}

// The cheque and note lists: landscape, with the sum of their amounts.
report::Template paperList(const QString& title, const QString& dataSet,
                           const std::vector<Column>& columns, const QString& logoPath) {
    // The columns of both callers end at 277 mm (233 + 44 and 236 + 41), which leaves 20 mm of the
    // 297 mm sheet for the two side margins. A wider column has to take its space from another.
    report::Template t(report::PageFormat::a4Landscape());
    addCommonLayout(t, title, logoPath);
    addColumns(t, dataSet, columns);
    // The sum names its field here, so whatever columns a caller passes, its data set must have a
    // Tutar.
    addFigures(t, {QStringLiteral("Liste Toplamı : ")}, {Item::sum(QStringLiteral("Tutar"))});
    return t;
}

// A caption, a colon and the value after them, on one line of the printed note.
void addNoteLine(report::Band& band, double y, const QString& caption, Item value) {
    // The colon has a place of its own at 38 mm, so the colons and values of successive lines
    // stand under each other however long the captions are. The value is taken as a copy because
    // placing it changes the item.
    band.add(Item::fixed(caption).at(0, y, 38, 5).makeBold());
    band.add(Item::fixed(QStringLiteral(":")).at(38, y, 3, 5).makeBold());
    band.add(value.at(41, y, 0, 5).wordWrap());
}

} // namespace

report::Template frx_gelenodemeler(const QString& logoPath) {
    report::Template t(report::PageFormat::a4());
    addCommonLayout(t, QStringLiteral("Vadeli Borçlar Listesi"), logoPath);
    addColumns(
        t, QStringLiteral("qr_gelenodemeler"),
        {{QStringLiteral("Sıra"), {}, 0, 10},
         {QStringLiteral("Tedarikçi Firma"), QStringLiteral("Adi"), 11, 36},
         {QStringLiteral("Sektörü"), QStringLiteral("Sektoru"), 48, 24},
         {QStringLiteral("Telefon"), QStringLiteral("Telefon"), 73, 23},
         {QStringLiteral("Bakiye"), QStringLiteral("Bakiye"), 97, 22, moneyFormat, true},
         {QStringLiteral("İşlem Borcu"), QStringLiteral("ToplamBorc"), 120, 23, moneyFormat, true},
         {QStringLiteral("İşlem Tarihi"), QStringLiteral("Tarih"), 146, 22},
         {QStringLiteral("Vade Tarihi"), QStringLiteral("OdemeSozuTarihi"), 170, 20}});
    addFigures(t, {QStringLiteral("Listelenen Toplam Borç : ")},
               {Item::sum(QStringLiteral("ToplamBorc"))});
    return t;
}

report::Template frx_satisraporu(const QString& logoPath) {
    report::Template t(report::PageFormat::a4());
    addCommonLayout(t, Item::variable(QStringLiteral("baslik")), logoPath);
    addColumns(
        t, QStringLiteral("qr_satisraporu"),
        {{QStringLiteral("Sıra"), {}, 0, 10},
         {QStringLiteral("Ürün Adı"), QStringLiteral("Adi"), 11, 40},
         {QStringLiteral("Birim Fiyatı"), QStringLiteral("Fiyat"), 52, 24, moneyFormat, true},
         {QStringLiteral("Satılan Miktar"), QStringLiteral("ToplamAdet"), 78, 31,
          QStringLiteral("%g"), true},
         {QStringLiteral("Toplam Alış"), QStringLiteral("ToplamAlis"), 110, 26, moneyFormat, true},
         {QStringLiteral("Toplam Satış"), QStringLiteral("ToplamSatis"), 137, 26, moneyFormat,
          true},
         {QStringLiteral("Kâr"), QStringLiteral("ToplamKar"), 164, 26, moneyFormat, true}});
    report::Band& summary =
        addSummaryFigures(t,
                          {QStringLiteral("Listelenen Toplam Satış"),
                           QStringLiteral("Listelenen Toplam Alış"), QStringLiteral("Toplam Kâr")},
                          QStringLiteral("ToplamSatis"), QStringLiteral("ToplamAlis"));
    // The caption apart from the figure, so that a spreadsheet holds the figure as a number.
    summary.add(Item::fixed(QStringLiteral("Satılan Miktar Toplamı :")).at(0, 3, 47, 5).makeBold());
    summary.add(Item::sum(QStringLiteral("ToplamAdet"))
                    .withFormat(QStringLiteral("%g"))
                    .at(48, 3, 40, 5)
                    .makeBold());
    return t;
}

report::Template frx_tdekstre(const QString& logoPath) {
    report::Template t(report::PageFormat::a4());
    addCommonLayout(t, QStringLiteral("Hesap Ekstresi"), logoPath);
    // The bracketed texts below spell out this data set's name themselves, so a new name has to be
    // changed there as well. They are filled in at layout, which lets one line join two fields,
    // such as a first name and a surname.
    const QString supplier = QStringLiteral("db_tedarikci");
    report::Band& top = t.title(100);
    // The 100 given above is provisional. addInfoBlocks needs the band to place its lines and
    // answers where they end, and that becomes the height, so another line in a block moves the
    // rows below without further changes.
    top.height = addInfoBlocks(
        top, 42, t.page().contentWidth(),
        {{QStringLiteral("Kodu"), Item::field(supplier, QStringLiteral("Kimlik"))},
         {QStringLiteral("Firma Adı"), Item::field(supplier, QStringLiteral("Adi"))},
         {QStringLiteral("Yetkili"),
          Item::fixed(QStringLiteral("[db_tedarikci.KisiAdi] [db_tedarikci.KisiSoyadi]"))},
         {QStringLiteral("Telefon"),
          Item::fixed(QStringLiteral("[db_tedarikci.Telefon]   [db_tedarikci.Cep]"))}},
        {{QStringLiteral("Toplam Borç"), moneyVariable("toplamborc")},
         {QStringLiteral("Toplam Ödeme"), moneyVariable("toplamodeme")},
         {QStringLiteral("Kalan"), moneyVariable("toplamkalan")},
         {QStringLiteral("Tarih Aralığı"), Item::variable(QStringLiteral("tariharaligi"))}},
        QStringLiteral("Tedarikçi Bilgileri"));
    // The rows are those of supplierTransactions. Bakiye prints the running balance and has no
    // total: after 100, 250 and 200 the last value is the balance, and their sum would mean
    // nothing.
    addColumns(
        t, QStringLiteral("qr_tdekstre"),
        {{QStringLiteral("Sıra"), {}, 0, 10},
         {QStringLiteral("Fatura No"), QStringLiteral("FaturaNo"), 11, 22},
         {QStringLiteral("Açıklama"), QStringLiteral("Aciklama"), 34, 50},
         {QStringLiteral("Tarih"), QStringLiteral("Tarih"), 85, 20},
         {QStringLiteral("Saat"), QStringLiteral("Saat"), 106, 15},
         {QStringLiteral("Borç"), QStringLiteral("Borc"), 122, 22, moneyFormat, true},
         {QStringLiteral("Ödeme"), QStringLiteral("Odeme"), 145, 22, moneyFormat, true},
         {QStringLiteral("Bakiye"), QStringLiteral("YuruyenBakiye"), 168, 22, moneyFormat, true}});
    // These totals come from the rows listed, while the figures in the block above come from
    // variables. Debts of 400 and 200 with a payment of 250 print 600, 250 and 350.
    addSummaryFigures(t, listedFigures, QStringLiteral("Borc"), QStringLiteral("Odeme"));
    return t;
}

report::Template frx_tddetay(const QString& logoPath) {
    report::Template t(report::PageFormat::a4());
    addCommonLayout(t, Item::variable(QStringLiteral("tdbaslik")), logoPath);
    addColumns(
        t, QStringLiteral("qr_tddetay"),
        {{QStringLiteral("Sıra"), {}, 0, 10},
         {QStringLiteral("Tedarikçi Adı"), QStringLiteral("Adi"), 11, 40},
         {QStringLiteral("Sektörü"), QStringLiteral("Sektoru"), 52, 26},
         {QStringLiteral("Telefon"), QStringLiteral("Telefon"), 79, 24},
         {QStringLiteral("Toplam Borç"), QStringLiteral("ToplamBorc"), 104, 27, moneyFormat, true},
         {QStringLiteral("Toplam Tahsilat"), QStringLiteral("ToplamOdeme"), 132, 31, moneyFormat,
          true},
         {QStringLiteral("Bakiye"), QStringLiteral("Bakiye"), 164, 26, moneyFormat, true}});
    addSummaryFigures(t, listedFigures, QStringLiteral("ToplamBorc"),
                      QStringLiteral("ToplamOdeme"));
    return t;
}

report::Template frx_gunlukpesinrapor(const QString& logoPath) {
    report::Template t(report::PageFormat::a4());
    addCommonLayout(t, QStringLiteral("Günlük Peşin Rapor"), logoPath);
    // Two rows of titles share this header: the upper one for the sale, the lower one, set in by
    // 20 mm, for its product lines. The positions are repeated in the two bands below, so a column
    // has to be moved in both places. The lower titles end at 12 mm, above the rule at 13.
    report::Band& header = t.pageHeader(14);
    // The titles are read as UTF-8 because they contain Turkish letters.
    const auto title = [&header](const char* text, double x, double y, double width, bool right) {
        Item item = Item::fixed(QString::fromUtf8(text)).at(x, y, width, 5).makeBold();
        if (right)
            item.right();
        header.add(item);
    };
    title("Sıra", 0, 1.5, 10, false);
    title("Adı Soyadı", 11, 1.5, 80, false);
    title("Tarih", 92, 1.5, 25, false);
    title("Saat", 118, 1.5, 20, false);
    title("Tutar", 160, 1.5, 30, true);
    title("Ürün Adı", 20, 7, 80, false);
    title("Fiyat", 101, 7, 25, true);
    title("Miktar", 127, 7, 25, true);
    title("Tutar", 160, 7, 30, true);
    header.add(Item::rule(0, 13, 0));

    // Field names carry no data set here, and Tutar exists in both: in this band it is the sale's
    // amount, in the detail band the line's.
    report::Band& sale = t.master(QStringLiteral("qr_gunlukpesinrapor"), 6.5);
    sale.add(Item::rowNumber().at(0, 1, 10, 5).makeBold());
    sale.add(Item::field(QStringLiteral("MusAdiSoyadi")).at(11, 1, 80, 5).makeBold().wordWrap());
    sale.add(Item::field(QStringLiteral("Tarih")).at(92, 1, 25, 5).makeBold());
    sale.add(Item::field(QStringLiteral("Saat")).at(118, 1, 20, 5).makeBold());
    sale.add(Item::field(QStringLiteral("Tutar"))
                 .at(160, 1, 30, 5)
                 .withFormat(moneyFormat)
                 .right()
                 .makeBold());
    report::Band& line = t.detail(QStringLiteral("tbl_gunlukpesindetay"), 5.5);
    // Names the line's field first and the sale's key second, the same pair that
    // dailyCashSaleLines joins on. A sale with Kimlik 7 is followed by the lines whose islemid is
    // 7.
    t.linkDetail(QStringLiteral("islemid"), QStringLiteral("Kimlik"));
    line.add(Item::field(QStringLiteral("UrunAdi")).at(20, 0.5, 80, 5).wordWrap());
    line.add(
        Item::field(QStringLiteral("Fiyat")).at(101, 0.5, 25, 5).withFormat(moneyFormat).right());
    line.add(Item::field(QStringLiteral("Miktar")).at(127, 0.5, 25, 5).right());
    line.add(
        Item::field(QStringLiteral("Tutar")).at(160, 0.5, 30, 5).withFormat(moneyFormat).right());
    addFigures(t, {QStringLiteral("Günlük Toplam Tutar")}, {Item::sum(QStringLiteral("Tutar"))});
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

report::Template frx_senet(const QString& logoPath) {
    return paperList(
        QStringLiteral("Senet Lİstesi"), QStringLiteral("db_senet"),
        {{QStringLiteral("Sıra"), {}, 0, 10},
         {QStringLiteral("Senet Türü"), QStringLiteral("SenetTuru"), 11, 24},
         {QStringLiteral("Durumu"), QStringLiteral("Durumu"), 36, 28},
         {QStringLiteral("Alacaklı Adı"), QStringLiteral("Alacakli"), 65, 45},
         {QStringLiteral("Borçlu Adı"), QStringLiteral("BorcluAdi"), 111, 43},
         {QStringLiteral("Cep"), QStringLiteral("Cep"), 155, 25},
         {QStringLiteral("Ödeme Tarihi"), QStringLiteral("OdemeTarihi"), 181, 25},
         {QStringLiteral("Düz. Tarihi"), QStringLiteral("DuzenlemeTarihi"), 208, 24},
         {QStringLiteral("Tutar"), QStringLiteral("Tutar"), 233, 44, moneyFormat, true}},
        logoPath);
}

// The column titled Vade Tarihi is filled from KesideTarihi, so look for that field when the date
// has to change.
report::Template frx_cek(const QString& logoPath) {
    return paperList(
        QStringLiteral("Çek Lİstesi"), QStringLiteral("db_cek"),
        {{QStringLiteral("Sıra"), {}, 0, 10},
         {QStringLiteral("Çek Türü"), QStringLiteral("CekTuru"), 11, 24},
         {QStringLiteral("Durumu"), QStringLiteral("Durumu"), 36, 30},
         {QStringLiteral("Alacaklı Adı"), QStringLiteral("Alacakli"), 67, 48},
         {QStringLiteral("Hesap Sahibi"), QStringLiteral("HesapSahibi"), 116, 48},
         {QStringLiteral("Vade Tarihi"), QStringLiteral("KesideTarihi"), 165, 24},
         {QStringLiteral("Banka Adı"), QStringLiteral("BankaAdi"), 190, 45},
         {QStringLiteral("Tutar"), QStringLiteral("Tutar"), 236, 41, moneyFormat, true}},
        logoPath);
}

// Skips the common layout, so nothing here needs a logo or the firm's data. Besides the note's
// record it needs the variable yazi_ile, the amount in words.
report::Template frx_senetyazdir() {
    report::Template t(report::PageFormat::a5Landscape());
    const double width = t.page().contentWidth();
    const QString note = QStringLiteral("db_senetyazdir");
    report::Band& form = t.title(120);
    // Each box is 2 mm narrower than its third, which makes the gap between them. On a width of
    // 180 the boxes start at 0, 60 and 120 and are 58 wide.
    const double third = width / 3;
    const std::vector<std::pair<QString, Item>> boxes = {
        {QStringLiteral("Ödeme Günü"), Item::field(note, QStringLiteral("OdemeTarihi"))},
        {QStringLiteral("Türk Lirası/Kuruş"),
         Item::field(note, QStringLiteral("Tutar")).withFormat(moneyFormat)},
        {QStringLiteral("No"), Item::field(note, QStringLiteral("SenetNo"))}};
    for (size_t i = 0; i < boxes.size(); ++i) {
        const double x = third * static_cast<double>(i);
        form.add(
            Item::fixed(boxes[i].first).at(x, 0, third - 2, 6).center().makeBold().withFrame());
        // boxes is const and placing an item changes it, so a copy is placed. It starts at 6,
        // where the caption ends, so the two frames touch.
        Item value = boxes[i].second;
        form.add(value.at(x, 6, third - 2, 7).center().makeBold().size(11).withFrame());
    }
    form.add(Item::fixed(QStringLiteral("İş bu emre muharrer senedim mukabilinde "
                                        "[db_senetyazdir.OdemeTarihi] tarihinde"))
                 .at(0, 18, width, 5)
                 .wordWrap());
    form.add(Item::fixed(QStringLiteral("Sayın [db_senetyazdir.Alacakli] veya emrühavale ......."))
                 .at(0, 24, width, 5)
                 .wordWrap());
    // yazi_ile has no data set before it in the brackets because it is a variable, unlike the
    // fields in the lines above.
    form.add(Item::fixed(QStringLiteral("yukarıda yazılı yalnız [yazi_ile] ödeyeceği...."))
                 .at(0, 30, width, 5)
                 .makeBold()
                 .wordWrap());
    // This passage gets 10 mm where the lines above get 5, and so ends at 47, clear of the heading
    // at 50. A longer text needs the positions below moved down.
    form.add(
        Item::fixed(
            QStringLiteral("Bedeli ..................... ahzolunmuştur.  İşbu bono vadesinde "
                           "ödenmediği takdirde, müteakip bonolarında muacceliyet kesbedeceğini "
                           "ihtilaf vukuunda [db_senetyazdir.Mahkeme] mahkemelerinin selahiyetini "
                           "şimdiden kabul eyleri........"))
            .at(0, 37, width, 10)
            .justified());
    form.add(Item::fixed(QStringLiteral("Ödeyecek")).at(0, 50, 60, 6).makeBold().size(10));
    form.add(Item::rule(0, 56, 60));
    // Starts 2 mm under the rule and moves on 6 mm for each 5 mm line. The six lines stand at 58
    // to 88 and leave y at 94.
    double y = 58;
    for (const auto& [caption, field] :
         std::vector<std::pair<const char*, const char*>>{{"Düzenleme Tarihi", "DuzenlemeTarihi"},
                                                          {"T.C. Kimlik No", "BorcluTc"},
                                                          {"İsim", "BorcluAdi"},
                                                          {"Adres", "BorcluAdresi"},
                                                          {"Vergi Dairesi", "BorcluVergiD"},
                                                          {"Kefil", "KefilAdi"}}) {
        addNoteLine(form, y, QString::fromUtf8(caption),
                    Item::field(note, QString::fromLatin1(field)));
        y += 6;
    }
    // Replaces the provisional 120 with the real end of the form: 94 + 2 = 96. Another pair in the
    // list above adds 6 mm by itself.
    form.height = y + 2;
    return t;
}

} // namespace templates
