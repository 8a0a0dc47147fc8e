#pragma once

#include "platform/report/template.h"

// The report holder's templates of the customers: lists, reports, statements and collection
// receipts.
namespace templates {

report::Template frx_muslistesi(const QString& logoPath);
report::Template frx_alacakli(const QString& logoPath);

report::Template frx_gunlukrapor(const QString& logoPath);
report::Template frx_islembazinda(const QString& logoPath);
report::Template frx_odemesozu(const QString& logoPath);
report::Template frx_detay(const QString& logoPath);
report::Template frx_hatirlatma(const QString& logoPath);
report::Template frx_islemtarihi(const QString& logoPath);
report::Template frx_musterirapor(const QString& logoPath);
report::Template frx_ekstrefull(const QString& logoPath);

// The collection receipt on an A5 sheet turned, and the one for the receipt printer.
report::Template frx_dekont(const QString& logoPath);
report::Template frx_termaldekont(const QVariant& widthSetting);

} // namespace templates
