#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Writes a workbook of one sheet to an ".xlsx" file: the titles in the first row, then
// the rows, every cell as text. An existing file is replaced. Throws std::runtime_error
// with a Turkish text when the file cannot be written.
void writeSpreadsheet(const QString& path, const QStringList& titles,
                      const QList<QStringList>& rows);
