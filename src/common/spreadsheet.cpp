#include "common/spreadsheet.h"

#include <QFile>
#include <stdexcept>
#include <xlsxwriter.h>

namespace {

[[noreturn]] void fail(const QString& path, lxw_error error) {
    throw std::runtime_error(QStringLiteral("Excel dosyası yazılamadı: %1 (%2)")
                                 .arg(path, QString::fromUtf8(lxw_strerror(error)))
                                 .toStdString());
}

// Owns the workbook until it is closed. The file is only made by the close, so a workbook
// abandoned part-way is freed without leaving a file behind.
class Workbook {
public:
    explicit Workbook(const QString& path)
        : path_(path), book_(workbook_new(QFile::encodeName(path).constData())) {
        if (!book_)
            fail(path_, LXW_ERROR_MEMORY_MALLOC_FAILED);
    }
    ~Workbook() {
        if (book_)
            lxw_workbook_free(book_);
    }
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    lxw_worksheet* addSheet() { return workbook_add_worksheet(book_, nullptr); }

    void writeRow(lxw_worksheet* sheet, lxw_row_t row, const QStringList& cells) {
        for (int column = 0; column < cells.size(); ++column) {
            const lxw_error error = worksheet_write_string(
                sheet, row, static_cast<lxw_col_t>(column), cells[column].toUtf8().constData(),
                nullptr);
            if (error != LXW_NO_ERROR)
                fail(path_, error);
        }
    }

    void close() {
        const lxw_error error = workbook_close(book_);
        book_ = nullptr;
        if (error != LXW_NO_ERROR)
            fail(path_, error);
    }

private:
    QString path_;
    lxw_workbook* book_;
};

} // namespace

void writeSpreadsheet(const QString& path, const QStringList& titles,
                      const QList<QStringList>& rows) {
    Workbook book(path);
    lxw_worksheet* sheet = book.addSheet();
    book.writeRow(sheet, 0, titles);
    for (int row = 0; row < rows.size(); ++row)
        book.writeRow(sheet, static_cast<lxw_row_t>(row + 1), rows[row]);
    book.close();
}
