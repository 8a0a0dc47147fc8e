#pragma once

#include "platform/report/template.h"

// The templates of the slips holder: receipts for the receipt printer, the A4 statements and
// the general report.
namespace sliptemplates {

// "Genel Rapor": four sections of counts and totals over the whole book, every figure a
// variable of the holder.
report::Template frx_genelrapor(const QString& logoPath);

} // namespace sliptemplates
