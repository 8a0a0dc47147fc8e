#include "reports/receipttext.h"

#include "platform/report/document.h"

#include <algorithm>
#include <cmath>

namespace receipttext {

namespace {

// Items whose tops are this close, in millimetres, stand on one row.
constexpr double sameRow = 2.0;
// A title is printed double height.
constexpr double titlePoints = 10;

struct Cell {
    QChar letter = u' ';
    bool bold = false;
    bool used = false;
};

struct TextLine {
    std::vector<Cell> cells;
    bool doubleHeight = false;
};

// A text broken into lines of at most `width` letters, at blanks where it can be; a word
// longer than the width is broken inside.
QStringList wrapped(const QString& text, int width) {
    QStringList out;
    for (const QString& paragraph : text.split(u'\n')) {
        QString line;
        for (const QString& word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
            QString rest = word;
            while (!rest.isEmpty()) {
                const int room = line.isEmpty() ? width : width - static_cast<int>(line.size()) - 1;
                if (rest.size() <= room) {
                    line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + rest;
                    rest.clear();
                } else if (line.isEmpty()) {
                    out << rest.left(width);
                    rest = rest.mid(width);
                } else {
                    out << line;
                    line.clear();
                }
            }
        }
        if (!line.isEmpty() || out.isEmpty() || paragraph.trimmed().isEmpty())
            out << line;
    }
    while (out.size() > 1 && out.last().isEmpty())
        out.removeLast();
    return out;
}

// One text item's pieces: each line with its first column.
struct Piece {
    QString text;
    int column;
};

std::vector<Piece> aligned(const QStringList& lines, int from, int to, report::Align align) {
    std::vector<Piece> pieces;
    for (const QString& line : lines) {
        const int length = static_cast<int>(line.size());
        int column = from;
        if (align == report::Align::Right)
            column = to - length;
        else if (align == report::Align::Center)
            column = from + (to - from - length) / 2;
        pieces.push_back({line, column});
    }
    return pieces;
}

class RowWriter {
public:
    explicit RowWriter(int columns) : columns_(columns) {}

    // Places the pieces from line `first` on when their columns are free, a blank kept
    // between two texts.
    bool fits(const std::vector<Piece>& pieces, size_t first) const {
        for (size_t i = 0; i < pieces.size(); ++i) {
            const Piece& p = pieces[i];
            if (p.column < 0 || p.column + p.text.size() > columns_)
                return false;
            if (first + i >= lines_.size())
                continue;
            const std::vector<Cell>& cells = lines_[first + i].cells;
            const int from = std::max(0, p.column - 1);
            const int to = std::min(columns_, p.column + static_cast<int>(p.text.size()) + 1);
            for (int c = from; c < to; ++c)
                if (cells[c].used)
                    return false;
        }
        return true;
    }

    void put(const std::vector<Piece>& pieces, size_t first, bool bold, bool doubleHeight) {
        for (size_t i = 0; i < pieces.size(); ++i) {
            while (lines_.size() <= first + i)
                lines_.push_back({std::vector<Cell>(columns_), false});
            TextLine& line = lines_[first + i];
            line.doubleHeight = line.doubleHeight || doubleHeight;
            for (int k = 0; k < pieces[i].text.size(); ++k)
                line.cells[pieces[i].column + k] = {pieces[i].text.at(k), bold, true};
        }
    }

    // The first column, a blank left, after the texts on that line that reach `column` or
    // end just before it.
    int freeAfter(size_t line, int column) const {
        if (line >= lines_.size())
            return column;
        int free = column;
        for (int c = std::max(0, column - 1); c < columns_; ++c)
            if (lines_[line].cells[c].used)
                free = c + 2;
        return free;
    }

