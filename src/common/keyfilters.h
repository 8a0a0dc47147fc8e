#pragma once

#include <QChar>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

// The Turkish upper-case rule for one typed character: a-z become A-Z except that i
// becomes İ, and ı, ç, ğ, ö, ş, ü become I, Ç, Ğ, Ö, Ş, Ü; anything else stays.
QChar turkishUpperKey(QChar typed);
// The same rule over a whole text.
QString turkishUpper(const QString& text);

// The e-mail rule for one typed character: the Turkish letters ç, ğ, ı, İ, ö, ş, ü become
// c, g, i, i, o, s, u, so that an address holds only plain Latin letters; anything else
// stays. An e-mail box shows lower case, so a-z need no change here.
QChar emailKey(QChar typed);

// Applies a character rule to every key typed into the widgets it is installed on, also
// when the widget is the line edit of an editable combo box or has a completer's list open.
// Pasted text is not filtered.
class KeyFilter : public QObject {
public:
    using Rule = QChar (*)(QChar);
    KeyFilter(Rule rule, QObject* parent) : QObject(parent), rule_(rule) {}
    // Installs a Turkish upper-case filter on the widget; the widget owns it.
    static KeyFilter* turkishUpperCase(QObject* widget);
    // Installs the e-mail filter on the widget; a line edit also turns into a lower-case
    // box, which lowers every letter it receives, pasted text included.
    static KeyFilter* email(QObject* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Rule rule_;
    QList<QPointer<QObject>> watchedLists_;

    void watch(QObject* widget);
    void watchCompleterOf(QObject* watched);
};
