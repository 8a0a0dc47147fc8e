#include "platform/links.h"

#include "platform/configuration.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

bool openWebPage(WebPage page) {
    const auto configuration = Configuration::load(QDir::currentPath());
    if (!configuration)
        return false;
    const QUrl address(configuration->value(page == WebPage::Site ? QStringLiteral("Web/Site")
                                                                  : QStringLiteral("Web/Yardim")));
    // Only web pages: an address from a file must not start a local program.
    if (!address.isValid() || (address.scheme() != QLatin1String("https") &&
                                address.scheme() != QLatin1String("http")))
        return false;
    return QDesktopServices::openUrl(address);
}
