#pragma once

#include "platform/report/template.h"

// The report holder's templates of the trade: suppliers, sales, cash sales, the cash book,
// cheques and promissory notes.
namespace templates {

report::Template frx_gelenodemeler(const QString& logoPath);
report::Template frx_satisraporu(const QString& logoPath);
report::Template frx_tdekstre(const QString& logoPath);
report::Template frx_tddetay(const QString& logoPath);
report::Template frx_gunlukpesinrapor(const QString& logoPath);
report::Template frx_kasa(const QString& logoPath);
report::Template frx_senet(const QString& logoPath);
report::Template frx_cek(const QString& logoPath);
// The printed promissory note, with no header or footer.
report::Template frx_senetyazdir();

} // namespace templates
