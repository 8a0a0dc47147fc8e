#include "reports/templates.h"

namespace templates {

using report::Item;
using report::Scope;

namespace {

// The headings on A4, A5 and receipts read the firm's details from this data set, so a report
// needs it besides its own data.
const QString firmSet = QStringLiteral("db_firma");
const QString separator = QStringLiteral("   |   ");

} // namespace

// Draws the titles at the x and width of their columns, with a rule under them. A column marked
// right gets its title on the right too, so that it stands over its figures.
void addColumnTitles(report::Template& t, const std::vector<Column>& columns) {
    report::Band& header = t.pageHeader(8);
    for (const Column& c : columns) {
        Item title = Item::fixed(c.title).at(c.x, 1.5, c.width, 5).makeBold();
        if (c.right)
            title.right();
        header.add(title);
    }
    header.add(Item::rule(0, 7.5, 0));
}

// Adds the titles and one row band over the data set. Titles and values are placed from the same
// Column entries, so a change of x or width moves both together. Long values wrap within the
// column's width.
void addColumns(report::Template& t, const QString& dataSet, const std::vector<Column>& columns) {
    addColumnTitles(t, columns);
    report::Band& rows = t.master(dataSet, 6);
    for (const Column& c : columns) {
        // A column without a field prints a running row number, counted within its rowScope; the
        // lists use this for their "Sıra" column.
        Item value = c.field.isEmpty() ? Item::rowNumber(c.rowScope) : Item::field(c.field);
        value.at(c.x, 0.5, c.width, 5).wordWrap();
        // Without a format the value is left in its own form; text and date columns rely on that.
        if (!c.format.isEmpty())
            value.withFormat(c.format);
        if (c.right)
            value.right();
        rows.add(value);
    }
}

// Stacks captioned amounts at the right edge of a new summary band, 6 units apart. The band grows
// with their number: three figures give 4 + 18 = 22, with lines at 3, 9 and 15. Captions are
// matched to figures by index, so there must be at least as many captions as figures. The band is
// returned so that the caller can add its own text at the left.
report::Band& addFigures(report::Template& t, const QStringList& captions,
                         const std::vector<Item>& figures) {
    const QString money = QStringLiteral("%2.2n");
    report::Band& summary = t.summary(4 + 6 * static_cast<double>(figures.size()));
    summary.add(Item::rule(0, 1, 0));
    const double right = t.page().contentWidth();
    double y = 3;
    for (size_t i = 0; i < figures.size(); ++i) {
        // The caption runs from 89 to 34 units before the right edge, and the amount takes the
        // last 34, so the two meet without overlapping.
        summary.add(Item::fixed(captions.at(static_cast<qsizetype>(i)))
                        .at(right - 89, y, 55, 5)
                        .makeBold());
        // Placing and formatting change the item itself, and the figures are const, so a copy is
        // worked on.
        Item amount = figures[i];
        summary.add(amount.at(right - 34, y, 34, 5).withFormat(money).right().makeBold());
        y += 6;
    }
    return summary;
}

// Prints the sums of two columns and their difference, so three captions are needed, in that
// order. With sums of 500 and 120 the third line shows 380.
report::Band& addSummaryFigures(report::Template& t, const QStringList& captions,
                                const QString& first, const QString& second) {
    return addFigures(t, captions,
                      {Item::sum(first), Item::sum(second),
                       Item::computed([first, second](const report::Values& v) {
                           return QVariant::fromValue(v.moneySum(first, Scope::Report) -
                                                      v.moneySum(second, Scope::Report));
                       })});
}

// Sets two captioned blocks side by side with a gap of 6 and returns the y under the taller one
// plus 2. With a width of 190 each block is 92 wide and the right one starts at 98. From y 42,
// four lines at the left end at 72 and three at the right at 66.5, so 74 is returned.
double addInfoBlocks(report::Band& band, double y, double width,
                     const std::vector<Labelled>& customer, const std::vector<Labelled>& figures,
                     const QString& accountHeading) {
    const double half = (width - 6) / 2;
    constexpr double CaptionWidth = 31; // "Toplam Ödeme" in bold with room before its colon
    // Draws one block at x and returns the y after its last line. Lines begin 8 below the top,
    // leaving room for the heading and its rule, and a block without lines still takes those 8.
    const auto block = [&band, y, half](double x, const QString& heading,
                                        const std::vector<Labelled>& lines) {
        band.add(Item::fixed(heading).at(x, y, half, 6).makeBold().size(10));
        band.add(Item::rule(x, y + 6.5, half));
        double line = y + 8;
        for (const Labelled& l : lines) {
            band.add(Item::fixed(l.caption).at(x, line, CaptionWidth, 5).makeBold());
            band.add(Item::fixed(QStringLiteral(":")).at(x + CaptionWidth, line, 3, 5).makeBold());
            Item value = l.value;
            band.add(value.at(x + CaptionWidth + 3, line, half - CaptionWidth - 3, 5).wordWrap());
            line += 5.5;
        }
        return line;
    };
    // The two calls may run in either order; that does no harm, since each block has its own x and
    // both start from the same y.
    return std::max(block(0, accountHeading, customer),
                    block(half + 6, QStringLiteral("İşlem Bilgileri"), figures)) +
           2;
}

// The 80 given to the page is only a starting width: the setting replaces it. Callers must
// therefore take contentWidth from the returned template and not assume a fixed paper size.
report::Template receiptTemplate(const QVariant& widthSetting) {
    report::Template t(report::PageFormat::custom(80, 169).margins(4, 3, 4, 3));
    t.setRollPaper();
    t.setPageWidth(report::receiptWidth(widthSetting));
    return t;
}

// Places the firm's lines, the date and time and a rule at fixed heights, then returns 20, just
// below the rule at 18.5. The caller chooses where date and time come from and how they are
// formatted; this function sets only their place and size.
double addReceiptHeader(report::Band& band, double width, Item date, Item time) {
    band.add(Item::field(firmSet, QStringLiteral("Adi"))
                 .at(0, 0, width, 5)
                 .center()
                 .makeBold()
                 .wordWrap());
    // The contact person and the address are optional and hide when empty; the firm's name above
    // them has no such setting.
    band.add(Item::field(firmSet, QStringLiteral("Yetkili"))
                 .at(0, 5, width, 4)
                 .center()
                 .size(8)
                 .wordWrap()
                 .hiddenWhenEmpty());
    band.add(Item::field(firmSet, QStringLiteral("Adres"))
                 .at(0, 9, width, 4)
                 .center()
                 .size(8)
                 .wordWrap()
                 .hiddenWhenEmpty());
    band.add(date.at(0, 14, width / 2, 4).size(8));
    band.add(time.at(width / 2, 14, width / 2, 4).right().size(8));
    band.add(Item::rule(0, 18.5, width));
    return 20;
}

// Writes an optional heading and then one line of caption, colon and value for each entry, and
// returns the y for the next block. With a width of 70 and a share of 0.4, captions take 28, the
// colon 2 and the values the remaining 40.
double addReceiptLines(report::Band& band, double y, double width, const QString& heading,
                       const std::vector<Labelled>& lines, double captionShare) {
    double line = y;
    // An empty heading takes no space, so the lines then start at y itself.
    if (!heading.isEmpty()) {
        band.add(Item::fixed(heading).at(0, y, width, 4.5).makeBold().size(8.5));
        line += 5;
    }
    const double captionWidth = width * captionShare;
    for (const Labelled& l : lines) {
        band.add(Item::fixed(l.caption).at(0, line, captionWidth, 4).size(8));
        band.add(Item::fixed(QStringLiteral(":")).at(captionWidth, line, 2, 4).size(8));
        Item value = l.value;
        band.add(value.at(captionWidth + 2, line, width - captionWidth - 2, 4).size(8).wordWrap());
        line += 4;
    }
    return line + 1;
}

// For fixed titles; the other overload takes an Item, so a title can also be a variable or a
// computed text.
void addCommonLayout(report::Template& t, const QString& title, const QString& logoPath) {
    addCommonLayout(t, Item::fixed(title), logoPath);
}

void addCommonLayout(report::Template& t, Item title, const QString& logoPath) {
    report::Band& top = t.title(42);
    top.add(Item::picture(logoPath, 0, 0, 40, 20));
    // The firm's lines start a little under the logo's top, each on a line of its own, so that
    // a long name wraps and pushes the lines under it down instead of being cut at the margin.
    top.add(Item::field(firmSet, QStringLiteral("Adi"))
                .at(44, 0.5, 0, 6.5)
                .makeBold()
                .size(13)
                .wordWrap());
    top.add(Item::field(firmSet, QStringLiteral("Adres"))
                .at(44, 7, 0, 5)
                .makeBold()
                .size(8)
                .wordWrap());
    top.add(Item::computed([](const report::Values& v) {
                QStringList parts;
                for (const char* name : {"Web", "Email", "Telefon", "Yetkili"}) {
                    const QString part =
                        v.field(firmSet, QString::fromLatin1(name)).toString().trimmed();
                    if (!part.isEmpty())
                        parts << part;
                }
                return QVariant(parts.join(separator));
            })
                .at(44, 14, 0, 5)
                .size(8)
                .wordWrap());
    top.add(Item::rule(0, 22, 0));
    top.add(title.at(0, 26, 0, 10).center().makeBold().size(18));
    top.add(Item::rule(0, 38, 0));

    report::Band& footer = t.pageFooter(8);
    footer.add(Item::rule(0, 0.5, 0));
    footer.add(Item::fixed(QStringLiteral("[Date] [Time]")).at(0, 2, 80, 5).size(8));
    footer.add(Item::pageNumber().at(100, 2, 0, 5).right().size(8));
}

} // namespace templates
