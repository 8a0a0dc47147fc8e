#pragma once

#include "data/rowset.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QString>
#include <functional>

class QTableView;

// How a column shows its cells.
enum class CellFormat {
    Text,     // as stored; real numbers with a decimal comma
    Amount,   // money in the pattern "###,##0.00"
    Currency, // money with the run's currency symbol
    Price,    // money as Amount, with a third and fourth decimal where it has them
    Number,   // a real number with a decimal comma: "2,5"
    Date,     // dd.MM.yyyy
    Time,     // HH:mm:ss
};

struct GridColumn {
    QString field; // the RowSet column; empty for a column that stays blank
    QString title;
    CellFormat format = CellFormat::Text;
    // Empty: numbers and amounts to the right, everything else to the left.
    Qt::Alignment alignment = {};
    // When set, gives the cell's text in place of the format.
    std::function<QString(const RowRef&)> text = {};
};

// Colours of a whole row; an invalid colour leaves the default.
struct RowColours {
    QColor text;
    QColor background;
};
using RowColouring = std::function<RowColours(const RowRef&)>;

// A read-only table over a RowSet: the screen's columns with their titles, alignment and
// display formats, rows in the RowSet's order, colours by the screen's rule.
class GridModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(QList<GridColumn> columns, QObject* parent = nullptr);

    // Shows new rows; throws DatabaseError when a column's field is not among them, so a
    // wrong field shows up when the list is loaded, not while it is drawn.
    void setRows(RowSet rows);
    // Shows no rows: the list is closed until rows are set again.
    void clear();
    const RowSet& rows() const { return rows_; }
    RowRef rowAt(int row) const { return rows_.row(row); }
    void setRowColouring(RowColouring rule);

    // The text a cell shows.
    QString displayText(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    // Orders the rows by one column through RowSet::sort; a blank column does nothing.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    Qt::Alignment alignmentOf(const GridColumn& column) const;

    QList<GridColumn> columns_;
    RowSet rows_;
    RowColouring colouring_;
};

// Makes a list of the view: read-only, one whole row selected at a time, the first row
// selected whenever the rows are reloaded; a click on a column header orders the list by
// that column, ascending, keeping the selected row. Shift+F10 opens its menu as the Menu key does.
void setUpGrid(QTableView* view, GridModel* model);

// The save-dialog filter of spreadsheet exports.
inline const QString excelFilter = QStringLiteral("Excel Dosyaları (*.xls *.xlsx)");

// The file an export writes for the chosen name: the name itself when it ends in ".xlsx"
// (in any case of letters), otherwise the name with ".xlsx" added.
QString xlsxFileName(const QString& chosen);

// Asks for a file name and writes the list as it is shown (visible columns in their
// order, titles first, then each visible row's cell texts) to a workbook. Answers the
// file written, or empty text when the user cancelled. Throws std::runtime_error when
// the file cannot be written.
QString exportGrid(QTableView* grid, const QString& filter = {});
