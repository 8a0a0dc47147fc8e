#include "common/errorreport.h"
#include "common/grid.h"
#include "data/database.h"
#include "support/documents.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Five cash-book like rows; amounts in ten-thousandths as stored.
RowSet sampleRows() {
    // Grid columns and row lookups refer to these names, and each appended row has to give its
    // cells in this same order.
    RowSet rows({QStringLiteral("Kimlik"), QStringLiteral("Adi"), QStringLiteral("Borc"),
                 QStringLiteral("Adet"), QStringLiteral("Tarih"), QStringLiteral("Saat")},
                {QStringLiteral("INTEGER"), QStringLiteral("VARCHAR(50)"), QStringLiteral("Money"),
                 QStringLiteral("DOUBLE"), QStringLiteral("Date"), QStringLiteral("VARCHAR(10)")});
    const auto add = [&rows](qint64 id, const char* name, Cell borc, Cell adet, Cell tarih,
                             Cell saat) {
        rows.appendRow({id, std::string(name), std::move(borc), std::move(adet), std::move(tarih),
                        std::move(saat)});
    };
    // An amount of 12345600 ten-thousandths is 1234.56, which the model shows as 1.234,56.
    add(1, "ŞAHİN", qint64(12345600), 2.5, std::string("2024-01-31"), std::string("09:05:00"));
    // std::monostate stands for a missing value, here the date.
    add(2, "ÇELİK", qint64(500), 1.0, std::monostate(), std::string("17:30:15"));
    // The text "bozuk" is no time of day, so this row shows what becomes of a cell that does not
    // fit its column's format.
    add(3, "AYDIN", qint64(-5000), 0.25, std::string("2023-12-01"), std::string("bozuk"));
    // The missing amount here and the zero in the next row have to stay distinct: one shows as
    // empty, the other as 0,00. The quantity is an integer in a DOUBLE column, so the Number
    // format meets both kinds of number.
    add(4, "ZEKİ", std::monostate(), qint64(3), std::string("2024-02-29"), std::monostate());
    add(5, "İNCE", qint64(0), -1.5, std::string("2024-03-01"), std::string("00:00:00"));
    return rows;
}

// Each entry gives the field to read, then the caption; format and alignment may be left out. The
// last entry names neither field nor caption and makes a blank column, which loads without a
// matching field.
QList<GridColumn> sampleColumns() {
    return {{QStringLiteral("Kimlik"), QStringLiteral("Kodu"), CellFormat::Text, Qt::AlignCenter},
            {QStringLiteral("Adi"), QStringLiteral("Adı")},
            {QStringLiteral("Borc"), QStringLiteral("Borç"), CellFormat::Amount},
            {QStringLiteral("Adet"), QStringLiteral("Miktar"), CellFormat::Number},
            {QStringLiteral("Tarih"), QStringLiteral("Tarih"), CellFormat::Date},
            {QStringLiteral("Saat"), QStringLiteral("Saat"), CellFormat::Time},
            {QString(), QString()}};
}

// Follows the model's present row order, so after a sort the texts come back sorted.
QStringList columnTexts(const GridModel& model, int column) {
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts.append(model.displayText(row, column));
    return texts;
}

} // namespace

class TstGrid : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cellsShowTheirFormats();
    void missingFieldFailsOnLoading();
    void rowColouring();
    void headerClickSortsAscendingKeepingTheSelection();
    void shiftF10OpensTheListMenuAtTheSelectedRow();
    void xlsxFileName_data();
    void xlsxFileName();
    void exportWritesTheListAsShown();
    void cancelledExportWritesNothing();
    void failedExportReachesTheErrorReport();
};

