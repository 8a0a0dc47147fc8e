#include "app/application.h"
#include "app/frmsplash.h"
#include "app/screenregistry.h"
#include "common/prompts.h"
#include "platform/folderlock.h"

#include <QDir>
#include <QTimer>

int main(int argc, char** argv) {
    Application app(argc, argv);
    // Held for the whole run: the backup utility restores nothing while the program works on
    // the database. Only a restore in progress keeps the program from starting.
    const FolderLock running(QDir::currentPath(), FolderLock::Kind::Shared);
    if (running.outcome() == FolderLock::Outcome::Busy) {
        showMessage(QStringLiteral("Veritabanı şu anda yedekten geri yükleniyor.\rProgram "
                                   "kapanacaktır. Geri yükleme bitince tekrar açın."),
                    QStringLiteral("Önemli uyarı"), Prompts::Icon::Information);
        return 0;
    }
    ScreenRegistry screens;
    QObject::connect(&screens.splash(), &frmsplash::programEnded, &app,
                     [] { QApplication::quit(); });
    // The start-up window is shown once the event loop runs, so that ending the program
    // from its first steps ends the loop.
    QTimer::singleShot(0, &screens.splash(), [&screens] { screens.splash().show(); });
    return app.exec();
}
