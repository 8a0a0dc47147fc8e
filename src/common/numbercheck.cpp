#include "common/numbercheck.h"

#include "common/moneyedit.h"
#include "common/prompts.h"

#include <QLabel>

namespace {

// The caption the user sees beside the box: the label whose buddy it is.
QString captionOf(const DecimalEdit* box) {
    for (const QLabel* label : box->window()->findChildren<QLabel*>()) {
        if (label->buddy() == box)
            return label->text().remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed();
    }
    return box->accessibleName();
}

QString unreadableText(const DecimalEdit* box) {
    const QString where =
        QStringLiteral("\"%1\" kutusuna yazılan \"%2\"").arg(captionOf(box), box->text().trimmed());
    if (qobject_cast<const MoneyEdit*>(box))
        return where + QStringLiteral(" bir tutar olarak okunamadı. Kuruşu virgülle ayırınız; "
                                      "nokta yalnızca binlikleri ayırır (örnek: 1.234,56).");
    return where + QStringLiteral(" bir sayı olarak okunamadı. Ondalıkları virgülle ayırınız "
                                  "(örnek: 12,5).");
}

} // namespace

bool numberBoxesRead(std::initializer_list<DecimalEdit*> boxes) {
    for (DecimalEdit* box : boxes) {
        if (box->reads())
            continue;
        showMessage(unreadableText(box), QStringLiteral("Uyarı"), Prompts::Icon::Error);
        box->setFocus();
        return false;
    }
    return true;
}
