#include "common/spreadsheet.h"

#include "data/money.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTime>
#include <algorithm>
#include <map>
#include <stdexcept>
#include <xlsxwriter.h>

namespace {

[[noreturn]] void fail(const QString& path, lxw_error error) {
    throw std::runtime_error(QStringLiteral("Excel dosyası yazılamadı: %1 (%2)")
                                 .arg(path, QString::fromUtf8(lxw_strerror(error)))
                                 .toStdString());
}

bool isMoney(const QVariant& value) {
    return value.metaType() == QMetaType::fromType<Money>();
}

enum class CellKind { Text, Whole, Decimal, Date, Time, DateTime };

// How a cell is kept: the value behind it when it is one the sheet can hold, else its text.
CellKind kindOf(const SheetCell& cell) {
    if (cell.text.isEmpty() || !cell.value.isValid())
        return CellKind::Text;
    if (isMoney(cell.value))
        return CellKind::Decimal;
    switch (cell.value.typeId()) {
    case QMetaType::QDate:
        return cell.value.toDate().isValid() ? CellKind::Date : CellKind::Text;
    case QMetaType::QTime:
        return cell.value.toTime().isValid() ? CellKind::Time : CellKind::Text;
    case QMetaType::QDateTime:
        return cell.value.toDateTime().isValid() ? CellKind::DateTime : CellKind::Text;
    case QMetaType::Double:
    case QMetaType::Float:
        return cell.text.contains(QLatin1Char(',')) ? CellKind::Decimal : CellKind::Whole;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return CellKind::Whole;
    default:
        return CellKind::Text;
    }
}

// A sheet keeps a date as its count of days from 30 December 1899 and a time of day as the
// part of a day gone by.
constexpr double SecondsPerDay = 24 * 60 * 60;
double dayFraction(const QTime& time) {
    return time.msecsSinceStartOfDay() / 1000.0 / SecondsPerDay;
}
double sheetDay(const QDate& date) {
    return static_cast<double>(QDate(1899, 12, 30).daysTo(date));
}

double numberOf(const QVariant& value) {
    if (value.typeId() == QMetaType::QTime)
        return dayFraction(value.toTime());
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime when = value.toDateTime();
        return sheetDay(when.date()) + dayFraction(when.time());
    }
    if (isMoney(value))
        return static_cast<double>(value.value<Money>().tenThousandths()) / Money::Scale;
    return value.toDouble();
}

// Owns the workbook until it is closed. The file is only made by the close, so a workbook
// abandoned part-way is freed without leaving a file behind.
class Workbook {
public:
    // A streaming workbook writes each row out when the next one starts.
    explicit Workbook(const QString& path, bool streaming = false)
        : path_(path), book_(open(path, streaming)) {
        if (!book_)
            fail(path_, LXW_ERROR_MEMORY_MALLOC_FAILED);
        sheet_ = workbook_add_worksheet(book_, nullptr);
        if (!sheet_)
            fail(path_, LXW_ERROR_MEMORY_MALLOC_FAILED);
    }
    ~Workbook() {
        if (book_)
            lxw_workbook_free(book_);
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    void write(lxw_row_t row, lxw_col_t column, const SheetCell& cell) {
        const CellKind kind = kindOf(cell);
        lxw_format* format = formatFor(kind, cell.bold);
        lxw_error error = LXW_NO_ERROR;
        switch (kind) {
        case CellKind::Text:
            if (cell.text.isEmpty())
                return;
            error =
                worksheet_write_string(sheet_, row, column, cell.text.toUtf8().constData(), format);
            break;
        case CellKind::Whole:
        case CellKind::Decimal:
        case CellKind::Time:
        case CellKind::DateTime:
            error = worksheet_write_number(sheet_, row, column, numberOf(cell.value), format);
            break;
        case CellKind::Date: {
            const QDate date = cell.value.toDate();
            lxw_datetime when{date.year(), date.month(), date.day(), 0, 0, 0};
            error = worksheet_write_datetime(sheet_, row, column, &when, format);
            break;
        }
        }
        if (error != LXW_NO_ERROR)
            fail(path_, error);
    }

    void setColumnWidth(lxw_col_t column, double characters) {
        worksheet_set_column(sheet_, column, column, characters, nullptr);
    }

    void close() {
        const lxw_error error = workbook_close(book_);
        // workbook_close frees the workbook even when it fails. The pointer is cleared before fail
        // can throw, or the destructor would free it again.
        book_ = nullptr;
        if (error != LXW_NO_ERROR)
            fail(path_, error);
    }

private:
    static lxw_workbook* open(const QString& path, bool streaming) {
        lxw_workbook_options options{};
        options.constant_memory = streaming ? LXW_TRUE : LXW_FALSE;
        return workbook_new_opt(QFile::encodeName(path).constData(), &options);
    }

    // Plain texts and whole numbers take the sheet's default format.
    lxw_format* formatFor(CellKind kind, bool bold) {
        const bool plain = !bold && (kind == CellKind::Text || kind == CellKind::Whole);
        lxw_format*& format = formats_[{kind, bold}];
        if (format || plain)
            return format;
        format = workbook_add_format(book_);
        if (bold)
            format_set_bold(format);
        if (kind == CellKind::Decimal)
            format_set_num_format(format, "#,##0.00");
        else if (kind == CellKind::Date)
            format_set_num_format(format, "dd.mm.yyyy");
        else if (kind == CellKind::Time)
            format_set_num_format(format, "hh:mm:ss");
        else if (kind == CellKind::DateTime)
            format_set_num_format(format, "dd.mm.yyyy hh:mm:ss");
        return format;
    }

    QString path_;
    lxw_workbook* book_;
    lxw_worksheet* sheet_ = nullptr;
    std::map<std::pair<CellKind, bool>, lxw_format*> formats_;
};

} // namespace

SheetRow textRow(const QStringList& texts, bool bold) {
    SheetRow row;
    for (const QString& text : texts)
        row.append({text, {}, bold});
    return row;
}

namespace {

// The rows written one after another, each column as wide as its longest text.
class RowWriter {
public:
    RowWriter(const QString& path, bool streaming) : book_(path, streaming) {}

    void append(const SheetRow& cells) {
        for (int column = 0; column < cells.size(); ++column) {
            book_.write(row_, static_cast<lxw_col_t>(column), cells[column]);
            if (widths_.size() <= column)
                widths_.resize(column + 1);
            widths_[column] = std::max(widths_[column], cells[column].text.size() + 2.0);
        }
        ++row_;
    }

    void close() {
        constexpr double WidestColumn = 60;
        for (int column = 0; column < widths_.size(); ++column)
            book_.setColumnWidth(static_cast<lxw_col_t>(column),
                                 std::min(widths_[column], WidestColumn));
        book_.close();
    }

private:
    Workbook book_;
    lxw_row_t row_ = 0;
    QList<double> widths_;
};

} // namespace

class SpreadsheetWriter::Sheet final : public RowWriter {
public:
    using RowWriter::RowWriter;
};

SpreadsheetWriter::SpreadsheetWriter(const QString& path)
    : sheet_(std::make_unique<Sheet>(path, true)) {}

SpreadsheetWriter::~SpreadsheetWriter() = default;

void SpreadsheetWriter::append(const SheetRow& cells) {
    sheet_->append(cells);
}

void SpreadsheetWriter::close() {
    sheet_->close();
}

void writeSpreadsheet(const QString& path, const QList<SheetRow>& rows) {
    RowWriter sheet(path, false);
    for (const SheetRow& cells : rows)
        sheet.append(cells);
    sheet.close();
}
