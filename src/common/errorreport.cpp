#include "common/errorreport.h"

#include "common/prompts.h"
#include "common/trail.h"
#include "data/database.h"
#include "data/enginefailures.h"

#include <QWidget>

namespace {

// Every command starts and ends with the connection in autocommit: a transaction that a
// failure left open would swallow every later command and never be saved.
void closeUnfinishedTransaction() {
    if (hasSharedConnection() && db().rollBackUnfinishedTransaction())
        throw DatabaseError(QStringLiteral("Yarım kalan bir işlem geri alındı; son işlemi "
                                           "lütfen tekrar yapınız."));
}

} // namespace

void reportError(const QString& text) {
    prompts().message(text, QStringLiteral("Tellavo"), Prompts::Icon::Error, Prompts::Ok);
}

void runCommand(const std::function<void()>& command) {
    try {
        closeUnfinishedTransaction();
        command();
        closeUnfinishedTransaction();
    } catch (const DatabaseError& error) {
        reportError(enginefailures::userText(error));
    } catch (const std::exception& error) {
        reportError(QString::fromUtf8(error.what()));
    }
}

QString commandNameOf(const QObject* sender) {
    // A button's or a menu entry's caption names the command; a box's text is what was typed.
    const bool captioned =
        sender && (sender->inherits("QAbstractButton") || sender->inherits("QAction"));
    QString text = captioned ? sender->property("text").toString() : QString();
    text.remove(u'&');
    const auto* widget = qobject_cast<const QWidget*>(sender);
    const QString title = widget && widget->window() ? widget->window()->windowTitle() : QString();
    if (title.isEmpty() || title == text)
        return text;
    return text.isEmpty() ? title : title + QStringLiteral(": ") + text;
}

void runNamedCommand(const QString& name, const std::function<void()>& command) {
    const trail::CommandScope scope(name);
    runCommand(command);
}
