#pragma once

#include "platform/escpos.h"

namespace report {
struct Document;
}

// A laid-out receipt as the text lines of a receipt printer: what the preview shows, at the
// printer's column width.
namespace receipttext {

// Columns of the paper: a roll narrower than 70 mm is a 58 mm roll of 32 columns, a wider
// one an 80 mm roll of 48, unless the setting names the count (32, 42 or 48).
int columnsFor(double paperWidth, int columnsSetting);

// Each row of the receipt becomes one or more text lines: a text keeps its place across the
// paper (left, centred or right aligned in its share of the columns), a long text is wrapped
// within its share, an amount that does not fit its share takes the free columns beside it
// or a line of its own, a rule is a line of dashes, a bold text is bold and a title (10 points
// and more) is printed double height. No line is longer than the columns. The letters are
// already those the table prints.
escpos::Receipt fromDocument(const report::Document& document, int columns,
                             escpos::CharacterTable table);

// "Test Fişi Yazdır": the firm's block, every Turkish letter, the column ruler and the
// settings the page was printed with.
escpos::Receipt testReceipt(const QStringList& firmLines, int columns,
                            const QStringList& settingLines, escpos::CharacterTable table);

} // namespace receipttext