void TstGrid::cellsShowTheirFormats() {
    GridModel model(sampleColumns());
    model.setRows(sampleRows());
    QCOMPARE(model.columnCount(), 7);
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Borç"));
    QCOMPARE(columnTexts(model, 0), QStringList({"1", "2", "3", "4", "5"}));
    QCOMPARE(columnTexts(model, 2), QStringList({"1.234,56", "0,05", "-0,50", "", "0,00"}));
    // Numbers, unlike amounts, are not padded to two decimals: 1.0 shows as 1, while 0.25 keeps
    // both of its digits.
    QCOMPARE(columnTexts(model, 3), QStringList({"2,5", "1", "0,25", "3", "-1,5"}));
    QCOMPARE(columnTexts(model, 4),
             QStringList({"31.01.2024", "", "01.12.2023", "29.02.2024", "01.03.2024"}));
    // A text that cannot be read as a time is shown unchanged rather than left blank, so the user
    // still sees what is stored.
    QCOMPARE(columnTexts(model, 5), QStringList({"09:05:00", "17:30:15", "bozuk", "", "00:00:00"}));
    QCOMPARE(columnTexts(model, 6), QStringList({"", "", "", "", ""}));

    // An amount stored as a real or a text is shown as it is stored, never as some amount.
    const RowSet sample = sampleRows();
    // Copying names and declared types keeps the Money declaration on the amount column, so only
    // the stored cells differ from the sample.
    QStringList names, types;
    for (int column = 0; column < sample.columnCount(); ++column) {
        names << sample.columnName(column);
        types << sample.declaredType(column);
    }
    RowSet damaged(names, types);
    // A real 1.5 is not a count of ten-thousandths. It comes out as the plain number 1,5, without
    // the second decimal that an amount would carry.
    damaged.appendRow({Cell(qint64(2)), Cell(std::string("ÇELİK")), Cell(1.5), Cell(1.0), Cell(),
                       Cell(std::string("17:30:15"))});
    // The text keeps its dot, which shows that it was not read as an amount and formatted again.
    damaged.appendRow({Cell(qint64(3)), Cell(std::string("AYDIN")), Cell(std::string("12.50")),
                       Cell(0.25), Cell(), Cell()});
    // Loading again replaces the five earlier rows, so the comparison below expects exactly two
    // texts.
    model.setRows(damaged);
    QCOMPARE(columnTexts(model, 2), QStringList({"1,5", "12.50"}));

    // The mask drops the vertical flags, so the comparisons do not depend on how the model centres
    // text vertically.
    const auto alignment = [&model](int column) {
        return model.index(0, column).data(Qt::TextAlignmentRole).value<Qt::Alignment>() &
               Qt::AlignHorizontal_Mask;
    };
    // Only column 0 sets its own alignment. The others take one from their format: right for
    // amounts and numbers, left for text and dates.
    QCOMPARE(alignment(0), Qt::AlignHCenter);
    QCOMPARE(alignment(1), Qt::AlignLeft);
    QCOMPARE(alignment(2), Qt::AlignRight);
    QCOMPARE(alignment(3), Qt::AlignRight);
    QCOMPARE(alignment(4), Qt::AlignLeft);

    // A column may carry a function that computes its text from the whole row; here the first five
    // characters of 17:30:15 give 17:30.
    const auto hoursAndMinutes = [](const RowRef& row) {
        return row.text(QStringLiteral("Saat")).left(5);
    };
    GridModel custom(
        {{QStringLiteral("Saat"), QStringLiteral("Saat"), CellFormat::Text, {}, hoursAndMinutes}});
    custom.setRows(sampleRows());
    QCOMPARE(custom.displayText(1, 0), QStringLiteral("17:30"));
}

void TstGrid::missingFieldFailsOnLoading() {
    GridModel model({{QStringLiteral("Soyadi"), QStringLiteral("Soyadı")}});
    // A column whose named field is absent from the rows makes the load throw, and the row count
    // checked next proves that the model does not keep the rows it refused.
    QVERIFY_THROWS_EXCEPTION(DatabaseError, model.setRows(sampleRows()));
    QCOMPARE(model.rowCount(), 0);
}

