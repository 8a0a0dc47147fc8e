#include "app/application.h"

#include "common/errorreport.h"
#include "platform/memory.h"

#include <QLibraryInfo>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTranslator>

// The pictures are linked in from a static library; their registration must be asked for.
static void registerPictures() { Q_INIT_RESOURCE(assets); }

namespace {

// Password boxes show each character as "*", whatever mark the chosen look would use.
class StarMaskStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    registerPictures();
    keepLargeBlocksForReuse();
    // The look of the program; when the style is missing the default look stays.
    setStyle(new StarMaskStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    setApplicationName(QStringLiteral("Tellavo"));
    setApplicationDisplayName(QStringLiteral("Tellavo"));
    setApplicationVersion(QStringLiteral(TELLAVO_VERSION));
    // The desktop finds the menu entry, and with it the icon, of the program's windows.
    setDesktopFileName(QStringLiteral("tr.com.tellavo.Tellavo"));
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
