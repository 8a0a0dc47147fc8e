#include "common/confirmations.h"

#include "common/prompts.h"

#include <QString>

namespace {

// Only a-z change: the answer is compared letter by letter with a plain Latin text, so
// Turkish letters must not turn into I or İ here.
QString plainUpper(QString text) {
    for (QChar& c : text) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(static_cast<char16_t>(c.unicode() - u'a' + u'A'));
    }
    return text;
}

void notice(const QString& text) {
    showMessage(text, QStringLiteral("Tellavo"), Prompts::Icon::None);
}

} // namespace

bool confirmSingleDelete() {
    return askYesNo(QStringLiteral("Bu Kaydı Silmek İstediğinize Emin misiniz ?"),
                    QStringLiteral("Silme Onay İşlemi"));
}

bool confirmBulkDelete() {
    notice(QStringLiteral("Silme işlemini bilerek yaptığınızı onaylamam için az sonraki soruya "
                          "doğru cevap vermeniz gerekmektedir."));
    const QString answer = prompts()
                               .input(QStringLiteral("Onay Sorusu"),
                                      QStringLiteral("Türkiye'nin başkenti hangi ilimizdir ?"),
                                      QString())
                               .value_or(QString());
    if (plainUpper(answer) == QLatin1String("ANKARA"))
        return true;
    notice(QStringLiteral("Yanlış cevap. Silme işlemi iptal edildi"));
    return false;
}
