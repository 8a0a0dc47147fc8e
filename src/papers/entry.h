#pragma once

#include "papers/register.h"

#include <QDialog>
#include <array>
#include <functional>
#include <optional>

class EntryStatusBar;
class QBoxLayout;
class QPushButton;
class QRadioButton;

namespace papers {

// The controls of the screen's own form that the shared behaviour works through.
struct EntryControls {
    QBoxLayout* layout; // the status bar goes at its end
    QPushButton* save;
    QPushButton* cancel;
    QRadioButton* received;
    QRadioButton* given;
};

// What the cheque and the note entry share: an entry form's status bar and keys (Enter,
// arrows, F5 saves, Escape closes), the choice of the kind with the kind's defaults, the
// refusal of a paper that breaks a rule, the key of the paper being corrected, and the report
// of every save to the book that opened the screen.
class Entry : public QDialog {
    Q_OBJECT
public:
    // Called after every saved paper (the book rebuilds its list).
    void setOnSaved(std::function<void()> onSaved) { onSaved_ = std::move(onSaved); }
    // "Kaydet": checks the boxes and writes by the mode.
    virtual void save() = 0;

protected:
    Entry();
    ~Entry() override;
    // Wires the shared behaviour to the screen's controls; called right after the form is set
    // up, so that the screen takes its fixed size with the status bar.
    void setUp(const EntryControls& controls);

    Kind kind() const;
    // Chooses a kind and applies its defaults.
    void chooseKind(Kind kind);
    // The kind's defaults, applied whenever a kind is chosen.
    virtual void applyKindDefaults(Kind kind) = 0;
    // Enables the controls of the mode; called each time the screen opens.
    virtual void prepare() {}
    // Called when the screen closes, however it closes.
    virtual void closing() {}

    // Shows the screen modally to correct the paper of that key, or with none for new papers;
    // true when at least one paper was saved.
    bool open(std::optional<qint64> corrected);
    std::optional<qint64> corrected() const { return corrected_; }
    // Shows the rule the paper breaks and puts the focus on its box (in the order of
    // papers::Field); true when it breaks one.
    bool refused(const std::optional<Problem>& problem, const std::array<QWidget*, 4>& boxes);
    // Tells the book of a saved paper.
    void reportSaved();
    // The company's name, read under the default error report.
    static QString company();

    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    EntryControls controls_{};
    EntryStatusBar* statusBar_ = nullptr;
    std::optional<qint64> corrected_;
    std::function<void()> onSaved_;
    bool saved_ = false;
};

} // namespace papers
