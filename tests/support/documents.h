#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Reading back the files the program writes, as a user's other programs would.

// The text of a PDF file (pdftotext, UTF-8); with `keepLayout` the words of a line stay on
// one line in their columns. Empty when the file cannot be read.
QString pdfText(const QString& path, bool keepLayout = false);

// One member of a zip container (XLSX, DOCX); empty when it is missing.
QByteArray zipEntry(const QString& path, const QString& member);

// The cells of the first sheet of a workbook as text, row by row, shared strings looked up;
// cells that were not written are empty.
QList<QStringList> sheetCells(const QString& path);

// One cell of the first sheet as stored: its text (the stored figure of a number, a date or a
// time, which are numbers in a sheet), whether it is held as a number, and the number format of
// its style ("" for the default).
struct SheetEntry {
    QString text;
    bool number = false;
    QString format;
};
// The cells of the first sheet row by row; cells that were not written are empty texts.
QList<QList<SheetEntry>> sheetEntries(const QString& path);
