#include "platform/report/export.h"

#include "platform/report/pagespool.h"
#include "platform/report/render.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <functional>
#include <limits>
#include <zip.h>

namespace report {

namespace {

// Texts this close are on one line, or start one column.
constexpr double LevelTolerance = 1.0;

bool isShownText(const PlacedItem& item) {
    return item.kind == Item::Kind::Text && !item.text.isEmpty();
}

// The left edges that start columns, left to right, edges close together taken as one.
QList<double> columnEdges(const std::vector<const PlacedItem*>& texts) {
    QList<double> lefts;
    for (const PlacedItem* item : texts)
        lefts.append(item->box.left());
    std::sort(lefts.begin(), lefts.end());
    QList<double> edges;
    for (double left : lefts) {
        if (edges.isEmpty() || left - edges.last() >= LevelTolerance)
            edges.append(left);
    }
    return edges;
}

int columnOf(const QList<double>& edges, double left) {
    const auto after = std::upper_bound(edges.begin(), edges.end(), left + LevelTolerance / 2);
    return std::max(0, static_cast<int>(after - edges.begin()) - 1);
}

// Two texts that land in one cell are joined, as the eye reads them; the value behind a
// single text is no longer theirs.
void putInCell(SheetRow& row, int column, const PlacedItem& item) {
    while (row.size() <= column)
        row.append(SheetCell{});
    SheetCell& cell = row[column];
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

} // namespace

ReportTable tableOfPage(const Page& page) {
    std::vector<const PlacedItem*> texts;
    for (const PlacedItem& item : page.items) {
        if (isShownText(item))
            texts.push_back(&item);
    }
    std::stable_sort(texts.begin(), texts.end(), [](const PlacedItem* a, const PlacedItem* b) {
        return a->box.top() < b->box.top();
    });
    const QList<double> edges = columnEdges(texts);
    // Each text's row and the column of its left edge.
    QList<std::pair<int, int>> cells;
    QList<QList<int>> columnsOfRows;
    double lineTop = 0;
    for (const PlacedItem* item : texts) {
        if (columnsOfRows.isEmpty() || item->box.top() - lineTop >= LevelTolerance) {
            columnsOfRows.append(QList<int>());
            lineTop = item->box.top();
        }
        const int column = columnOf(edges, item->box.left());
        cells.append({static_cast<int>(columnsOfRows.size()) - 1, column});
        columnsOfRows.last().append(column);
    }
    const QList<int> merged = mergedColumns(columnsOfRows, static_cast<int>(edges.size()));
    ReportTable table(columnsOfRows.size());
    for (qsizetype i = 0; i < cells.size(); ++i)
        putInCell(table[cells[i].first], merged[cells[i].second], *texts[i]);
    return table;
}

ReportTable reportTable(const Template& report, const RunInputs& inputs) {
    // One endless page: every band lands on it once, the column titles too; page numbers are
    // no part of the data.
    Template endless = report;
    endless.page().height = std::numeric_limits<double>::max() / 4;
    endless.pageFooter(0) = Band();
    const Document document = layout(endless, inputs);
    if (document.pages.empty())
        return {};
    return tableOfPage(document.pages.front());
}

namespace {

QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

// Every row has as many cells as the widest, so that the columns stay in line.
QString docxRow(const SheetRow& cells, qsizetype columns) {
    QString row = QStringLiteral("<w:tr>");
    for (qsizetype column = 0; column < columns; ++column) {
        const SheetCell cell = cells.value(column);
        row +=
            QStringLiteral("<w:tc><w:tcPr><w:tcW w:w=\"0\" w:type=\"auto\"/></w:tcPr><w:p><w:r>");
        if (cell.bold)
            row += QStringLiteral("<w:rPr><w:b/></w:rPr>");
        row += QStringLiteral("<w:t xml:space=\"preserve\">") + escaped(cell.text) +
               QStringLiteral("</w:t></w:r></w:p></w:tc>");
    }
    return row + QStringLiteral("</w:tr>");
}

QByteArray docxBody(const ReportTable& table) {
    qsizetype columns = 1;
    for (const SheetRow& cells : table)
        columns = std::max(columns, cells.size());
    QString xml = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
        "<w:body><w:tbl><w:tblPr><w:tblStyle w:val=\"TableGrid\"/><w:tblW w:w=\"0\" "
        "w:type=\"auto\"/><w:tblBorders>"
        "<w:top w:val=\"single\" w:sz=\"4\"/><w:left w:val=\"single\" w:sz=\"4\"/>"
        "<w:bottom w:val=\"single\" w:sz=\"4\"/><w:right w:val=\"single\" w:sz=\"4\"/>"
        "<w:insideH w:val=\"single\" w:sz=\"4\"/><w:insideV w:val=\"single\" w:sz=\"4\"/>"
        "</w:tblBorders></w:tblPr><w:tblGrid>");
    for (qsizetype i = 0; i < columns; ++i)
        xml += QStringLiteral("<w:gridCol/>");
    xml += QStringLiteral("</w:tblGrid>");
    for (const SheetRow& cells : table)
        xml += docxRow(cells, columns);
    if (table.isEmpty())
        xml += docxRow({}, columns); // a table needs at least one row
    xml += QStringLiteral("</w:tbl><w:p/><w:sectPr/></w:body></w:document>");
    return xml.toUtf8();
}

const char* const ContentTypes =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" "
    "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
    "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
    "</Types>";

const char* const PackageRelations =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
    "relationships/officeDocument\" Target=\"word/document.xml\"/>"
    "</Relationships>";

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
    if (zip_file_add(archive, name, source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
        zip_source_free(source);
        return false;
    }
    return true;
}

} // namespace

bool writeDocx(const ReportTable& table, const QString& path) {
    int error = 0;
    const QByteArray file = QFile::encodeName(path);
    zip_t* archive = zip_open(file.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    const bool added = addEntry(archive, "[Content_Types].xml", ContentTypes) &&
                       addEntry(archive, "_rels/.rels", PackageRelations) &&
                       addEntry(archive, "word/document.xml", docxBody(table));
    if (!added) {
        zip_discard(archive);
        return false;
    }
    return zip_close(archive) == 0;
}

QString withExtension(const QString& chosen, const QString& extension,
                      const QStringList& alsoAccepted) {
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
