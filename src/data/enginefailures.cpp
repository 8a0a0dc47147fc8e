#include "data/enginefailures.h"

#include <sqlite3.h>

namespace enginefailures {

namespace {

QString explanation(Kind kind) {
    switch (kind) {
    case Kind::NumberTooLarge:
        return QStringLiteral("Sayı çok büyük: bir tutar, miktar ya da toplam hesaplanamadı ve "
                              "işlem kaydedilmedi.\rGirdiğiniz tutarları ve miktarları "
                              "denetleyip daha küçük değerlerle tekrar deneyin.");
    case Kind::DiskFull:
        return QStringLiteral("Diskte yer kalmadı: işlem kaydedilmedi ve geri alındı.\rDiskte yer "
                              "açın (gereksiz dosyaları silin ya da taşıyın) ve işlemi tekrar "
                              "yapın.");
    case Kind::HeldByAnother:
        return QStringLiteral("Veritabanı (Veri.mdb) şu anda başka bir program tarafından "
                              "kullanılıyor: işlem kaydedilmedi.\rDosyayı açık tutan programı "
                              "(başka bir Tellavo, Sakrotu ya da bir yedekleme programı) kapatın "
                              "ve işlemi tekrar yapın.");
    case Kind::ReadOnly:
        return QStringLiteral("Veritabanına (Veri.mdb) yazılamıyor: dosya ya da klasörü yalnızca "
                              "okunabilir.\rDosyanın ve klasörünün yazma iznini denetleyin ve "
                              "işlemi tekrar yapın.");
    case Kind::DiskError:
        return QStringLiteral("Veritabanı diske yazılırken ya da okunurken bir disk hatası oldu: "
                              "işlem kaydedilmedi.\rDiskin takılı ve sağlam olduğunu denetleyin "
                              "ve işlemi tekrar yapın.");
    case Kind::Damaged:
    case Kind::NotADatabase:
        return QStringLiteral("Veritabanı dosyası (Veri.mdb) bozuk.\rProgramı kapatın ve Sakrotu "
                              "ile son sağlam yedeği geri yükleyin.");
    case Kind::OutOfMemory:
        return QStringLiteral("Bellek yetmedi: işlem kaydedilmedi.\rAçık olan diğer programları "
                              "kapatın ve işlemi tekrar yapın.");
    case Kind::CannotOpen:
    case Kind::Other:
        break;
    }
    return {};
}

} // namespace

Kind kindOf(int engineCode, const QString& engineText) {
    if (engineCode == 0)
        return Kind::Other;
    switch (engineCode & 0xff) {
    case SQLITE_FULL:
        return Kind::DiskFull;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Kind::HeldByAnother;
    case SQLITE_TOOBIG:
        return Kind::NumberTooLarge;
    case SQLITE_ERROR:
        // The engine reports an overflowing sum as a plain error: only its text tells it.
        return engineText.contains(QStringLiteral("integer overflow"), Qt::CaseInsensitive)
                   ? Kind::NumberTooLarge
                   : Kind::Other;
    case SQLITE_READONLY:
        return Kind::ReadOnly;
    case SQLITE_IOERR:
        return Kind::DiskError;
    case SQLITE_CORRUPT:
        return Kind::Damaged;
    case SQLITE_NOTADB:
        return Kind::NotADatabase;
    case SQLITE_CANTOPEN:
        return Kind::CannotOpen;
    case SQLITE_NOMEM:
        return Kind::OutOfMemory;
    default:
        return Kind::Other;
    }
}

QString userText(int engineCode, const QString& engineText) {
    const QString what = explanation(kindOf(engineCode, engineText));
    if (what.isEmpty())
        return engineText;
    return engineText.isEmpty() ? what : what + QLatin1Char('\r') + engineText;
}

QString userText(const DatabaseError& error) {
    return userText(error.engineCode(), error.text());
}

bool isMissingTable(const DatabaseError& error) {
    // The file's words and the server's.
    const QString text = error.text();
    return text.contains(QLatin1String("no such table"), Qt::CaseInsensitive) ||
           (text.startsWith(QLatin1String("relation \"")) &&
            text.endsWith(QLatin1String("\" does not exist")));
}

} // namespace enginefailures
