#include "platform/report/export.h"

#include "platform/report/pagespool.h"
#include "platform/report/paginator.h"
#include "platform/report/render.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <functional>
#include <limits>
#include <set>
#include <zip.h>

namespace report {

namespace {

// Texts this close are on one line, or start one column.
constexpr double LevelTolerance = 1.0;

// Frames, pictures and empty texts are left out here, so they neither open a row or column nor
// reach a cell.
bool isShownText(const PlacedItem& item) {
    return item.kind == Item::Kind::Text && !item.text.isEmpty();
}

// The left edges that start columns, left to right, edges close together taken as one.
QList<double> columnEdges(const std::set<double>& lefts) {
    QList<double> edges;
    for (double left : lefts) {
        if (edges.isEmpty() || left - edges.last() >= LevelTolerance)
            edges.append(left);
    }
    return edges;
}

// Picks the last edge no further right than half a tolerance past the text, which comes to the
// nearer of two close edges. With edges 10 and 11.2, a left of 10.6 searches up to 11.1 and gets
// column 0, while 10.8 searches up to 11.3 and gets column 1. The lower bound of 0 keeps the index
// usable when no edge qualifies.
int columnOf(const QList<double>& edges, double left) {
    const auto after = std::upper_bound(edges.begin(), edges.end(), left + LevelTolerance / 2);
    return std::max(0, static_cast<int>(after - edges.begin()) - 1);
}

// Two texts that land in one cell are joined, as the eye reads them; the value behind a
// single text is no longer theirs.
void putInCell(SheetRow& row, int column, const PlacedItem& item) {
    // A row grows only as far as its rightmost text, so rows of one table may differ in length and
    // readers must allow for short ones.
    while (row.size() <= column)
        row.append(SheetCell{});
    SheetCell& cell = row[column];
    // Empty texts were filtered out before, so an empty cell is one not yet used. A text joined
    // later leaves the bold flag of the first one in force.
    if (cell.text.isEmpty()) {
        cell = {item.text, item.value, item.bold};
        return;
    }
    cell.text += QLatin1Char(' ') + item.text;
    cell.value = QVariant();
}

// Neighbouring columns that no row fills both of are one column: a column that only the firm's
// name, a group's caption or a total's caption starts would otherwise stand empty in every row
// of the list beside it. Answers the column each edge's column becomes.
QList<int> mergedColumns(const QList<QList<int>>& columnsOfRows, int count) {
    QList<int> merged(count, 0);
    QList<bool> inGroup(count, false); // the columns of the group being gathered
    int group = 0;
    for (int column = 0; column < count; ++column) {
        const bool together =
            std::any_of(columnsOfRows.cbegin(), columnsOfRows.cend(), [&](const QList<int>& used) {
                return used.contains(column) && std::any_of(used.cbegin(), used.cend(), [&](int c) {
                           return c != column && inGroup[c];
                       });
            });
        if (together && column > 0) {
            ++group;
            std::fill(inGroup.begin(), inGroup.end(), false);
        }
        inGroup[column] = true;
        merged[column] = group;
    }
    return merged;
}

// Texts in top order gathered into printed lines, each handed on once a text below it comes
// or at the end. A page that comes in parts (one endless page handed on a few bands at a time)
// carries its last line over to the next part.
class LineGatherer {
public:
    using Line = std::vector<PlacedItem>;
    explicit LineGatherer(std::function<void(const Line&)> sink) : sink_(std::move(sink)) {}

    void add(const Page& part) {
        std::vector<const PlacedItem*> texts;
        for (const PlacedItem& item : part.items) {
            if (isShownText(item))
                texts.push_back(&item);
        }
        std::stable_sort(texts.begin(), texts.end(), [](const PlacedItem* a, const PlacedItem* b) {
            return a->box.top() < b->box.top();
        });
        for (const PlacedItem* item : texts) {
            if (!line_.empty() && item->box.top() - lineTop_ >= LevelTolerance)
                handOn();
            if (line_.empty())
                lineTop_ = item->box.top();
            line_.push_back(*item); // the part may be gone before the line ends
        }
    }

    void finish() {
        if (!line_.empty())
            handOn();
    }

private:
    void handOn() {
        sink_(line_);
        line_.clear();
    }

    std::function<void(const Line&)> sink_;
    Line line_;
    double lineTop_ = 0;
};

// The table's columns, known once every line has been seen: the left edges that start them and
// the column each becomes when neighbours that no line fills both of are merged. Only the
// distinct left edges and the distinct sets of them that lines use are kept, which a long list
// repeats row after row.
class Columns {
public:
    void see(const LineGatherer::Line& line) {
        std::vector<double> lefts;
        for (const PlacedItem& item : line)
            lefts.push_back(item.box.left());
        std::sort(lefts.begin(), lefts.end());
        lefts.erase(std::unique(lefts.begin(), lefts.end()), lefts.end());
        lefts_.insert(lefts.begin(), lefts.end());
        usedTogether_.insert(std::move(lefts));
    }

