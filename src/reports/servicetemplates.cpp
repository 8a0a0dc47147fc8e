#include "reports/servicetemplates.h"

#include "reports/templates.h"

namespace templates {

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

} // namespace templates
