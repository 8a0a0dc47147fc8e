#pragma once

class QPlainTextEdit;

// Multi-line boxes hold no more than their column: text typed or pasted past the limit is
// refused where it was put in, as a line edit's maxLength refuses it. A text set from the
// database is left as it is, so that nothing stored is cut without a word.
namespace textlimit {

void limit(QPlainTextEdit* box, int maxLength);
// The box's limit; -1 when it has none.
int maxLength(const QPlainTextEdit* box);

} // namespace textlimit
