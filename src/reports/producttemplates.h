#pragma once

#include "platform/report/template.h"

// The report holder's product lists.
namespace templates {

// The product list with purchase prices and amounts, and the one that hides them.
report::Template frx_urunlistesi(const QString& logoPath);
report::Template frx_urunlistesi2(const QString& logoPath);

} // namespace templates
