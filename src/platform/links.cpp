#include "platform/links.h"

#include "platform/configuration.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

namespace {

class DesktopOpener final : public LinkOpener {
public:
    bool open(const QUrl& address) override { return QDesktopServices::openUrl(address); }
};

LinkOpener* installedOpener = nullptr;

} // namespace

void installLinkOpener(LinkOpener* replacement) {
    installedOpener = replacement;
}

bool openWebAddress(const QUrl& address) {
    // Only web pages: an address from a file or a record must not start a local program.
    if (!address.isValid() ||
        (address.scheme() != QLatin1String("https") && address.scheme() != QLatin1String("http")))
        return false;
    static DesktopOpener desktop;
    return (installedOpener ? *installedOpener : static_cast<LinkOpener&>(desktop)).open(address);
}

bool openWebPage(WebPage page) {
    const auto configuration = Configuration::load(QDir::currentPath());
    if (!configuration)
        return false;
    const QUrl address(configuration->value(page == WebPage::Site ? QStringLiteral("Web/Site")
                                                                  : QStringLiteral("Web/Yardim")));
    return openWebAddress(address);
}
