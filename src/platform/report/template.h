#pragma once

#include "data/money.h"

#include <QColor>
#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace report {

// Page size and margins in millimetres.
struct PageFormat {
    double width = 210;
    double height = 297;
    double left = 10, top = 10, right = 10, bottom = 10;

    static PageFormat a4() { return {}; }
    static PageFormat a4Landscape() { return {297, 210}; }
    static PageFormat a5Landscape() { return {210, 148}; }
    static PageFormat custom(double width, double height) { return {width, height}; }
    PageFormat& margins(double l, double t, double r, double b);
    double contentWidth() const { return width - left - right; }
};

enum class Align { Left, Center, Right, Justify };
enum class Scope { Report, Group, Page };

// What a computed text sees while a band is laid out.
class Values {
public:
    virtual ~Values() = default;
    virtual QVariant field(const QString& name) const = 0;
    virtual QVariant field(const QString& dataSet, const QString& name) const = 0;
    virtual QVariant variable(const QString& name) const = 0;
    // The total of a field of the master data set, or of a sum the template defines
    // (Template::defineSum), over the rows laid out so far in the scope. Any field may be
    // summed: its total is collected from the first time it is asked for.
    virtual double sum(const QString& field, Scope scope) const = 0;
    // The same total, exact, for amounts of money.
    virtual Money moneySum(const QString& field, Scope scope) const = 0;
};

using Expression = std::function<QVariant(const Values&)>;

// One thing printed in a band. A fixed text may hold variables in square brackets, such as
// "[Date] [Time]", and fields of the band's row, "[Adi] [Soyadi]" (a field of another data
// set as "[db_firma.Adi]"); a name the row does not have is looked up among the variables.
// A row number counts master rows in the report or in the group, detail rows
// in the report or under their master row, and in a group header or footer the groups. Positions
// are millimetres from the band's top left corner; a width of 0 reaches the right margin, so an
// item follows a page width set at run time.
struct Item {
    enum class Kind { Text, Rule, Frame, Picture };
    enum class Source { Fixed, Field, Variable, Sum, RowNumber, PageNumber, Computed };

    Kind kind = Kind::Text;
    double x = 0, y = 0, width = 0, height = 5;

    Source source = Source::Fixed;
    QString text;    // the fixed text, or the field, variable or picture path
    QString dataSet; // a field of another data set than the band's
    Scope scope = Scope::Report;
    Expression expression;
    QString format;
    QString prefix, suffix;
    Align align = Align::Left;
    bool bold = false;
    bool italic = false;
    QColor shade; // the filled background of the box; invalid for none
    double pointSize = 9;
    bool wrap = false;
    bool hideWhenEmpty = false;
    bool framed = false;
    double lineWidth = 0.2;

    // Builders.
    static Item fixed(const QString& text);
    static Item field(const QString& name);
    static Item field(const QString& dataSet, const QString& name);
    static Item variable(const QString& name);
    static Item sum(const QString& field, Scope scope = Scope::Report);
    static Item rowNumber(Scope scope = Scope::Report);
    static Item pageNumber(); // with prefix "Sayfa "
    static Item computed(Expression expression);
    static Item rule(double x, double y, double width); // horizontal; width 0 to the margin
    static Item frame(double x, double y, double width, double height);
    static Item picture(const QString& path, double x, double y, double width, double height);

    Item& at(double x, double y, double width, double height = 5);
    Item& withFormat(const QString& f) {
        format = f;
        return *this;
    }
    Item& withPrefix(const QString& p) {
        prefix = p;
        return *this;
    }
    Item& withSuffix(const QString& s) {
        suffix = s;
        return *this;
    }
    Item& aligned(Align a) {
        align = a;
        return *this;
    }
    Item& center() { return aligned(Align::Center); }
    // A paragraph: wrapped, every line but the last stretched to both edges of the box.
    Item& justified() {
        wrap = true;
        return aligned(Align::Justify);
    }
    Item& makeItalic() {
        italic = true;
        return *this;
    }
    Item& shaded(const QColor& colour) {
        shade = colour;
        return *this;
    }
    Item& right() { return aligned(Align::Right); }
    Item& makeBold() {
        bold = true;
        return *this;
    }
    Item& size(double points) {
        pointSize = points;
        return *this;
    }
    Item& wordWrap() {
        wrap = true;
        return *this;
    }
    Item& hiddenWhenEmpty() {
        hideWhenEmpty = true;
        return *this;
    }
    Item& withFrame() {
        framed = true;
        return *this;
    } // a border round a text or picture box
    // Sums a field of the detail data set instead of the master's.
    Item& overDataSet(const QString& name) {
        dataSet = name;
        return *this;
    }
};

