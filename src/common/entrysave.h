#pragma once

#include <QString>
#include <functional>

class QDialog;
class QPushButton;

// The save buttons of an entry form that saves a line and either stays open for the next one
// or closes: "F10-Kaydet-Yeni" (also F10, while it is enabled: a correction disables it),
// "F5-Kaydet-Kapat" and "Vazgeç", which closes without saving. Both saves run through the
// command runner.
namespace entrysave {

void bindButtons(QDialog* form, QPushButton* saveNew, QPushButton* saveClose, QPushButton* cancel,
                 std::function<void(bool closeAfter)> save);

// What an entry says when the line it was opened to correct is no longer stored.
QString correctedLineGoneText();

} // namespace entrysave
