#include "app/application.h"
#include "app/frmsplash.h"
#include "app/screenregistry.h"

#include <QTimer>

int main(int argc, char** argv) {
    Application app(argc, argv);
    ScreenRegistry screens;
    QObject::connect(&screens.splash(), &frmsplash::programEnded, &app, [] { QApplication::quit(); });
    // The start-up window is shown once the event loop runs, so that ending the program
    // from its first steps ends the loop.
    QTimer::singleShot(0, &screens.splash(), [&screens] { screens.splash().show(); });
    return app.exec();
}
