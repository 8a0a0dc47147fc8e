#include "reports/sliptemplates.h"

#include "reports/templates.h"

namespace sliptemplates {

using report::Item;

namespace {

// A caption with the variable that fills it, which must be one of the names in
// generalreport::variables. The flag picks the currency format; a count prints without one.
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
    // A value box begins 56 right of its caption and is 36 wide, so the left column ends at 92 and
    // the right one, starting at 98, at 190.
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
    // The longer column decides where the next section starts. With y at 2 and three figures a
    // side, the rows stand at 11, 17.5 and 24, the column ends at 30.5 and the answer is 36.5.
    return std::max(column(left, 0), column(right, 98)) + 6;
}

} // namespace

// The general report has no data rows: all its figures are variables in the summary band, in four
// sections of two columns.
report::Template frx_genelrapor(const QString& logoPath) {
    report::Template t(report::PageFormat::a4());
    templates::addCommonLayout(t, QStringLiteral("Genel Rapor"), logoPath);
    // The height is fixed, so the sections must fit into it. They start at 2, 36.5, 71 and 105.5,
    // and the last, with four rows a side, ends at 146.5; a further section or more rows must stay
    // below 200.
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
    // The answer is dropped because no section follows. The money flag changes within each column
    // here: three totals in currency, then a plain count.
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
