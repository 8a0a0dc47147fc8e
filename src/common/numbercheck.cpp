/*
 * Checks that boxes hold readable numbers and, at the first one that does not, shows a message and
 * moves the focus there. Money and number boxes judge their own text through reads(), plain boxes
 * go through quantityFromText, and both paths end in the same refusal.
 */
#include "common/numbercheck.h"

#include "common/moneyedit.h"
#include "common/prompts.h"

#include <QLabel>
#include <QRegularExpression>

namespace {

// The caption the user sees beside the box: the label whose buddy it is.
QString captionOf(const QLineEdit* box) {
    for (const QLabel* label : box->window()->findChildren<QLabel*>()) {
        if (label->buddy() == box)
            return label->text().remove(QLatin1Char('&')).remove(QLatin1Char(':')).trimmed();
    }
    // Reached when no label in the window has the box as its buddy.
    return box->accessibleName();
}

QString unreadableText(const QLineEdit* box) {
    const QString where =
        QStringLiteral("\"%1\" kutusuna yazılan \"%2\"").arg(captionOf(box), box->text().trimmed());
    if (qobject_cast<const MoneyEdit*>(box))
        return where + QStringLiteral(" bir tutar olarak okunamadı. Kuruşu virgülle ayırınız; "
                                      "nokta yalnızca binlikleri ayırır (örnek: 1.234,56).");
    return where + QStringLiteral(" bir sayı olarak okunamadı. Ondalıkları virgülle ayırınız "
                                  "(örnek: 12,5).");
}

bool refuse(QLineEdit* box) {
    showMessage(unreadableText(box), QStringLiteral("Uyarı"), Prompts::Icon::Error);
    box->setFocus();
    return false;
}

} // namespace

bool numberBoxesRead(std::initializer_list<DecimalEdit*> boxes) {
    for (DecimalEdit* box : boxes) {
        if (!box->reads())
            return refuse(box);
    }
    return true;
}

std::optional<double> quantityFromText(const QString& text) {
    // The first alternative needs at least one dot group, the second takes undotted digits, so
    // "1250" passes and "12.50" fails.
    static const QRegularExpression shape(QStringLiteral(R"(^[+-]?([0-9]{1,3}(\.[0-9]{3})+|[0-9]+)(,[0-9]+)?$)"));
    const QString trimmed = text.trimmed();
    if (!shape.match(trimmed).hasMatch())
        return std::nullopt;
    return QString(trimmed).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
}

bool quantityBoxRead(QLineEdit* box) {
    return quantityFromText(box->text()) ? true : refuse(box);
}
