#pragma once

#include <QChar>
#include <QObject>
#include <QString>

// The Turkish upper-case rule for one typed character: a-z become A-Z except that i
// becomes İ, and ı, ç, ğ, ö, ş, ü become I, Ç, Ğ, Ö, Ş, Ü; anything else stays.
QChar turkishUpperKey(QChar typed);
// The same rule over a whole text.
QString turkishUpper(const QString& text);

// Applies a character rule to every key typed into the widgets it is installed on.
// Pasted text is not filtered.
class KeyFilter : public QObject {
public:
    using Rule = QChar (*)(QChar);
    KeyFilter(Rule rule, QObject* parent) : QObject(parent), rule_(rule) {}
    // Installs a Turkish upper-case filter on the widget; the widget owns it.
    static KeyFilter* turkishUpperCase(QObject* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Rule rule_;
};
