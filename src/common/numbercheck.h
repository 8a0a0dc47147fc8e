#pragma once

#include <QString>
#include <initializer_list>
#include <optional>

class DecimalEdit;
class QLineEdit;

// The check a screen makes before it writes anything: every money and number box it reads
// must hold a number. The first box that does not gets one message naming its caption and
// the text it holds, and the focus; the answer is then false and nothing may be written.
bool numberBoxesRead(std::initializer_list<DecimalEdit*> boxes);

// A quantity typed as text ("1", "2,5", "1.250,5"): a comma before the decimals, dots only
// between whole groups of three. No value for any other text, an empty one included.
std::optional<double> quantityFromText(const QString& text);
// The same check for a quantity box that holds plain text: false, with the message and the
// focus, when its text is not a quantity.
bool quantityBoxRead(QLineEdit* box);
