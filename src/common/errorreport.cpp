#include "common/errorreport.h"

#include "common/prompts.h"
#include "common/trail.h"
#include "data/database.h"
#include "data/enginefailures.h"

#include <QRandomGenerator>
#include <QThread>
#include <QWidget>
#include <variant>
#include <vector>

namespace {

// How often a command that another till's command ran into is tried in all.
constexpr int commandAttempts = 5;

// The prompts of one command across its attempts: the first attempt asks the user and
// keeps every answer; a later attempt gets the same answers in the same order without a
// box being shown again, and only a question the earlier attempts never reached is asked.
class RememberedPrompts final : public Prompts {
public:
    explicit RememberedPrompts(Prompts& user) : user_(user) {}
    void startAgain() { next_ = 0; }

    Button message(const QString& text, const QString& caption, Icon icon,
                   Buttons buttons) override {
        return answer<Button>([&] { return user_.message(text, caption, icon, buttons); });
    }
    std::optional<QString> input(const QString& caption, const QString& prompt,
                                 const QString& defaultText) override {
        return answer<std::optional<QString>>(
            [&] { return user_.input(caption, prompt, defaultText); });
    }
    // A password is asked for unseen on a first attempt too.
    std::optional<QString> inputSecret(const QString& caption, const QString& prompt) override {
        return answer<std::optional<QString>>([&] { return user_.inputSecret(caption, prompt); });
    }
    QString openFile(const QString& caption, const QString& folder,
                     const QString& filter) override {
        return answer<QString>([&] { return user_.openFile(caption, folder, filter); });
    }
    QString saveFile(const QString& caption, const QString& folder,
                     const QString& filter) override {
        return answer<QString>([&] { return user_.saveFile(caption, folder, filter); });
    }
    QString chooseFolder(const QString& caption, const QString& folder) override {
        return answer<QString>([&] { return user_.chooseFolder(caption, folder); });
    }
    // A printer's settings live in the printer the command makes anew: printing comes after
    // the commit, so a command tried again has never reached these.
    bool choosePrintSettings(QPrinter& printer, int firstPage, int lastPage) override {
        return user_.choosePrintSettings(printer, firstPage, lastPage);
    }
    bool choosePageSetup(QPrinter& printer) override { return user_.choosePageSetup(printer); }

private:
    using Answer = std::variant<Button, std::optional<QString>, QString>;

    template <typename T, typename Ask> T answer(Ask ask) {
        if (next_ < answers_.size()) {
            if (const T* kept = std::get_if<T>(&answers_[next_])) {
                ++next_;
                return *kept;
            }
            // The command asked something else this time: the later answers no longer apply.
            answers_.resize(next_);
        }
        T given = ask();
        answers_.emplace_back(given);
        ++next_;
        return given;
    }

    Prompts& user_;
    std::vector<Answer> answers_;
    size_t next_ = 0;
};

// Installs remembered prompts for the length of a command and puts the earlier ones back.
class RememberedPromptsScope {
public:
    RememberedPromptsScope() : earlier_(::prompts()), remembered_(earlier_) {
        installPrompts(&remembered_);
    }
    ~RememberedPromptsScope() { installPrompts(&earlier_); }
    RememberedPromptsScope(const RememberedPromptsScope&) = delete;
    RememberedPromptsScope& operator=(const RememberedPromptsScope&) = delete;
    RememberedPrompts& remembered() { return remembered_; }

private:
    Prompts& earlier_;
    RememberedPrompts remembered_;
};

int commandDepth = 0;

struct CommandDepthScope {
    CommandDepthScope() { ++commandDepth; }
    ~CommandDepthScope() { --commandDepth; }
    CommandDepthScope(const CommandDepthScope&) = delete;
    CommandDepthScope& operator=(const CommandDepthScope&) = delete;
};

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

namespace {

// Runs the command again when the server gave it up only because another till's command
// ran into it, while it has committed nothing yet: its transaction was rolled back whole, so
// running it again lands it once. Its questions are not asked again. The failure is
// reported when the attempts run out. A command run from inside another runs once: the
// outer one is tried again as a whole.
void runAttempts(const std::function<void()>& command) {
    RememberedPromptsScope remembered;
    for (int attempt = 1;; ++attempt) {
        const qint64 committed = hasSharedConnection() ? db().commitCount() : 0;
        try {
            closeUnfinishedTransaction();
            command();
            closeUnfinishedTransaction();
            return;
        } catch (const DatabaseError& error) {
            const bool untouched =
                hasSharedConnection() && db().commitCount() == committed && db().inAutocommit();
            if (!error.isRetryable() || !untouched || attempt == commandAttempts)
                throw;
        }
        // A short wait of random length, longer after each attempt, so that the two
        // commands that ran into each other do not meet again at once.
        QThread::msleep(
            static_cast<unsigned long>(QRandomGenerator::global()->bounded(5, 20) * attempt));
        remembered.remembered().startAgain();
    }
}

} // namespace

void runCommand(const std::function<void()>& command) {
    const CommandDepthScope depth;
    try {
        if (commandDepth > 1) {
            closeUnfinishedTransaction();
            command();
            closeUnfinishedTransaction();
        } else {
            runAttempts(command);
        }
    } catch (const DatabaseError& error) {
        if (error.isRetryable())
            reportError(QStringLiteral("Bu işlem, başka bir kasada aynı anda yapılan işlemlerle "
                                       "%1 kez çakıştı ve kaydedilmedi. Lütfen işlemi tekrar "
                                       "yapınız.\r%2")
                            .arg(commandAttempts)
                            .arg(error.text()));
        else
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
