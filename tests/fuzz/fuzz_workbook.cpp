// The workbook reader: any file opens as a table or is refused with a reason of its own, never
// a crash or a read outside a part. An input whose first byte is even is the file itself; one
// whose first byte is odd holds the parts of a workbook (sheet, shared strings, styles,
// workbook, its relations) separated by NUL bytes, packed here into a real archive so that
// the fuzzer reaches the XML readers behind the archive.
#include "fuzzcheck.h"
#include "service/tablefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>
#include <zip.h>

namespace {

const char* const parts[] = {
    "xl/worksheets/sheet1.xml", "xl/sharedStrings.xml",       "xl/styles.xml",
    "xl/workbook.xml",          "xl/_rels/workbook.xml.rels",
};

void writeArchive(const QString& path, const QByteArray& members) {
    QFile::remove(path);
    int error = 0;
    zip_t* archive =
        zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        std::abort();
    const QList<QByteArray> contents = members.split('\0');
    // zip_close reads the buffers, so they live until then.
    for (qsizetype i = 0; i < contents.size() && i < qsizetype(std::size(parts)); ++i) {
        zip_source_t* source = zip_source_buffer(archive, contents[i].constData(),
                                                 static_cast<zip_uint64_t>(contents[i].size()), 0);
        if (!source || zip_file_add(archive, parts[i], source, ZIP_FL_OVERWRITE) < 0)
            std::abort();
    }
    if (zip_close(archive) != 0)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    static QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("kitap.xlsx"));
    const QByteArray rest(reinterpret_cast<const char*>(data) + 1,
                          static_cast<qsizetype>(size - 1));
    if (data[0] % 2 == 0) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(rest);
    } else {
        writeArchive(path, rest);
    }
    FileTable table;
    try {
        table = tablefile::readWorkbook(path);
    } catch (const std::runtime_error& error) {
        FUZZ_REQUIRE(*error.what() != '\0', "refused without a reason");
        return 0;
    }
    for (const FileRow& row : table) {
        FUZZ_REQUIRE(row.line > 0, "row %d", row.line);
        FUZZ_REQUIRE(row.cells.size() <= 16384, "%lld cells in a row",
                     static_cast<long long>(row.cells.size()));
        bool blank = true;
        for (const FileCell& cell : row.cells) {
            blank = blank && cell.text.trimmed().isEmpty();
            if (cell.kind == FileCell::Kind::Date)
                FUZZ_REQUIRE(cell.date.isValid() &&
                                 cell.text == cell.date.toString(QStringLiteral("dd.MM.yyyy")),
                             "date cell '%s'", qPrintable(cell.text));
        }
        FUZZ_REQUIRE(!blank, "a blank row %d", row.line);
    }
    return 0;
}
