#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

// A table read from a file a shop brings along: a text file of separated values or the first
// sheet of a workbook. Every cell keeps its text as written; a workbook cell also says whether
// it held a number or a date. Nothing in the file is run.
struct FileCell {
    enum class Kind { Text, Number, Date };
    Kind kind = Kind::Text;
    // For a number: its digits as stored ("1250.5"); for a date: "dd.MM.yyyy".
    QString text;
    QDate date;
};

struct FileRow {
    int line = 0; // the line (text file) or row (sheet) the row starts on, from 1
    QList<FileCell> cells;
};

using FileTable = QList<FileRow>;

namespace tablefile {

// The text of a text file: UTF-8 when the bytes are UTF-8 (a byte order mark is dropped),
// otherwise Windows-1254, the Turkish code page of older spreadsheet programs.
QString decodeText(const QByteArray& bytes);

// The separator of the first record: ";", "," or a tab, whichever it holds most of outside
// quotes; ";" when it holds none.
QChar guessSeparator(const QString& text);

// Records separated by line breaks, fields by the separator; a field in double quotes may
// hold separators, line breaks and doubled quotes. Blank lines are left out. An unclosed
// quote is an error (std::runtime_error, Turkish text naming its line).
FileTable readSeparated(const QString& text, QChar separator);

// The first sheet of an .xlsx workbook: shared and inline strings, numbers, dates (numbers
// in a date format), the stored results of formulas. Rows without a value are left out.
// A file that is not such a workbook is an error (std::runtime_error, Turkish text).
FileTable readWorkbook(const QString& path);

// Reads a file by its name: ".xlsx" as a workbook, anything else as a text file whose
// separator is guessed. Errors as above, and for a file that cannot be read.
FileTable readFile(const QString& path);

} // namespace tablefile
