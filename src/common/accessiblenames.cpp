#include "common/accessiblenames.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

class CaptionedComboBox final : public QAccessibleWidget {
public:
    explicit CaptionedComboBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {
        addControllingSignal(QStringLiteral("currentIndexChanged(int)"));
    }

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name: {
            if (!box()->accessibleName().isEmpty())
                return box()->accessibleName();
            const QString caption = captionOf(box());
            return caption.isEmpty() ? box()->currentText() : caption;
        }
        case QAccessible::Value:
            return box()->currentText();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = box()->isEditable();
        s.expandable = true;
        s.expanded = box()->view() && box()->view()->isVisible();
        return s;
    }

    QStringList actionNames() const override {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        if (action == showMenuAction() || action == pressAction())
            box()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* comboBoxByCaption(const QString& className, QObject* object) {
    if (className != QLatin1String("QComboBox") || !object || !object->isWidgetType())
        return nullptr;
    auto* box = qobject_cast<QComboBox*>(object);
    return box ? new CaptionedComboBox(box) : nullptr;
}

} // namespace

QString captionOf(const QWidget* control) {
    const QWidget* window = control->window();
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (label->buddy() != control)
            continue;
        QString caption = label->text();
        caption.remove(QLatin1Char('&'));
        caption = caption.trimmed();
        if (caption.endsWith(QLatin1Char(':')))
            caption.chop(1);
        return caption.trimmed();
    }
    return {};
}

void nameComboBoxesByCaption() {
    static const bool installed = [] {
        QAccessible::installFactory(&comboBoxByCaption);
        return true;
    }();
    Q_UNUSED(installed);
}
