/*
 * Lists printers through Qt and changes the default through CUPS.
 */
#include "platform/printers.h"

#include <QPrinterInfo>
#include <cups/cups.h>

namespace printers {

QStringList installedNames() { return QPrinterInfo::availablePrinterNames(); }

QString defaultName() { return QPrinterInfo::defaultPrinterName(); }

bool setDefault(const QString& name) {
    cups_dest_t* destinations = nullptr;
    const int count = cupsGetDests(&destinations);
    const QByteArray wanted = name.toUtf8();
    // Points into destinations, so it must not be freed separately or used after cupsFreeDests().
    cups_dest_t* chosen = cupsGetDest(wanted.constData(), nullptr, count, destinations);
    bool done = false;
    if (chosen) {
        for (int i = 0; i < count; ++i)
            destinations[i].is_default = 0;
        chosen->is_default = 1;
        // Saves the whole list, hence the flags cleared above: just one entry may be the default.
        done = cupsSetDests2(CUPS_HTTP_DEFAULT, count, destinations) == 0;
    }
    cupsFreeDests(count, destinations);
    return done;
}

} // namespace printers
