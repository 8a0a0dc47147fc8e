#include "common/prompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>

namespace {

QMessageBox::Icon toBoxIcon(Prompts::Icon icon) {
    switch (icon) {
    case Prompts::Icon::Information:
        return QMessageBox::Information;
    case Prompts::Icon::Warning:
        return QMessageBox::Warning;
    case Prompts::Icon::Error:
        return QMessageBox::Critical;
    case Prompts::Icon::Question:
        return QMessageBox::Question;
    case Prompts::Icon::None:
        break;
    }
    // Icon::None breaks out of the switch to here. With no default case, a compiler can warn when
    // a new Icon value is left out.
    return QMessageBox::NoIcon;
}

class DialogPrompts final : public Prompts {
public:
    Button message(const QString& text, const QString& caption, Icon icon,
                   Buttons buttons) override {
        QMessageBox box(toBoxIcon(icon), caption, text, QMessageBox::NoButton,
                        QApplication::activeWindow());
        const std::pair<Button, QMessageBox::StandardButton> map[] = {
            {Yes, QMessageBox::Yes},
            {No, QMessageBox::No},
            {Ok, QMessageBox::Ok},
            {Cancel, QMessageBox::Cancel}};
        for (const auto& [ours, theirs] : map) {
            if (buttons.testFlag(ours))
                box.addButton(theirs);
        }
        const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
        for (const auto& [ours, theirs] : map) {
            if (pressed == theirs)
                return ours;
        }
        return buttons.testFlag(No) ? No : Cancel;
    }

    std::optional<QString> input(const QString& caption, const QString& prompt,
                                 const QString& defaultText) override {
        bool ok = false;
        const QString text = QInputDialog::getText(QApplication::activeWindow(), caption, prompt,
                                                   QLineEdit::Normal, defaultText, &ok);
        // The flag decides, not the text: an empty line that was accepted must stay distinct from
        // a cancelled box.
        if (!ok)
            return std::nullopt;
        return text;
    }

    std::optional<QString> inputSecret(const QString& caption, const QString& prompt) override {
        bool ok = false;
        const QString text = QInputDialog::getText(QApplication::activeWindow(), caption, prompt,
                                                   QLineEdit::Password, QString(), &ok);
        if (!ok)
            return std::nullopt;
        return text;
    }

    QString openFile(const QString& caption, const QString& folder,
                     const QString& filter) override {
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, folder, filter);
    }

    QString saveFile(const QString& caption, const QString& folder,
                     const QString& filter) override {
        return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, folder, filter);
    }

    QString chooseFolder(const QString& caption, const QString& folder) override {
        return QFileDialog::getExistingDirectory(QApplication::activeWindow(), caption, folder);
    }

    bool choosePrintSettings(QPrinter& printer, int firstPage, int lastPage) override {
        QPrintDialog dialog(&printer, QApplication::activeWindow());
        // Besides limiting the pages, setMinMax turns on the page range choice in the dialog.
        dialog.setMinMax(firstPage, lastPage);
        return dialog.exec() == QDialog::Accepted;
    }

    bool choosePageSetup(QPrinter& printer) override {
        QPageSetupDialog dialog(&printer, QApplication::activeWindow());
        return dialog.exec() == QDialog::Accepted;
    }
};

DialogPrompts dialogPrompts;
// Not owned and never deleted here, so a replacement must stay alive until another one, or
// nullptr, is installed.
Prompts* installed = &dialogPrompts;

} // namespace

Prompts& prompts() {
    return *installed;
}

void installPrompts(Prompts* replacement) {
    installed = replacement ? replacement : &dialogPrompts;
}

void showMessage(const QString& text, const QString& caption, Prompts::Icon icon) {
    prompts().message(text, caption, icon, Prompts::Ok);
}

bool askYesNo(const QString& text, const QString& caption, Prompts::Icon icon) {
    return prompts().message(text, caption, icon, Prompts::Yes | Prompts::No) == Prompts::Yes;
}