void TstGrid::rowColouring() {
    GridModel model(sampleColumns());
    model.setRows(sampleRows());
    QVERIFY(!model.index(0, 1).data(Qt::BackgroundRole).isValid());
    const QColor green(192, 220, 192);
    // The colouring is set after loading and takes effect without loading again. Only row 2, with
    // -0,50, is below zero; for the rest the function returns RowColours without any colour.
    model.setRowColouring([green](const RowRef& row) {
        return row.money(QStringLiteral("Borc")) < Money() ? RowColours{Qt::red, green}
                                                           : RowColours{};
    });
    // Colours belong to the row, so the blank column has to be coloured too.
    for (int column = 0; column < model.columnCount(); ++column) {
        QCOMPARE(model.index(2, column).data(Qt::BackgroundRole).value<QColor>(), green);
        QCOMPARE(model.index(2, column).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    }
    // Without a colour the model answers an invalid value, which leaves the view to use its own
    // colours.
    QVERIFY(!model.index(0, 3).data(Qt::BackgroundRole).isValid());
    QVERIFY(!model.index(0, 3).data(Qt::ForegroundRole).isValid());
}

void TstGrid::headerClickSortsAscendingKeepingTheSelection() {
    QTableView view;
    GridModel model(sampleColumns());
    setUpGrid(&view, &model);
    model.setRows(sampleRows());
    // Loading the rows makes the first one current; the checks after the clicks rely on this.
    QCOMPARE(view.currentIndex().row(), 0);
    QCOMPARE(view.editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(view.selectionBehavior(), QAbstractItemView::SelectRows);
    // The clicks below are aimed by the header's section positions, so the view has to be laid out
    // on screen first.
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    const auto clickHeader = [&view](int column) {
        QHeaderView* header = view.horizontalHeader();
        const int left = header->sectionViewportPosition(column);
        // The middle of a section keeps clear of its edges, where a press would start resizing
        // instead of a click.
        const QPoint middle(left + header->sectionSize(column) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, middle);
    };
    clickHeader(1);
    // Plain code point order would put ZEKİ second, right after AYDIN, because Ç, İ and Ş lie
    // beyond Z. The sort therefore has to follow the Turkish alphabet.
    const QStringList turkishOrder = {"AYDIN", "ÇELİK", "İNCE", "ŞAHİN", "ZEKİ"};
    QCOMPARE(columnTexts(model, 1), turkishOrder);
    QCOMPARE(view.currentIndex().row(), 3); // ŞAHİN, selected before the click
    // A second click keeps the ascending order.
    clickHeader(1);
    QCOMPARE(columnTexts(model, 1), turkishOrder);

    clickHeader(2);
    // Missing amounts come first, ahead of negative ones.
    QCOMPARE(columnTexts(model, 2), QStringList({"", "-0,50", "0,00", "0,05", "1.234,56"}));
    QCOMPARE(model.displayText(view.currentIndex().row(), 1), QStringLiteral("ŞAHİN"));
}

// Shift+F10 opens the list menu as the Menu key does, at the selected row; F10 alone, or with
// another modifier, is left to the screen.
void TstGrid::shiftF10OpensTheListMenuAtTheSelectedRow() {
    QTableView view;
    GridModel model(sampleColumns());
    setUpGrid(&view, &model);
    model.setRows(sampleRows());
    view.setContextMenuPolicy(Qt::CustomContextMenu);
    QList<QPoint> requested;
    connect(&view, &QWidget::customContextMenuRequested, this,
            [&requested](const QPoint& at) { requested.append(at); });
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setFocus();
    view.selectRow(2);

    QTest::keyClick(&view, Qt::Key_F10);
    QTest::keyClick(&view, Qt::Key_F10, Qt::ControlModifier);
    QVERIFY(requested.isEmpty());
    QTest::keyClick(&view, Qt::Key_F10, Qt::ShiftModifier);
    QCOMPARE(requested.size(), 1);
    QCOMPARE(view.indexAt(requested.first()).row(), 2);

    // A list whose menu is its actions shows them.
    view.setContextMenuPolicy(Qt::ActionsContextMenu);
    view.addAction(new QAction(QStringLiteral("Sil"), &view));
    QString shown;
    QTimer::singleShot(0, this, [&shown] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            shown = menu->actions().value(0) ? menu->actions().value(0)->text() : QString();
            menu->close();
        }
    });
    QTest::keyClick(&view, Qt::Key_F10, Qt::ShiftModifier);
    QCOMPARE(shown, QStringLiteral("Sil"));
}

void TstGrid::xlsxFileName_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("no extension") << "/tmp/liste" << "/tmp/liste.xlsx";
    QTest::newRow("already xlsx") << "/tmp/liste.xlsx" << "/tmp/liste.xlsx";
    // The extension is recognised whatever its case, and the name is kept as typed.
    QTest::newRow("capital extension") << "/tmp/LİSTE.XLSX" << "/tmp/LİSTE.XLSX";
    // Only xlsx counts as the extension, so anything else after a dot stays part of the name.
    QTest::newRow("old xls") << "/tmp/liste.xls" << "/tmp/liste.xls.xlsx";
    QTest::newRow("dot inside the name") << "/tmp/kasa.2024" << "/tmp/kasa.2024.xlsx";
}

