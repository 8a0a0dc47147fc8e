#pragma once

#include "platform/report/template.h"

#include <QStringList>
#include <vector>

// The layout the report templates share: the firm block, columns, figures, info blocks and
// receipt paper.
namespace templates {

// The layout every page-sized list shares: the firm block with its logo box, the title, and
// the page footer with the print time and the page number. The firm's fields come from the
// data set "db_firma"; the logo box stays empty when the logo file is missing or unreadable.
void addCommonLayout(report::Template& t, const QString& title, const QString& logoPath);
// The same with a title that a variable or a field gives when the report is laid out.
void addCommonLayout(report::Template& t, report::Item title, const QString& logoPath);

// One column of a list: its title in the page header and its value in the data band.
struct Column {
    QString title;
    QString field; // empty: the row number
    double x;
    double width;
    QString format = {};
    bool right = false;
    // The row number counts through the report or within each group.
    report::Scope rowScope = report::Scope::Report;
};
// The column titles in the page header over a rule.
void addColumnTitles(report::Template& t, const std::vector<Column>& columns);
// The column titles in the page header over a rule, and the values in the data band.
void addColumns(report::Template& t, const QString& dataSet, const std::vector<Column>& columns);
// The summary band: a rule across its top, then each figure under its caption at the right.
report::Band& addFigures(report::Template& t, const QStringList& captions,
                         const std::vector<report::Item>& figures);
// The summary of a list of amounts at the right: the totals of two columns and their
// difference, each under its caption.
report::Band& addSummaryFigures(report::Template& t, const QStringList& captions,
                                const QString& first, const QString& second);

// A caption and its value, printed as "Kodu : 12".
struct Labelled {
    QString caption;
    report::Item value;
};
// Two blocks side by side from `y`: "Müşteri Bilgileri" (or another heading) with the customer's
// lines at the left and "İşlem Bilgileri" with the figures at the right. Answers where the next
// line may start.
double addInfoBlocks(report::Band& band, double y, double width,
                     const std::vector<Labelled>& customer, const std::vector<Labelled>& figures,
                     const QString& accountHeading = QStringLiteral("Müşteri Bilgileri"));

// Receipt paper: designed 80 mm wide, as wide as the Fisgenislik setting when shown, as tall as
// its content, 4 mm margins at the sides and 3 mm at the top and the bottom.
report::Template receiptTemplate(const QVariant& widthSetting);
// The receipt's head: the firm's name, person in charge and address centred, then a date at
// the left and a time at the right over a rule. Answers where the next line may start.
double addReceiptHeader(report::Band& band, double width, report::Item date, report::Item time);
// Receipt lines of a caption at the left and its value after a colon, under a heading when it
// is not empty; the captions take `captionShare` of the width. Answers where the next line may
// start.
double addReceiptLines(report::Band& band, double y, double width, const QString& heading,
                       const std::vector<Labelled>& lines, double captionShare = 0.45);

// The money format of the lists: "1.234,56".
inline const QString moneyFormat = QStringLiteral("%2.2n");

} // namespace templates
