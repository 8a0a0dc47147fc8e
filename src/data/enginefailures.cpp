#include "data/enginefailures.h"

#include <sqlite3.h>

namespace enginefailures {

namespace {

// The engine reports an overflowing sum as a plain error: only its text tells it apart.
bool isOverflow(int primaryCode, const QString& engineText) {
    return primaryCode == SQLITE_ERROR &&
           engineText.contains(QStringLiteral("integer overflow"), Qt::CaseInsensitive);
}

QString explanation(int engineCode, const QString& engineText) {
    const int primary = engineCode & 0xff;
    if (isOverflow(primary, engineText) || primary == SQLITE_TOOBIG)
        return QStringLiteral("Sayı çok büyük: bir tutar, miktar ya da toplam hesaplanamadı ve "
                              "işlem kaydedilmedi.\rGirdiğiniz tutarları ve miktarları "
                              "denetleyip daha küçük değerlerle tekrar deneyin.");
    switch (primary) {
    case SQLITE_FULL:
        return QStringLiteral("Diskte yer kalmadı: işlem kaydedilmedi ve geri alındı.\rDiskte yer "
                              "açın (gereksiz dosyaları silin ya da taşıyın) ve işlemi tekrar "
                              "yapın.");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("Veritabanı (Veri.mdb) şu anda başka bir program tarafından "
                              "kullanılıyor: işlem kaydedilmedi.\rDosyayı açık tutan programı "
                              "(başka bir Tellavo, Sakrotu ya da bir yedekleme programı) kapatın "
                              "ve işlemi tekrar yapın.");
    case SQLITE_READONLY:
        return QStringLiteral("Veritabanına (Veri.mdb) yazılamıyor: dosya ya da klasörü yalnızca "
                              "okunabilir.\rDosyanın ve klasörünün yazma iznini denetleyin ve "
                              "işlemi tekrar yapın.");
    case SQLITE_IOERR:
        return QStringLiteral("Veritabanı diske yazılırken ya da okunurken bir disk hatası oldu: "
                              "işlem kaydedilmedi.\rDiskin takılı ve sağlam olduğunu denetleyin "
                              "ve işlemi tekrar yapın.");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("Veritabanı dosyası (Veri.mdb) bozuk.\rProgramı kapatın ve Sakrotu "
                              "ile son sağlam yedeği geri yükleyin.");
    case SQLITE_NOMEM:
        return QStringLiteral("Bellek yetmedi: işlem kaydedilmedi.\rAçık olan diğer programları "
                              "kapatın ve işlemi tekrar yapın.");
    default:
        return {};
    }
}

} // namespace

QString userText(int engineCode, const QString& engineText) {
    const QString what = engineCode == 0 ? QString() : explanation(engineCode, engineText);
    if (what.isEmpty())
        return engineText;
    return engineText.isEmpty() ? what : what + QLatin1Char('\r') + engineText;
}

QString userText(const DatabaseError& error) {
    return userText(error.engineCode(), error.text());
}

} // namespace enginefailures