void TstGrid::xlsxFileName() {
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    // The leading :: is needed because this slot has the same name as the function under test and
    // would hide it.
    QCOMPARE(::xlsxFileName(chosen), written);
}

void TstGrid::exportWritesTheListAsShown() {
    QTemporaryDir folder;
    QTableView view;
    GridModel model(sampleColumns());
    setUpGrid(&view, &model);
    model.setRows(sampleRows());
    view.setColumnHidden(0, true);
    // moveSection takes visual positions, and the hidden column 0 still occupies position 0.
    // Moving 3 to 1 thus makes quantity the first visible column.
    view.horizontalHeader()->moveSection(3, 1); // "Miktar" moved before "Adı"
    view.setRowHidden(4, true);

    ScriptedPrompts prompts;
    prompts.answerFile(folder.filePath(QStringLiteral("kasa")));
    const QString written = exportGrid(&view, excelFilter);
    QCOMPARE(written, folder.filePath(QStringLiteral("kasa.xlsx")));
    QCOMPARE(prompts.last().kind, QStringLiteral("saveFile"));

    // Hidden row and column are left out, and the moved column keeps its new place. The missing
    // date of ÇELİK stays as an empty cell between others, while the missing time of ZEKİ, being
    // last, yields no cell when the sheet is read back.
    const QList<QStringList> expected = {
        {"Miktar", "Adı", "Borç", "Tarih", "Saat"},
        {"2,5", "ŞAHİN", "1.234,56", "31.01.2024", "09:05:00"},
        {"1", "ÇELİK", "0,05", "", "17:30:15"},
        {"0,25", "AYDIN", "-0,50", "01.12.2023", "bozuk"},
        {"3", "ZEKİ", "", "29.02.2024"},
    };
    QCOMPARE(sheetCells(written), expected);
}

void TstGrid::cancelledExportWritesNothing() {
    QTemporaryDir folder;
    QTableView view;
    GridModel model(sampleColumns());
    setUpGrid(&view, &model);
    model.setRows(sampleRows());
    ScriptedPrompts prompts;
    // An answer without a value stands for the dialog being cancelled.
    prompts.answerText(std::nullopt);
    // A cancelled dialog answers an empty name, which must not become "./.xlsx".
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    const QString written = exportGrid(&view);
    // The working directory belongs to the whole process and is restored before the checks, since
    // a failing QCOMPARE returns at once and would leave later tests in a deleted folder.
    QDir::setCurrent(previous);
    QCOMPARE(written, QString());
    QVERIFY(QDir(folder.path()).isEmpty());
}

void TstGrid::failedExportReachesTheErrorReport() {
    QTemporaryDir folder;
    QTableView view;
    GridModel model(sampleColumns());
    setUpGrid(&view, &model);
    model.setRows(sampleRows());
    ScriptedPrompts prompts;
    // The folder "yok" is never created, so the file cannot be opened for writing.
    const QString missingFolder = folder.filePath(QStringLiteral("yok/liste"));
    prompts.answerFile(missingFolder);
    // The second answer closes the error message; the first one is used up by the file dialog.
    prompts.answer(Prompts::Ok);
    // The failure has to pass out of exportGrid into runCommand, which reports it to the user.
    runCommand([&view] { exportGrid(&view, excelFilter); });
    QVERIFY(prompts.allAnswersUsed());
    QCOMPARE(prompts.last().caption, QStringLiteral("Tellavo"));
    QCOMPARE(prompts.last().icon, Prompts::Icon::Error);
    // The message names the file with its added extension, that is, the path really tried and not
    // the one typed.
    QVERIFY2(prompts.last().text.startsWith(QStringLiteral("Excel dosyası yazılamadı: ") +
                                            missingFolder + QStringLiteral(".xlsx")),
             qPrintable(prompts.last().text));
    QVERIFY(!QFile::exists(missingFolder + QStringLiteral(".xlsx")));
}

// The class with Q_OBJECT is defined in a .cpp file, so moc's output has to be included at its
// end.
TELLAVO_TEST_CLASS(TstGrid)
#include "tst_grid.moc"