    void settle() {
        edges_ = columnEdges(lefts_);
        QList<QList<int>> columnsOfLines;
        for (const std::vector<double>& lefts : usedTogether_) {
            QList<int> columns;
            for (double left : lefts)
                columns.append(columnOf(edges_, left));
            columnsOfLines.append(columns);
        }
        merged_ = mergedColumns(columnsOfLines, static_cast<int>(edges_.size()));
        for (const QList<int>& columns : std::as_const(columnsOfLines))
            for (int column : columns)
                width_ = std::max(width_, merged_[column] + 1);
    }

    // The widest line's number of cells, at least one.
    int width() const { return width_; }

    SheetRow rowOf(const LineGatherer::Line& line) const {
        SheetRow row;
        for (const PlacedItem& item : line)
            putInCell(row, merged_[columnOf(edges_, item.box.left())], item);
        return row;
    }

private:
    std::set<double> lefts_;
    std::set<std::vector<double>> usedTogether_;
    QList<double> edges_;
    QList<int> merged_;
    int width_ = 1;
};

// One endless page: every band lands on it once, the column titles too; page numbers are no
// part of the data.
Template endlessOf(const Template& report) {
    Template endless = report;
    endless.page().height = std::numeric_limits<double>::max() / 4;
    endless.pageFooter(0) = Band();
    return endless;
}

// Items of the endless page handed on at a time: a few pages' worth.
constexpr size_t ItemsPerPart = 4000;

// Collects the rows for the callers that hold the whole table.
class TableRows final : public TableSink {
public:
    void start(int) override {}
    void row(const SheetRow& cells) override { rows.append(cells); }
    ReportTable rows;
};

} // namespace

ReportTable tableOfPage(const Page& page) {
    std::vector<LineGatherer::Line> lines;
    LineGatherer gather([&lines](const LineGatherer::Line& line) { lines.push_back(line); });
    gather.add(page);
    gather.finish();
    Columns columns;
    for (const LineGatherer::Line& line : lines)
        columns.see(line);
    columns.settle();
    ReportTable table;
    for (const LineGatherer::Line& line : lines)
        table.append(columns.rowOf(line));
    return table;
}

void writeReportTable(const Template& report, const RunInputs& inputs, TableSink& sink) {
    // The lines are seen as they are laid out and wait in a spool until the columns are known.
    PageSpool parts{Document{}};
    Columns columns;
    LineGatherer seeing([&columns](const LineGatherer::Line& line) { columns.see(line); });
    const Template endless = endlessOf(report);
    Paginator(
        endless, inputs,
        [&](const Page& part) {
            seeing.add(part);
            parts.append(part);
        },
        ItemsPerPart)
        .run();
    seeing.finish();
    columns.settle();
    sink.start(columns.width());
    LineGatherer writing(
        [&columns, &sink](const LineGatherer::Line& line) { sink.row(columns.rowOf(line)); });
    for (int part = 0; part < parts.count(); ++part)
        writing.add(parts.page(part));
    writing.finish();
}

ReportTable reportTable(const Template& report, const RunInputs& inputs) {
    TableRows table;
    writeReportTable(report, inputs, table);
    return std::move(table.rows);
}

namespace {

// Replaces &, <, > and the double quote with entities that XML knows as well, so cell text cannot
// break the markup around it.
QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

// Every row has as many cells as the widest, so that the columns stay in line.
QString docxRow(const SheetRow& cells, qsizetype columns) {
    QString row = QStringLiteral("<w:tr>");
    for (qsizetype column = 0; column < columns; ++column) {
        // value() answers a default, empty cell past the end of a short row, where plain indexing
        // would be out of range.
        const SheetCell cell = cells.value(column);
        row +=
            QStringLiteral("<w:tc><w:tcPr><w:tcW w:w=\"0\" w:type=\"auto\"/></w:tcPr><w:p><w:r>");
        if (cell.bold)
            row += QStringLiteral("<w:rPr><w:b/></w:rPr>");
        // Without xml:space="preserve" a word processor may drop blanks at the start and end of
        // the text.
        row += QStringLiteral("<w:t xml:space=\"preserve\">") + escaped(cell.text) +
               QStringLiteral("</w:t></w:r></w:p></w:tc>");
    }
    return row + QStringLiteral("</w:tr>");
}

const char* const DocumentOpening =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
    "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
    "<w:body><w:tbl><w:tblPr><w:tblStyle w:val=\"TableGrid\"/><w:tblW w:w=\"0\" "
    "w:type=\"auto\"/><w:tblBorders>"
    "<w:top w:val=\"single\" w:sz=\"4\"/><w:left w:val=\"single\" w:sz=\"4\"/>"
    "<w:bottom w:val=\"single\" w:sz=\"4\"/><w:right w:val=\"single\" w:sz=\"4\"/>"
    "<w:insideH w:val=\"single\" w:sz=\"4\"/><w:insideV w:val=\"single\" w:sz=\"4\"/>"
    "</w:tblBorders></w:tblPr><w:tblGrid>";

const char* const DocumentClosing = "</w:tbl><w:p/><w:sectPr/></w:body></w:document>";

// Gives each part of the package its type: the relations and XML files by extension, the main
// document by its own name.
const char* const ContentTypes =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" "
    "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
    "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
    "</Types>";

// Leads a reader from the package to its main part. The target must match the entry name used in
// writeDocx.
const char* const PackageRelations =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
    "relationships/officeDocument\" Target=\"word/document.xml\"/>"
    "</Relationships>";

bool addSource(zip_t* archive, const char* name, zip_source_t* source) {
    if (zip_file_add(archive, name, source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
        zip_source_free(source);
        return false;
    }
    return true;
}

bool addEntry(zip_t* archive, const char* name, const QByteArray& content) {
    // libzip reads the buffer when the archive is closed, so it keeps its own copy.
    void* copy = malloc(static_cast<size_t>(content.size()));
    if (!copy)
        return false;
    memcpy(copy, content.constData(), static_cast<size_t>(content.size()));
    zip_source_t* source = zip_source_buffer(archive, copy, content.size(), 1);
    if (!source) {
        free(copy);
        return false;
    }
    return addSource(archive, name, source);
}

} // namespace

DocxWriter::DocxWriter(QString path) : path_(std::move(path)) {
    written_ = body_.open() && body_.write(DocumentOpening) >= 0;
}

void DocxWriter::start(int columns) {
    columns_ = std::max(1, columns);
    QByteArray grid;
    for (int i = 0; i < columns_; ++i)
        grid += "<w:gridCol/>";
    grid += "</w:tblGrid>";
    written_ = written_ && body_.write(grid) >= 0;
}

void DocxWriter::row(const SheetRow& cells) {
    written_ = written_ && body_.write(docxRow(cells, columns_).toUtf8()) >= 0;
    anyRow_ = true;
}

bool DocxWriter::finish() {
    if (!anyRow_)
        row({}); // a table needs at least one row
    written_ = written_ && body_.write(DocumentClosing) >= 0 && body_.flush();
    if (!written_)
        return false;
    int error = 0;
    const QByteArray file = QFile::encodeName(path_);
    zip_t* archive = zip_open(file.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    bool added = addEntry(archive, "[Content_Types].xml", ContentTypes) &&
                 addEntry(archive, "_rels/.rels", PackageRelations);
    if (added) {
        // The table's part is read from its temporary file when the archive is closed.
        zip_source_t* body =
            zip_source_file(archive, QFile::encodeName(body_.fileName()).constData(), 0, -1);
        added = body && addSource(archive, "word/document.xml", body);
    }
    if (!added) {
        zip_discard(archive);
        return false;
    }
    return zip_close(archive) == 0;
}

bool writeDocx(const ReportTable& table, const QString& path) {
    DocxWriter writer(path);
    qsizetype columns = 1;
    for (const SheetRow& cells : table)
        columns = std::max(columns, cells.size());
    writer.start(static_cast<int>(columns));
    for (const SheetRow& cells : table)
        writer.row(cells);
    return writer.finish();
}

QString withExtension(const QString& chosen, const QString& extension,
                      const QStringList& alsoAccepted) {
    // Only the part after the last dot counts: "rapor.v2" with "pdf" becomes "rapor.v2.pdf". The
    // extension is passed without its dot.
    const QString suffix = QFileInfo(chosen).suffix();
    const bool hasOne = suffix.compare(extension, Qt::CaseInsensitive) == 0 ||
                        alsoAccepted.contains(suffix, Qt::CaseInsensitive);
    return hasOne ? chosen : chosen + QLatin1Char('.') + extension;
}

bool writePageImage(const Document& document, int index, const QString& path, int dotsPerInch) {
    if (index < 0 || index >= static_cast<int>(document.pages.size()))
        return false;
    return renderPage(document, index, dotsPerInch).save(path);
}

namespace {

QStringList writeImages(const Document& format, int pages,
                        const std::function<const Page&(int)>& pageAt, const QString& path,
                        int dotsPerInch) {
    const QFileInfo chosen(path);
    QStringList written;
    for (int index = 0; index < pages; ++index) {
        const QString file = pages == 1 ? path
                                        : chosen.dir().filePath(QStringLiteral("%1_%2.%3")
                                                                    .arg(chosen.completeBaseName())
                                                                    .arg(index + 1)
                                                                    .arg(chosen.suffix()));
        if (!renderPage(format, pageAt(index), dotsPerInch).save(file)) {
            for (const QString& earlier : std::as_const(written))
                QFile::remove(earlier);
            return {};
        }
        written.append(file);
    }
    return written;
}

} // namespace

QStringList writePageImages(const Document& document, const QString& path, int dotsPerInch) {
    return writeImages(
        document, static_cast<int>(document.pages.size()),
        [&document](int index) -> const Page& { return document.pages[size_t(index)]; }, path,
        dotsPerInch);
}

QStringList writePageImages(const PageSpool& pages, const QString& path, int dotsPerInch) {
    return writeImages(
        pages.format(), pages.count(),
        [&pages](int index) -> const Page& { return pages.page(index); }, path, dotsPerInch);
}

} // namespace report
