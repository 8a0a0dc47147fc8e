#include "app/application.h"

#include "common/errorreport.h"
#include "platform/memory.h"

#include <QLibraryInfo>
#include <QStyleFactory>
#include <QTranslator>

// The pictures are linked in from a static library; their registration must be asked for.
static void registerPictures() { Q_INIT_RESOURCE(assets); }

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    registerPictures();
    keepLargeBlocksForReuse();
    // The look of the program; when the style is missing the default look stays.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion")))
        setStyle(style);
    setApplicationName(QStringLiteral("Tellavo"));
    setApplicationDisplayName(QStringLiteral("Tellavo"));
    setApplicationVersion(QStringLiteral(TELLAVO_VERSION));
    setQuitOnLastWindowClosed(false);

    // The toolkit's own texts (Yes, No, Cancel) in Turkish.
    auto* translator = new QTranslator(this);
    if (translator->load(QLocale(QLocale::Turkish), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        reportError(QString::fromUtf8(error.what()));
        return false;
    }
}