struct Band {
    double height = 5;
    std::vector<Item> items;
    bool hideWhenEmpty = false; // the band is left out when all its texts are empty
    Expression condition;       // when set, the band is shown only where it gives true
    QColor shade;               // a filled background across the band; invalid for none
    bool repeatOnNewPage = false;

    Band& add(Item item) {
        items.push_back(std::move(item));
        return *this;
    }
    Band& hiddenWhenEmpty() {
        hideWhenEmpty = true;
        return *this;
    }
    // For a band that fits a row only when the row has something to show, such as a product
    // line of a transaction that may have none.
    Band& visibleWhen(Expression test) {
        condition = std::move(test);
        return *this;
    }
    Band& shaded(const QColor& colour) {
        shade = colour;
        return *this;
    }
    // A group header printed again at the top of each page its group continues on.
    Band& repeatedOnNewPage() {
        repeatOnNewPage = true;
        return *this;
    }
    bool isEmpty() const { return items.empty(); }
};

using RowValue = std::function<QVariant(const QString& field)>;
using LinkTest = std::function<bool(const RowValue& master, const RowValue& detail)>;
using GroupKey = std::function<QVariant(const RowValue& row)>;

// A banded report: title on the first page, header and footer on every page, one band per
// master row with its linked detail rows, optional groups over the master rows, a summary.
class Template {
public:
    explicit Template(PageFormat format = PageFormat::a4()) : page_(format) {}

    PageFormat& page() { return page_; }
    const PageFormat& page() const { return page_; }
    // Receipt templates take their paper width from a setting when they are shown.
    void setPageWidth(double millimetres) { page_.width = millimetres; }
    // Roll paper: one page as tall as its content, never broken; the page height is ignored.
    void setRollPaper(bool roll = true) { rollPaper_ = roll; }
    bool rollPaper() const { return rollPaper_; }

    Band& title(double height) { return band(title_, height); }
    Band& pageHeader(double height) { return band(pageHeader_, height); }
    Band& pageFooter(double height) { return band(pageFooter_, height); }
    Band& summary(double height) { return band(summary_, height); }
    Band& master(const QString& dataSet, double height);
    Band& detail(const QString& dataSet, double height);
    // The detail rows of a master row are those whose field equals the master's field; the
    // detail rows are indexed on their field once for the whole run.
    void linkDetail(const QString& detailField, const QString& masterField);
    void linkDetail(LinkTest test) {
        link_ = std::move(test);
        detailLinkField_.clear();
        masterLinkField_.clear();
    }
    // A new group starts whenever the key of a master row differs from the row before.
    Band& groupHeader(const QString& keyField, double height);
    Band& groupHeader(GroupKey key, double height);
    Band& groupFooter(double height) { return band(groupFooter_, height); }
    // A total of a value computed from each row, such as quantity times price, read by
    // Item::sum(name) and Values::sum(name). The rows are those of the data set named, or of
    // the master data set. An expression giving Money keeps the total exact.
    void defineSum(const QString& name, Expression perRow, const QString& dataSet = {});

    const Band& titleBand() const { return title_; }
    const Band& pageHeaderBand() const { return pageHeader_; }
    const Band& pageFooterBand() const { return pageFooter_; }
    const Band& summaryBand() const { return summary_; }
    const Band& masterBand() const { return master_; }
    const Band& detailBand() const { return detail_; }
    const Band& groupHeaderBand() const { return groupHeader_; }
    const Band& groupFooterBand() const { return groupFooter_; }
    const QString& masterDataSet() const { return masterSet_; }
    const QString& detailDataSet() const { return detailSet_; }
    const LinkTest& detailLink() const { return link_; }
    const GroupKey& groupKey() const { return groupKey_; }
    const QString& detailLinkField() const { return detailLinkField_; }
    const QString& masterLinkField() const { return masterLinkField_; }
    struct DefinedSum {
        Expression perRow;
        QString dataSet;
    };
    const std::map<QString, DefinedSum>& definedSums() const { return definedSums_; }

private:
    static Band& band(Band& b, double height) {
        b.height = height;
        return b;
    }

    PageFormat page_;
    Band title_, pageHeader_, pageFooter_, summary_, master_, detail_, groupHeader_, groupFooter_;
    QString masterSet_, detailSet_;
    LinkTest link_;
    QString detailLinkField_, masterLinkField_;
    GroupKey groupKey_;
    std::map<QString, DefinedSum> definedSums_;
    bool rollPaper_ = false;
};

// The width of receipt paper from the Fisgenislik setting: empty or not above 0 means 80 mm.
double receiptWidth(const QVariant& setting);

} // namespace report