    size_t lineCount() const { return lines_.size(); }
    const std::vector<TextLine>& lines() const { return lines_; }

private:
    int columns_;
    std::vector<TextLine> lines_;
};

escpos::Line lineOf(const TextLine& text) {
    escpos::Line line;
    line.doubleHeight = text.doubleHeight;
    int end = static_cast<int>(text.cells.size());
    while (end > 0 && !text.cells[end - 1].used)
        --end;
    for (int c = 0; c < end; ++c) {
        const Cell& cell = text.cells[c];
        const bool bold = cell.used && cell.bold;
        if (line.spans.empty() || line.spans.back().bold != bold)
            line.spans.push_back({QString(), bold});
        line.spans.back().text += cell.letter;
    }
    return line;
}

escpos::Line dashes(int columns) {
    return {{{QString(columns, u'-'), false}}, false};
}

} // namespace

int columnsFor(double paperWidth, int columnsSetting) {
    if (columnsSetting == 32 || columnsSetting == 42 || columnsSetting == 48)
        return columnsSetting;
    return paperWidth < 70 ? 32 : 48;
}

escpos::Receipt fromDocument(const report::Document& document, int columns,
                             escpos::CharacterTable table) {
    std::vector<const report::PlacedItem*> items;
    double left = 1e9, right = -1e9, bottom = 0;
    for (const report::Page& page : document.pages)
        for (const report::PlacedItem& item : page.items) {
            const bool text =
                item.kind == report::Item::Kind::Text && !item.text.trimmed().isEmpty();
            if (!text && item.kind != report::Item::Kind::Rule)
                continue;
            items.push_back(&item);
            left = std::min(left, item.box.left());
            right = std::max(right, item.box.right());
            bottom = std::max(bottom, item.box.bottom());
        }
    escpos::Receipt receipt;
    if (items.empty())
        return receipt;
    std::stable_sort(items.begin(), items.end(),
                     [](const auto* a, const auto* b) { return a->box.top() < b->box.top(); });
    const double span = std::max(right - left, 1.0);
    const auto columnOf = [&](double x) {
        return std::clamp(static_cast<int>(std::lround((x - left) / span * columns)), 0, columns);
    };

    size_t next = 0;
    while (next < items.size()) {
        const double top = items[next]->box.top();
        // A rule is a line of its own, where it stands between the texts.
        const auto isRule = [](const report::PlacedItem* item) {
            return item->kind == report::Item::Kind::Rule;
        };
        const bool ruleRow = isRule(items[next]);
        std::vector<const report::PlacedItem*> row;
        for (size_t i = next; i < items.size() && items[i]->box.top() < top + sameRow; ++i)
            if (isRule(items[i]) == ruleRow)
                row.push_back(items[i]);
        items.erase(std::remove_if(items.begin() + static_cast<std::ptrdiff_t>(next), items.end(),
                                   [&row](const auto* item) {
                                       return std::find(row.begin(), row.end(), item) != row.end();
                                   }),
                    items.end());
        if (ruleRow) {
            receipt.lines.push_back(dashes(columns));
            continue;
        }
        std::stable_sort(row.begin(), row.end(), [](const auto* a, const auto* b) {
            return a->box.left() < b->box.left();
        });
        RowWriter writer(columns);
        for (const report::PlacedItem* item : row) {
            const QString text = escpos::printable(item->text.trimmed(), table);
            const int from = columnOf(item->box.left());
            const int to = std::max(from + 1, columnOf(item->box.right()));
            const bool title = item->pointSize >= titlePoints;
            const int length = static_cast<int>(text.size());
            const bool oneLine = !item->wrap && !text.contains(u'\n') && length <= columns;
            std::vector<Piece> pieces;
            if (oneLine) {
                pieces = aligned({text}, from, to, item->align);
                pieces[0].column = std::clamp(pieces[0].column, 0, columns - length);
            } else {
                pieces = aligned(wrapped(text, to - from), from, to, item->align);
            }
            size_t line = 0;
            if (!writer.fits(pieces, 0)) {
                // A text that meets another one moves along the line after it; failing that,
                // it goes under the row's lines.
                const int start = writer.freeAfter(0, from);
                std::vector<Piece> moved;
                if (oneLine && item->align != report::Align::Right)
                    moved = {{text, start}};
                else if (!oneLine && to - start >= 8)
                    moved = aligned(wrapped(text, to - start), start, to, item->align);
                if (!moved.empty() && writer.fits(moved, 0)) {
                    pieces = moved;
                } else {
                    line = writer.lineCount();
                    if (!writer.fits(pieces, line))
                        pieces = aligned(wrapped(text, columns), 0, columns, item->align);
                }
            }
            writer.put(pieces, line, item->bold, title);
        }
        for (const TextLine& line : writer.lines())
            receipt.lines.push_back(lineOf(line));
    }
    // Room under the last line, such as the space to sign under "Teslim Alan".
    const double room = std::max(0.0, document.height - bottom);
    receipt.feedLines = 3 + std::min(3, static_cast<int>(room / 4.0));
    return receipt;
}

escpos::Receipt testReceipt(const QStringList& firmLines, int columns,
                            const QStringList& settingLines, escpos::CharacterTable table) {
    escpos::Receipt receipt;
    const auto add = [&](const QString& text, bool bold = false, bool doubleHeight = false) {
        for (const QString& line : wrapped(escpos::printable(text, table), columns)) {
            const int pad = std::max(0, (columns - static_cast<int>(line.size())) / 2);
            const QString shown = doubleHeight || bold ? QString(pad, u' ') + line : line;
            receipt.lines.push_back({{{shown, bold}}, doubleHeight});
        }
    };
    add(QStringLiteral("Test Fişi"), true, true);
    for (const QString& line : firmLines)
        if (!line.trimmed().isEmpty())
            add(line, true);
    receipt.lines.push_back(dashes(columns));
    add(QStringLiteral("Türkçe harfler:"));
    add(QStringLiteral("Ç Ğ İ I Ö Ş Ü"));
    add(QStringLiteral("ç ğ ı i ö ş ü"));
    add(QStringLiteral("1.234,56 ₺"));
    receipt.lines.push_back(dashes(columns));
    add(QStringLiteral("Sütunlar: %1").arg(columns));
    QString ruler;
    for (int c = 1; c <= columns; ++c)
        ruler += QChar(u'0' + c % 10);
    receipt.lines.push_back({{{ruler, false}}, false});
    receipt.lines.push_back(dashes(columns));
    for (const QString& line : settingLines)
        add(line);
    return receipt;
}

} // namespace receipttext
