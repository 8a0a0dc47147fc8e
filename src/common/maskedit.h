#pragma once

#include <QLineEdit>
#include <QString>

// Input masks of the program's boxes, in the toolkit's mask syntax. Each shows "_" in the
// positions still to be filled.
namespace masks {
// Ten digits in groups of three, three and four: "532 123 4567".
inline const QString phoneGroups = QStringLiteral("000 000 0000;_");
// An area code in brackets, three digits, a dash and four digits: "(532)123-4567".
inline const QString phoneBrackets = QStringLiteral("\\(000\\)000-0000;_");
// Two letters or digits (upper case), then digits in groups of four: 32 characters.
inline const QString iban = QStringLiteral(">NN00 0000 0000 0000 0000 0000 00;_");
// Eleven digit positions.
inline const QString identityNumber = QStringLiteral("00000000000;_");
} // namespace masks

// The digits of a text, in order; everything else is dropped.
QString digitsOnly(const QString& text);

// A box with an input mask. A box with one of the phone masks holds the ten digits of a
// number without its trunk 0: a 0 typed as the first digit is dropped, so "0505 111 22 33"
// and "505 111 22 33" give the same number.
class MaskEdit final : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}
    MaskEdit(const QString& mask, QWidget* parent) : QLineEdit(parent) { setInputMask(mask); }

    // The text with the mask's literal characters and a space for each position not
    // filled: "(532)123-4567", or "(   )   -    " when empty.
    QString maskedText() const;
    QString digits() const { return digitsOnly(text()); }
    // Fills the positions from the digits of any text, whatever characters surround them:
    // "(532) 123-45 67" gives "532 123 4567" in a phoneGroups box, and so does
    // "0532 123 45 67".
    void setDigits(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool isPhone() const;
    bool atFirstDigit() const;
};
