#pragma once

#include "common/prompts.h"

#include <QList>
#include <QString>
#include <deque>
#include <optional>

// Prompts for tests: records every prompt and answers from a queue of expected answers.
// A prompt that finds the queue empty fails the running test.
class ScriptedPrompts final : public Prompts {
public:
    struct Shown {
        // "message", "input", "openFile", "saveFile", "folder", "print", "pageSetup"
        QString kind;
        QString text; // for a file or folder chooser: the folder or file name it offers
        QString caption;
        Icon icon = Icon::None;
        Buttons buttons;
    };

    ScriptedPrompts() { installPrompts(this); }
    ~ScriptedPrompts() override { installPrompts(nullptr); }

    // Queues the answer of the next prompt.
    void answer(Button button) { answers_.push_back({button, false, QString()}); }
    void answerText(const std::optional<QString>& text) {
        answers_.push_back({std::nullopt, text.has_value(), text.value_or(QString())});
    }
    void answerFile(const QString& path) { answers_.push_back({std::nullopt, true, path}); }

    const QList<Shown>& shown() const { return shown_; }
    const Shown& last() const { return shown_.last(); }
    bool allAnswersUsed() const { return answers_.empty(); }
    void clear() {
        shown_.clear();
        answers_.clear();
    }

    Button message(const QString& text, const QString& caption, Icon icon,
                   Buttons buttons) override;
    std::optional<QString> input(const QString& caption, const QString& prompt,
                                 const QString& defaultText) override;
    QString openFile(const QString& caption, const QString& folder, const QString& filter) override;
    QString saveFile(const QString& caption, const QString& folder, const QString& filter) override;
    QString chooseFolder(const QString& caption, const QString& folder) override;
    // Answered by answer(Ok) (go on) or answer(Cancel).
    bool choosePrintSettings(QPrinter& printer, int firstPage, int lastPage) override;
    bool choosePageSetup(QPrinter& printer) override;

private:
    // A button for a message box or a dialog; a text for an input box or a chooser, none for
    // one that is cancelled. A prompt that finds no answer gets one with neither.
    struct Answer {
        std::optional<Button> button;
        bool hasText = false;
        QString text;
    };
    Answer nextAnswer(const Shown& shown);
    QString nextPath(const QString& kind, const QString& caption, const QString& offered);

    QList<Shown> shown_;
    std::deque<Answer> answers_;
};
