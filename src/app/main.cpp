#include "app/application.h"
#include "app/frmsplash.h"
#include "app/screenregistry.h"
#include "app/startup.h"

#include <QDir>
#include <QTimer>

int main(int argc, char** argv) {
    Application app(argc, argv);
    // Held for the whole run; only a restore in progress keeps the program from starting. In
    // a folder that is no program folder the start-up window says the database is missing.
    std::unique_ptr<FolderLock> running;
    if (startup::isProgramFolder(QDir::currentPath())) {
        running = startup::lockProgramFolder(QDir::currentPath());
        if (!running)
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
