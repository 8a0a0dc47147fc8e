#pragma once

#include "platform/report/document.h"

#include <QString>
#include <QStringList>

namespace report {

// The height in millimetres that a text needs in a box of the given width (millimetres), in the
// style of `style`, measured at the output's resolution.
double wrappedTextHeight(const QString& text, double width, const PlacedItem& style, int dpi);

// The lines a wrapped text breaks into in its box, each with the blanks after it, so that the
// lines joined again give back the text.
QStringList wrappedLines(const PlacedItem& item, int dpi);

} // namespace report
