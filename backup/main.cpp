#include "frmhedef.h"
#include "sakrotuwindow.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QStyleFactory>
#include <QTranslator>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The look of the program; when the style is missing the default look stays.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion")))
        app.setStyle(style);
    app.setApplicationName(QStringLiteral("Sakrotu"));
    app.setApplicationDisplayName(QStringLiteral("Yedekle"));

    // The toolkit's own texts (Yes, No, Cancel) in Turkish.
    QTranslator translator;
    if (translator.load(QLocale(QLocale::Turkish), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&translator);

    frmhedef hedef;
    SakrotuWindow window(hedef);
    window.show();
    return app.exec();
}
