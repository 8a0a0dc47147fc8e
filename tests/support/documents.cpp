#include "support/documents.h"

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QXmlStreamReader>
#include <zip.h>

QString pdfText(const QString& path, bool keepLayout) {
    QStringList arguments{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (keepLayout)
        arguments << QStringLiteral("-layout");
    // The final "-" makes pdftotext write to standard output, which is read below.
    arguments << path << QStringLiteral("-");
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), arguments);
    // The wait also returns false when pdftotext could not be started, not just after 60 seconds.
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0)
        return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

QByteArray zipEntry(const QString& path, const QString& member) {
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, nullptr);
    if (!archive)
        return {};
    const QByteArray name = member.toUtf8();
    QByteArray content;
    zip_stat_t stat;
    if (zip_stat(archive, name.constData(), 0, &stat) == 0) {
        if (zip_file_t* file = zip_fopen(archive, name.constData(), 0)) {
            content.resize(static_cast<qsizetype>(stat.size));
            // A short read drops everything, so a caller gets the whole member or nothing.
            if (zip_fread(file, content.data(), stat.size) != static_cast<zip_int64_t>(stat.size))
                content.clear();
            zip_fclose(file);
        }
    }
    // Closes the archive without writing anything back.
    zip_discard(archive);
    return content;
}

namespace {

QStringList sharedStrings(const QString& path) {
    QStringList shared;
    QXmlStreamReader strings(zipEntry(path, QStringLiteral("xl/sharedStrings.xml")));
    while (!strings.atEnd()) {
        strings.readNext();
        // Each si gets one list entry, even without text, because cells refer to entries by
        // position. Several t runs inside one si are joined: "Ab" and "cd" become "Abcd".
        if (strings.isStartElement() && strings.name() == QLatin1String("si"))
            shared.append(QString());
        else if (strings.isStartElement() && strings.name() == QLatin1String("t") &&
                 !shared.isEmpty())
            shared.last() += strings.readElementText();
    }
    return shared;
}

// "C12" -> column 3, row 12 (both from 1).
std::pair<int, int> cellPosition(const QString& reference) {
    int column = 0, letters = 0;
    // Letters are base-26 digits from A=1 to Z=26: "AB12" gives 1, then 1*26+2 = 28, with row 12.
    for (; letters < reference.size() && reference.at(letters).isLetter(); ++letters)
        column = column * 26 + (reference.at(letters).unicode() - u'A' + 1);
    return {column, reference.mid(letters).toInt()};
}

} // namespace

QList<QList<SheetEntry>> sheetEntries(const QString& path) {
    const QStringList shared = sharedStrings(path);
    // The number format of each cell style, by the style's index.
    QMap<int, QString> codes;
    QStringList formats;
    QXmlStreamReader styles(zipEntry(path, QStringLiteral("xl/styles.xml")));
    bool inCellFormats = false;
    while (!styles.atEnd()) {
        styles.readNext();
        if (styles.isEndElement() && styles.name() == QLatin1String("cellXfs"))
            inCellFormats = false;
        if (!styles.isStartElement())
            continue;
        const auto attributes = styles.attributes();
        if (styles.name() == QLatin1String("numFmt"))
            codes.insert(attributes.value(QLatin1String("numFmtId")).toInt(),
                         attributes.value(QLatin1String("formatCode")).toString());
        else if (styles.name() == QLatin1String("cellXfs"))
            inCellFormats = true;
        else if (inCellFormats && styles.name() == QLatin1String("xf"))
            formats.append(codes.value(attributes.value(QLatin1String("numFmtId")).toInt()));
    }
    QList<QList<SheetEntry>> rows;
    QXmlStreamReader sheet(zipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString reference;
    SheetEntry entry;
    bool inlineText = false;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (!sheet.isStartElement())
            continue;
        const auto attributes = sheet.attributes();
        if (sheet.name() == QLatin1String("c")) {
            reference = attributes.value(QLatin1String("r")).toString();
            const auto type = attributes.value(QLatin1String("t"));
            inlineText = type == QLatin1String("inlineStr");
            entry = {QString(), type != QLatin1String("s") && !inlineText,
                     formats.value(attributes.value(QLatin1String("s")).toInt())};
        } else if (sheet.name() == QLatin1String("v") ||
                   (inlineText && sheet.name() == QLatin1String("t"))) {
            // A text is kept in the shared list, or in the cell itself by a workbook written a
            // row at a time.
            const QString value = sheet.readElementText();
            entry.text = entry.number || inlineText ? value : shared.value(value.toInt());
            const auto [column, row] = cellPosition(reference);
            if (column < 1 || row < 1)
                continue;
            while (rows.size() < row)
                rows.append(QList<SheetEntry>());
            QList<SheetEntry>& cells = rows[row - 1];
            while (cells.size() < column)
                cells.append(SheetEntry{});
            cells[column - 1] = entry;
        }
    }
    return rows;
}

QList<QStringList> sheetCells(const QString& path) {
    QList<QStringList> rows;
    for (const QList<SheetEntry>& entries : sheetEntries(path)) {
        QStringList cells;
        for (const SheetEntry& entry : entries)
            cells.append(entry.text);
        rows.append(cells);
    }
    return rows;
}
