#include "platform/report/export.h"

#include "platform/report/render.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <limits>
#include <xlsxwriter.h>
#include <zip.h>

namespace report {

namespace {

// Marks where each band starts among the placed items: rules no painter ever sees.
constexpr double TitleMarker = -2;
constexpr double RowMarker = -1;

bool isMarker(const PlacedItem& item, double marker) {
    return item.kind == Item::Kind::Rule && item.lineWidth == marker;
}

// Texts top to bottom, and left to right on the same line.
QStringList readingOrder(std::vector<const PlacedItem*> texts) {
    std::stable_sort(texts.begin(), texts.end(), [](const PlacedItem* a, const PlacedItem* b) {
        if (std::abs(a->box.top() - b->box.top()) > 0.5)
            return a->box.top() < b->box.top();
        return a->box.left() < b->box.left();
    });
    QStringList result;
    for (const PlacedItem* item : texts)
        result.append(item->text);
    return result;
}

Band withMarker(const Band& band, double marker) {
    if (band.isEmpty())
        return band;
    Item rule = Item::rule(0, 0, 0);
    rule.lineWidth = marker;
    Band marked = band;
    marked.items.insert(marked.items.begin(), rule);
    return marked;
}

} // namespace

ReportTable reportTable(const Template& report, const RunInputs& inputs) {
    // One endless page with only the header and the data bands: every band lands on it once.
    Template rowsOnly(report.page());
    rowsOnly.page().height = std::numeric_limits<double>::max() / 4;
    rowsOnly.pageHeader(report.pageHeaderBand().height) =
        withMarker(report.pageHeaderBand(), TitleMarker);
    if (!report.masterDataSet().isEmpty())
        rowsOnly.master(report.masterDataSet(), report.masterBand().height) =
            withMarker(report.masterBand(), RowMarker);
    if (report.groupKey()) // group row numbers restart as in the report
        rowsOnly.groupHeader(report.groupKey(), 0);
    if (!report.detailDataSet().isEmpty()) {
        rowsOnly.detail(report.detailDataSet(), report.detailBand().height) =
            withMarker(report.detailBand(), RowMarker);
        rowsOnly.linkDetail(report.detailLink());
    }

    const Document document = layout(rowsOnly, inputs);
    ReportTable table;
    if (document.pages.empty())
        return table;
    std::vector<const PlacedItem*> titles;
    std::vector<std::vector<const PlacedItem*>> rows;
    std::vector<const PlacedItem*>* current = nullptr;
    for (const PlacedItem& item : document.pages.front().items) {
        if (isMarker(item, TitleMarker))
            current = &titles;
        else if (isMarker(item, RowMarker))
            current = &rows.emplace_back();
        else if (item.kind == Item::Kind::Text && current)
            current->push_back(&item);
    }
    table.titles = readingOrder(titles);
    for (const auto& row : rows)
        table.rows.append(readingOrder(row));
    return table;
}

bool writeXlsx(const ReportTable& table, const QString& path) {
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook* workbook = workbook_new(file.constData());
    if (!workbook)
        return false;
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Rapor");
    lxw_format* bold = workbook_add_format(workbook);
    format_set_bold(bold);
    lxw_row_t row = 0;
    const auto writeRow = [&](const QStringList& cells, lxw_format* format) {
        for (int column = 0; column < cells.size(); ++column)
            worksheet_write_string(sheet, row, static_cast<lxw_col_t>(column),
                                   cells[column].toUtf8().constData(), format);
        ++row;
    };
    if (!table.titles.isEmpty())
        writeRow(table.titles, bold);
    for (const QStringList& cells : table.rows)
        writeRow(cells, nullptr);
    return workbook_close(workbook) == LXW_NO_ERROR;
}

namespace {

QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

QString docxRow(const QStringList& cells, bool bold) {
    QString row = QStringLiteral("<w:tr>");
    for (const QString& cell : cells) {
        row +=
            QStringLiteral("<w:tc><w:tcPr><w:tcW w:w=\"0\" w:type=\"auto\"/></w:tcPr><w:p><w:r>");
        if (bold)
            row += QStringLiteral("<w:rPr><w:b/></w:rPr>");
        row += QStringLiteral("<w:t xml:space=\"preserve\">") + escaped(cell) +
               QStringLiteral("</w:t></w:r></w:p></w:tc>");
    }
    return row + QStringLiteral("</w:tr>");
}

QByteArray docxBody(const ReportTable& table) {
    qsizetype columns = table.titles.size();
    for (const QStringList& cells : table.rows)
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
    for (qsizetype i = 0; i < std::max<qsizetype>(columns, 1); ++i)
        xml += QStringLiteral("<w:gridCol/>");
    xml += QStringLiteral("</w:tblGrid>");
    if (!table.titles.isEmpty())
        xml += docxRow(table.titles, true);
    for (const QStringList& cells : table.rows)
        xml += docxRow(cells, false);
    if (table.titles.isEmpty() && table.rows.isEmpty())
        xml += docxRow({QString()}, false); // a table needs at least one row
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

bool writePageImage(const Document& document, int index, const QString& path, int dotsPerInch) {
    if (index < 0 || index >= static_cast<int>(document.pages.size()))
        return false;
    return renderPage(document, index, dotsPerInch).save(path);
}

} // namespace report
