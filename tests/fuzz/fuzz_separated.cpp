// The reader of separated-value files: any bytes decode, any text reads or is refused with a
// reason naming its line; a table read has its records in line order, none of them blank, and
// written out again with every field quoted it reads back to the same cells.
#include "fuzzcheck.h"
#include "service/tablefile.h"

#include <QByteArray>
#include <stdexcept>

namespace {

QString quoted(const QString& text) {
    QString out = text;
    out.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

QString writtenOut(const FileTable& table, QChar separator) {
    QString text;
    for (const FileRow& row : table) {
        QStringList fields;
        for (const FileCell& cell : row.cells)
            fields << quoted(cell.text);
        text += fields.join(separator) + QLatin1Char('\n');
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = tablefile::decodeText(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    const QChar separator = tablefile::guessSeparator(text);
    FUZZ_REQUIRE(separator == u';' || separator == u',' || separator == u'\t', "separator %d",
                 separator.unicode());
    FileTable table;
    try {
        table = tablefile::readSeparated(text, separator);
    } catch (const std::runtime_error& error) {
        FUZZ_REQUIRE(QString::fromUtf8(error.what()).startsWith(QStringLiteral("Satır ")),
                     "refused with '%s'", error.what());
        return 0;
    }
    const qsizetype lines = text.count(u'\n') + text.count(u'\r') + 1;
    int previous = 0;
    for (const FileRow& row : table) {
        FUZZ_REQUIRE(row.line > previous && row.line <= lines, "line %d after %d of %lld", row.line,
                     previous, static_cast<long long>(lines));
        previous = row.line;
        FUZZ_REQUIRE(!row.cells.isEmpty(), "a record without fields");
        bool blank = true;
        for (const FileCell& cell : row.cells) {
            FUZZ_REQUIRE(cell.kind == FileCell::Kind::Text, "a text file's cell is not text");
            blank = blank && cell.text.trimmed().isEmpty();
        }
        FUZZ_REQUIRE(!blank, "a blank record on line %d", row.line);
    }

    const FileTable again = tablefile::readSeparated(writtenOut(table, separator), separator);
    FUZZ_REQUIRE(again.size() == table.size(), "%lld records read back as %lld",
                 static_cast<long long>(table.size()), static_cast<long long>(again.size()));
    for (qsizetype r = 0; r < table.size(); ++r) {
        FUZZ_REQUIRE(again[r].cells.size() == table[r].cells.size(), "record %lld",
                     static_cast<long long>(r));
        for (qsizetype c = 0; c < table[r].cells.size(); ++c)
            FUZZ_REQUIRE(again[r].cells[c].text == table[r].cells[c].text, "'%s' read back as '%s'",
                         qPrintable(table[r].cells[c].text), qPrintable(again[r].cells[c].text));
    }
    return 0;
}
