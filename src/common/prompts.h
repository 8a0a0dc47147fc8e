#pragma once

#include <QFlags>
#include <QString>
#include <optional>

class QPrinter;

// Every message box, input box and file or folder chooser of the program goes through the
// installed Prompts. The program installs the dialog version; tests install a scripted one.
class Prompts {
public:
    enum class Icon { None, Information, Warning, Error, Question };
    enum Button { Ok = 0x1, Cancel = 0x2, Yes = 0x4, No = 0x8 };
    Q_DECLARE_FLAGS(Buttons, Button)

    virtual ~Prompts() = default;
    // Shows a message and answers the button pressed (closing the box answers Cancel or No).
    virtual Button message(const QString& text, const QString& caption, Icon icon,
                           Buttons buttons) = 0;
    // Asks for a line of text; no value when the user cancels.
    virtual std::optional<QString> input(const QString& caption, const QString& prompt,
                                         const QString& defaultText) = 0;
    // Asks for a password: the dialog shows a dot for every typed character. Scripted prompts
    // answer it as any other input.
    virtual std::optional<QString> inputSecret(const QString& caption, const QString& prompt) {
        return input(caption, prompt, QString());
    }
    // The chosen file or folder, or empty text when the user cancels.
    virtual QString openFile(const QString& caption, const QString& folder,
                             const QString& filter) = 0;
    virtual QString saveFile(const QString& caption, const QString& folder,
                             const QString& filter) = 0;
    virtual QString chooseFolder(const QString& caption, const QString& folder) = 0;
    // The print dialog for the printer's settings, pages firstPage to lastPage offered; true
    // when the user chose to print.
    virtual bool choosePrintSettings(QPrinter& printer, int firstPage, int lastPage) = 0;
    // The page set-up dialog for the printer's paper; true when the user accepted it.
    virtual bool choosePageSetup(QPrinter& printer) = 0;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(Prompts::Buttons)

// The prompts in force: the dialog version until another one is installed.
Prompts& prompts();
// Installs prompts for the whole run (the caller keeps ownership); nullptr restores dialogs.
void installPrompts(Prompts* replacement);

// A message with one OK button.
void showMessage(const QString& text, const QString& caption,
                 Prompts::Icon icon = Prompts::Icon::Information);
// A Yes/No question; true on Yes.
bool askYesNo(const QString& text, const QString& caption,
              Prompts::Icon icon = Prompts::Icon::Question);
