#pragma once

#include "platform/report/template.h"

// The report holder's lists of the service commands.
namespace templates {

// The findings of the check of every stored figure: what, where, stored and right value.
report::Template frx_verikontrol(const QString& logoPath);
// The trail of corrections and deletions as "İşlem Günlüğü" lists it.
report::Template frx_islemgunlugu(const QString& logoPath);

} // namespace templates
