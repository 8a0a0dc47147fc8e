#pragma once

#include "data/clock.h"
#include "platform/report/template.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QString>
#include <functional>
#include <map>
#include <vector>

namespace report {

class DataSet;

// One printed thing at its place on the page, in millimetres from the page's top left corner.
struct PlacedItem {
    Item::Kind kind = Item::Kind::Text;
    QRectF box;
    QString text;
    Align align = Align::Left;
    bool bold = false;
    bool italic = false;
    QColor shade; // filled background; invalid for none
    double pointSize = 9;
    bool wrap = false;
    bool framed = false;
    double lineWidth = 0.2; // 0: a frame without a border, only its shade
    QImage picture;         // null when the file was missing or unreadable
    // The value behind a text when it is one value (a number, Money or a date), so that a
    // spreadsheet can hold it as a number or a date; empty for fixed and composed texts.
    QVariant value;
};

struct Page {
    std::vector<PlacedItem> items;
};

// A laid-out report: rendered once, then painted to any number of outputs.
struct Document {
    double width = 210;
    double height = 297;
    std::vector<Page> pages;
    bool rollPaper = false; // one page as tall as its content
    int dotsPerInch = 1200; // the resolution its texts were measured at
};

// What one run of a template reads: its data sets by name, the holder's variables (an unknown
// name answers an empty value), the currency symbol for "%2.2m" and the print time behind the
// built-in variables "Date" and "Time". Texts are measured at the resolution of the output
// (a 203 dpi thermal printer breaks lines where its own glyphs do), 1200 dpi for the PDF.
struct RunInputs {
    std::map<QString, const DataSet*> dataSets;
    std::function<QVariant(const QString& name)> variables;
    QString currencySymbol;
    QDateTime printedAt = currentClock().now();
    int dotsPerInch = 1200;
};

// Bands to pages: page breaks, the header repeated, the footer at the bottom of each page.
Document layout(const Template& report, const RunInputs& inputs);

// The same, handing each finished page to `sink` and keeping none: for reports too large to
// hold. Returns the number of pages.
using PageSink = std::function<void(const Page& page)>;
int layout(const Template& report, const RunInputs& inputs, const PageSink& sink);

// The font of every report text; DejaVu Sans has all the Turkish letters.
QFont reportFont(bool bold, double pointSize, bool italic = false);

} // namespace report
