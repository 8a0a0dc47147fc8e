#pragma once

#include "platform/report/template.h"

// The templates of the slips holder: receipts for the receipt printer, the A4 statements and
// the general report. Receipts take their paper's width from the Fisgenislik setting.
namespace sliptemplates {

// One credit sale as the account book showed it, for the customer to sign.
report::Template frx_veresiyefisi(const QVariant& receiptWidth);
// The product lines of one credit sale with the customer's balance.
report::Template frx_islemdetay(const QVariant& receiptWidth);
// A customer's statement on a receipt.
report::Template frx_ekstre(const QVariant& receiptWidth);
// A cash sale's lines and total.
report::Template frx_pesinsatisekstre(const QVariant& receiptWidth);
// The A4 account statement; with descriptions each line's Aciklama is printed under it.
report::Template frx_ekstregenis(const QString& logoPath, bool withDescriptions);

// "Gün Sonu": a day close's figures on a receipt and on A4; every figure a variable of the
// holder.
report::Template frx_gunsonu(const QVariant& receiptWidth);
report::Template frx_gunsonu_a4(const QString& logoPath);

// "Genel Rapor": four sections of counts and totals over the whole book, every figure a
// variable of the holder.
report::Template frx_genelrapor(const QString& logoPath);

} // namespace sliptemplates
