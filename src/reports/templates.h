#pragma once

#include "platform/report/template.h"

// The page-sized templates of the report holder.
namespace templates {

// The layout every page-sized list shares: the firm block with its logo box, the title, and
// the page footer with the print time and the page number. The firm's fields come from the
// data set "db_firma"; the logo box stays empty when the logo file is missing or unreadable.
void addCommonLayout(report::Template& t, const QString& title, const QString& logoPath);

report::Template frx_muslistesi(const QString& logoPath);
report::Template frx_alacakli(const QString& logoPath);
report::Template frx_kasa(const QString& logoPath);
// The product list with purchase prices and amounts, and the one that hides them.
report::Template frx_urunlistesi(const QString& logoPath);
report::Template frx_urunlistesi2(const QString& logoPath);

} // namespace templates
