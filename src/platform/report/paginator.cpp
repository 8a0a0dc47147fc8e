#include "platform/report/paginator.h"

#include "platform/report/textmeasure.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <optional>
#include <tuple>

namespace report {

void Paginator::startPage() {
    ++pageNumber_;
    page_.items.clear();
    totals_.startPage();
    y_ = report_.page().top;
    if (pageNumber_ == 1)
        place(fill(report_.titleBand(), BandKind::Plain));
    place(fill(report_.pageHeaderBand(), BandKind::Plain));
    if (inGroup_ && report_.groupHeaderBand().repeatOnNewPage)
        place(fill(report_.groupHeaderBand(), BandKind::Group));
    bodyTop_ = y_;
}

void Paginator::finishPage() {
    FilledBand footer = fill(report_.pageFooterBand(), BandKind::Plain);
    if (roll()) {
        pageHeight_ = y_ + footer.height + report_.page().bottom;
    } else {
        pageHeight_ = report_.page().height;
        y_ = report_.page().height - report_.page().bottom - footer.height;
    }
    place(std::move(footer));
    sink_(page_);
}

void Paginator::newPage() {
    finishPage();
    startPage();
}

double Paginator::bodyBottom() const {
    if (roll())
        return std::numeric_limits<double>::max();
    const double footer = report_.pageFooterBand().isEmpty() ? 0 : report_.pageFooterBand().height;
    return report_.page().height - report_.page().bottom - footer;
}

// A band that does not fit goes to the next page, unless it already starts a page; a band
// taller than a whole page is split between pages instead. A data row counts in the sums of
// the page it lands on, so it is counted once that is known; its band is filled again when
// its texts may have changed by that.
void Paginator::putFlowing(const Band& band, BandKind kind, bool dataRow) {
    if (band.isEmpty()) {
        if (dataRow)
            totals_.addToPage();
        return;
    }
    FilledBand filled = fill(band, kind);
    if (filled.height > bodyBottom() - bodyTop_ + Epsilon) {
        if (dataRow)
            totals_.addToPage();
        placeSplit(filled);
        return;
    }
    bool refill = false;
    if (y_ + filled.height > bodyBottom() + Epsilon && y_ > bodyTop_ + Epsilon) {
        newPage();
        refill = true;
    }
    if (dataRow) {
        totals_.addToPage();
        refill = refill || hasPageSum(band);
    }
    if (refill)
        filled = fill(band, kind);
    place(std::move(filled));
}

bool Paginator::hasPageSum(const Band& band) {
    return std::any_of(band.items.begin(), band.items.end(), [](const Item& item) {
        return item.source == Item::Source::Sum && item.scope == Scope::Page;
    });
}

// The band's items move onto the page: a long list places every cell of every row.
void Paginator::place(FilledBand band) {
    for (PlacedItem& item : band.items) {
        item.box.translate(report_.page().left, y_);
        page_.items.push_back(std::move(item));
    }
    y_ += band.height;
    if (handOnAfter_ > 0 && page_.items.size() >= handOnAfter_) {
        sink_(page_);
        page_.items.clear();
    }
}

// Lines of the band (items starting at the same height) go onto the page while they fit;
// the first line that does not starts the next page.
void Paginator::placeSplit(FilledBand& band) {
    std::vector<size_t> order(band.items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return band.items[a].box.top() < band.items[b].box.top();
    });
    double base = y_;    // where the part of the band on this page starts
    double consumed = 0; // how much of the band went onto earlier pages
    double lineTop = -1;
    std::optional<std::pair<double, double>> afterLongText; // base and consumed after it
    for (size_t i = 0; i < order.size(); ++i) {
        PlacedItem& item = band.items[order[i]];
        const double top = item.box.top();
        if (i == 0 || top > lineTop + Epsilon) {
            lineTop = top;
            if (afterLongText) {
                std::tie(base, consumed) = *afterLongText;
                afterLongText.reset();
            }
            const double lineBottom = lineBottomFrom(band, order, i);
            const double at = base + top - consumed;
            if (at + lineBottom - top > bodyBottom() + Epsilon && at > bodyTop_ + Epsilon) {
                newPage();
                base = y_;
                consumed = top;
            }
        }
        if (item.kind == Item::Kind::Text && item.wrap &&
            item.box.height() > bodyBottom() - bodyTop_ + Epsilon) {
            const double bottom = item.box.bottom();
            item.box.translate(report_.page().left, base - consumed);
            afterLongText.emplace(placeLongText(std::move(item)), bottom);
            continue;
        }
        item.box.translate(report_.page().left, base - consumed);
        page_.items.push_back(std::move(item));
    }
    if (afterLongText)
        std::tie(base, consumed) = *afterLongText;
    y_ = base + band.height - consumed;
}

// A wrapped text taller than a page: as many of its lines as fit go on each page. Answers
// where the text ends on its last page.
double Paginator::placeLongText(PlacedItem item) {
    const QStringList lines = wrappedLines(item, inputs_.dotsPerInch);
    const double lineHeight = item.box.height() / std::max<qsizetype>(1, lines.size());
    qsizetype next = 0;
    while (true) {
        const qsizetype fit = std::max<qsizetype>(
            1, qsizetype((bodyBottom() - item.box.top() + Epsilon) / lineHeight));
        PlacedItem part = item;
        part.text = lines.mid(next, fit).join(QString());
        part.box.setHeight(lineHeight * std::min(fit, lines.size() - next));
        page_.items.push_back(part);
        next += fit;
        if (next >= lines.size())
            return part.box.bottom();
        newPage();
        item.box.moveTop(y_);
    }
}

double Paginator::lineBottomFrom(const FilledBand& band, const std::vector<size_t>& order,
                                 size_t first) {
    const double top = band.items[order[first]].box.top();
    double bottom = top;
    for (size_t i = first; i < order.size(); ++i) {
        const QRectF& box = band.items[order[i]].box;
        if (box.top() > top + Epsilon)
            break;
        bottom = std::max(bottom, box.bottom());
    }
    return bottom;
}

} // namespace report
