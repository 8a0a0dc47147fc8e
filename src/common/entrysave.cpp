#include "common/entrysave.h"

#include "common/errorreport.h"

#include <QDialog>
#include <QPushButton>
#include <QShortcut>

namespace entrysave {

void bindButtons(QDialog* form, QPushButton* saveNew, QPushButton* saveClose, QPushButton* cancel,
                 std::function<void(bool closeAfter)> save) {
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), form);
    QObject::connect(f10, &QShortcut::activated, form, [saveNew] {
        if (saveNew->isEnabled())
            saveNew->click();
    });
    connectCommand(saveNew, &QPushButton::clicked, form, [save] { save(false); });
    connectCommand(saveClose, &QPushButton::clicked, form, [save] { save(true); });
    QObject::connect(cancel, &QPushButton::clicked, form, &QDialog::reject);
}

QString correctedLineGoneText() {
    return QStringLiteral("Düzeltilecek kayıt bulunamadı; başka bir ekranda silinmiş olabilir.");
}

} // namespace entrysave
