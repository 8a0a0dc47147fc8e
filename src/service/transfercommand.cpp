#include "service/transfercommand.h"

#include "common/prompts.h"
#include "data/schema.h"
#include "platform/configuration.h"
#include "service/transfer.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>

namespace transfercommand {

namespace {

const QString fileName = QStringLiteral("Veri.mdb");

bool onServer() {
    return db().handle() == nullptr;
}

QString configuredServer() {
    const auto configuration = Configuration::load(QDir::currentPath());
    return configuration ? configuration->databaseServer() : QString();
}

// On a server, Parola is the login password (or empty, for the user's password file): the
// file's own password is asked for. No answer or an empty one leaves the command.
std::optional<QString> askFilePassword(const QString& caption, const QString& prompt) {
    const std::optional<QString> password = prompts().inputSecret(caption, prompt);
    if (!password || password->isEmpty())
        return std::nullopt;
    return password;
}

// A window with a bar that follows the copy; it shows up only for a copy that takes a while.
class CopyProgress {
public:
    CopyProgress(QWidget* parent, const QString& caption)
        : dialog_(QStringLiteral("Kayıtlar aktarılıyor..."), QString(), 0, 100, parent) {
        dialog_.setWindowTitle(caption);
        dialog_.setObjectName(QStringLiteral("aktarimIlerleme"));
        dialog_.setCancelButton(nullptr);
        dialog_.setWindowModality(Qt::WindowModal);
        dialog_.setMinimumDuration(500);
        dialog_.setAutoClose(false);
        dialog_.setValue(0);
    }
    transfer::Progress callback() {
        return [this](qint64 copied, qint64 total) {
            const int percent = total > 0 ? static_cast<int>(copied * 100 / total) : 100;
            dialog_.setLabelText(
                QStringLiteral("Kayıtlar aktarılıyor: %1 / %2").arg(copied).arg(total));
            dialog_.setValue(percent);
        };
    }

private:
    QProgressDialog dialog_;
};

void reportDone(const transfer::Summary& summary, const QString& caption, const QString& next) {
    showMessage(QStringLiteral("Aktarım tamamlandı: %1 tablo, %2 kayıt. Kayıt sayıları ve tutar "
                               "toplamları iki tarafta aynı.\n%3")
                    .arg(summary.tables)
                    .arg(summary.rows)
                    .arg(next),
                caption);
}

// Runs the copy; a refusal, a difference or a database that cannot be opened is shown under
// the command's caption.
template <typename Copy> void runCopy(QWidget* parent, const QString& caption, Copy copy) {
    try {
        CopyProgress progress(parent, caption);
        copy(progress.callback());
    } catch (const transfer::TransferError& error) {
        showMessage(error.text(), caption, Prompts::Icon::Warning);
    } catch (const DatabaseError& error) {
        // A file that refuses the password, a server that cannot be reached.
        showMessage(error.text(), caption, Prompts::Icon::Warning);
    }
}

} // namespace

void moveOntoServer(QWidget* parent) {
    const QString caption = QStringLiteral("Sunucuya Aktar");
    if (onServer()) {
        const QString file = QDir::current().absoluteFilePath(fileName);
        if (!QFileInfo::exists(file)) {
            showMessage(
                QStringLiteral("Program klasöründe aktarılacak Veri.mdb dosyası yok: %1").arg(file),
                caption, Prompts::Icon::Warning);
            return;
        }
        if (!askYesNo(QStringLiteral("Program klasöründeki Veri.mdb dosyasının bütün kayıtları "
                                     "bağlı olunan sunucuya (%1) aktarılacak. Sunucudaki "
                                     "veritabanı boş olmalıdır. Devam edilsin mi?")
                          .arg(db().path()),
                      caption))
            return;
        const std::optional<QString> password = askFilePassword(
            caption, QStringLiteral("Veri.mdb dosyasının veritabanı parolası (dosyayla "
                                    "çalışırken Tellavo.ini'de Parola olarak yazan):"));
        if (!password)
            return;
        runCopy(parent, caption, [&](const transfer::Progress& progress) {
            const std::unique_ptr<Database> source = schema::openChecked(file, *password);
            transfer::prepare(*source);
            reportDone(transfer::copyDatabase(*source, db(), progress), caption,
                       QStringLiteral("Ekranların aktarılan kayıtları göstermesi için programı "
                                      "yeniden başlatın."));
        });
        return;
    }
    const std::optional<QString> server = prompts().input(
        caption,
        QStringLiteral("Veriler hangi sunucuya aktarılsın? Tellavo.ini dosyasındaki Sunucu "
                       "ayarı gibi yazın (host=... port=... dbname=... user=...):"),
        configuredServer());
    if (!server || server->trimmed().isEmpty())
        return;
    if (!askYesNo(QStringLiteral("Bu veritabanının bütün kayıtları sunucudaki boş veritabanına "
                                 "aktarılacak. Devam edilsin mi?"),
                  caption))
        return;
    // The login password comes from the user's password file: Parola is the file's here.
    runCopy(parent, caption, [&](const transfer::Progress& progress) {
        const std::unique_ptr<Database> target = schema::openServer(*server, QString());
        reportDone(transfer::copyDatabase(db(), *target, progress), caption,
                   QStringLiteral("Kasaların sunucuyu kullanması için Tellavo.ini dosyasında "
                                  "[Veritabani] bölümüne Sunucu=%1 yazın ve programı yeniden "
                                  "başlatın.")
                       .arg(server->trimmed()));
    });
}

void moveIntoFile(QWidget* parent) {
    const QString caption = QStringLiteral("Dosyaya Aktar");
    if (!onServer()) {
        showMessage(QStringLiteral("Program zaten Veri.mdb dosyasıyla çalışıyor. Dosyaya aktarım, "
                                   "program bir sunucuyla çalışırken yapılır."),
                    caption);
        return;
    }
    const QString file = prompts().saveFile(caption, QDir::current().absoluteFilePath(fileName),
                                            QStringLiteral("Veritabanı (*.mdb)"));
    if (file.isEmpty())
        return;
    const std::optional<QString> password = askFilePassword(
        caption, QStringLiteral("Yeni dosyanın veritabanı parolası (dosyayla çalışacak "
                                "programın Tellavo.ini dosyasına Parola olarak yazılır):"));
    if (!password)
        return;
    runCopy(parent, caption, [&](const transfer::Progress& progress) {
        reportDone(transfer::intoNewFile(db(), file, *password, progress), caption,
                   QStringLiteral("Dosya: %1").arg(QFileInfo(file).absoluteFilePath()));
    });
}

} // namespace transfercommand
