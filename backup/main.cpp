#include "frmhedef.h"
#include "platform/configuration.h"
#include "sakrotuwindow.h"
#include "selfupdate.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QProcess>
#include <QStyleFactory>
#include <QTranslator>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The look of the program; when the style is missing the default look stays.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion")))
        app.setStyle(style);
    app.setApplicationName(QStringLiteral("Sakrotu"));
    app.setApplicationDisplayName(QStringLiteral("Yedekle"));
    app.setApplicationVersion(sakrotu::version().toString());
    app.setDesktopFileName(QStringLiteral("tr.com.tellavo.Sakrotu"));

    // The toolkit's own texts (Yes, No, Cancel) in Turkish.
    QTranslator translator;
    if (translator.load(QLocale(QLocale::Turkish), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&translator);

    // A newer published version is put in place and started before any window is shown; when
    // it cannot be started this one goes on.
    // The program's path is read first: once replaced, the running file is the kept old one.
    const QString folder = QDir::currentPath();
    const QString program = QCoreApplication::applicationFilePath();
    if (sakrotu::updateSilently(folder, VerifiedDownload(Configuration::load(folder)), program) &&
        QProcess::startDetached(program, {}, folder))
        return 0;

    frmhedef hedef;
    SakrotuWindow window(hedef);
    window.show();
    return app.exec();
}
