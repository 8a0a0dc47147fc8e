/*
 * Builds the parts of a report template: items, bands and the rules that tie rows together. The
 * Item builders start from a default item and fill in its source or shape, leaving style to the
 * chained setters. The Template functions for bands store a data set name or group key and hand
 * back the template's own band, so that the caller adds items to it in place.
 */
#include "platform/report/template.h"

namespace report {

PageFormat& PageFormat::margins(double l, double t, double r, double b) {
    left = l;
    top = t;
    right = r;
    bottom = b;
    return *this;
}

namespace {
Item textItem(Item::Source source, const QString& text) {
    Item item;
    item.source = source;
    item.text = text;
    return item;
}

Item shape(Item::Kind kind, double x, double y, double width, double height) {
    Item item;
    item.kind = kind;
    item.at(x, y, width, height);
    return item;
}
} // namespace

Item Item::fixed(const QString& text) {
    return textItem(Source::Fixed, text);
}
Item Item::field(const QString& name) {
    return textItem(Source::Field, name);
}
Item Item::variable(const QString& name) {
    return textItem(Source::Variable, name);
}
Item Item::computed(Expression expression) {
    Item item = textItem(Source::Computed, {});
    item.expression = std::move(expression);
    return item;
}

Item Item::field(const QString& dataSet, const QString& name) {
    Item item = textItem(Source::Field, name);
    item.dataSet = dataSet;
    return item;
}

Item Item::sum(const QString& field, Scope scope) {
    Item item = textItem(Source::Sum, field);
    item.scope = scope;
    return item;
}

Item Item::rowNumber(Scope scope) {
    Item item = textItem(Source::RowNumber, {});
    item.scope = scope;
    return item;
}

Item Item::pageNumber() {
    Item item = textItem(Source::PageNumber, {});
    item.prefix = QStringLiteral("Sayfa ");
    return item;
}

Item Item::rule(double x, double y, double width) {
    // The height of 0 makes this a horizontal line; a rule whose box has some height is drawn as a
    // vertical one.
    return shape(Kind::Rule, x, y, width, 0);
}
Item Item::frame(double x, double y, double width, double height) {
    return shape(Kind::Frame, x, y, width, height);
}

Item Item::picture(const QString& path, double x, double y, double width, double height) {
    Item item = shape(Kind::Picture, x, y, width, height);
    item.text = path;
    return item;
}

Item& Item::at(double left, double top, double w, double h) {
    x = left;
    y = top;
    width = w;
    height = h;
    return *this;
}

Band& Template::master(const QString& dataSet, double height) {
    // A second call replaces the data set and the height but keeps the items already added, since
    // the band is the same object.
    masterSet_ = dataSet;
    return band(master_, height);
}

Band& Template::detail(const QString& dataSet, double height) {
    detailSet_ = dataSet;
    return band(detail_, height);
}

void Template::linkDetail(const QString& detailField, const QString& masterField) {
    // The field names are stored beside an equivalent test. The overload that takes a test clears
    // them, so that they do not describe a different link.
    detailLinkField_ = detailField;
    masterLinkField_ = masterField;
    link_ = [detailField, masterField](const RowValue& master, const RowValue& detail) {
        // Values are compared as text, so the number 5 matches the string "5", and two empty
        // values match as well.
        return master(masterField).toString() == detail(detailField).toString();
    };
}

void Template::defineSum(const QString& name, Expression perRow, const QString& dataSet) {
    // Defining the same name again replaces the earlier sum.
    definedSums_[name] = {std::move(perRow), dataSet};
}

double receiptWidth(const QVariant& setting) {
    constexpr double standardWidth = 80;
    bool ok = false;
    const double width = setting.toDouble(&ok);
    // A setting of "58" gives 58; an empty text, a word, 0 or a negative number gives 80.
    return ok && width > 0 ? width : standardWidth;
}

Band& Template::groupHeader(const QString& keyField, double height) {
    return groupHeader([keyField](const RowValue& row) { return row(keyField); }, height);
}

Band& Template::groupHeader(GroupKey key, double height) {
    groupKey_ = std::move(key);
    return band(groupHeader_, height);
}

} // namespace report
