#include "service/tablefile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <cmath>
#include <stdexcept>
#include <zip.h>

namespace tablefile {

namespace {

[[noreturn]] void fail(const QString& text) {
    throw std::runtime_error(text.toStdString());
}

// Windows-1254 from 0x80 to 0x9F; a byte the code page leaves unused reads as U+FFFD.
constexpr char16_t windows1254High[32] = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0xFFFD, 0x0178};

char16_t fromWindows1254(unsigned char byte) {
    if (byte < 0x80)
        return byte;
    if (byte < 0xA0)
        return windows1254High[byte - 0x80];
    switch (byte) {
    case 0xD0:
        return u'Ğ';
    case 0xDD:
        return u'İ';
    case 0xDE:
        return u'Ş';
    case 0xF0:
        return u'ğ';
    case 0xFD:
        return u'ı';
    case 0xFE:
        return u'ş';
    default:
        return byte; // the rest of the upper half is Latin-1
    }
}

// The separators a record holds outside quotes, by kind.
struct SeparatorCount {
    int semicolons = 0;
    int commas = 0;
    int tabs = 0;
};

SeparatorCount countFirstRecord(const QString& text) {
    SeparatorCount count;
    bool quoted = false;
    for (const QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && (c == u'\n' || c == u'\r'))
            break;
        else if (!quoted && c == u';')
            ++count.semicolons;
        else if (!quoted && c == u',')
            ++count.commas;
        else if (!quoted && c == u'\t')
            ++count.tabs;
    }
    return count;
}

bool isBlank(const FileRow& row) {
    return std::all_of(row.cells.cbegin(), row.cells.cend(),
                       [](const FileCell& cell) { return cell.text.trimmed().isEmpty(); });
}

// --- the workbook ---

// One file of the archive, its size limited so that a packed bomb cannot fill the memory.
constexpr zip_uint64_t largestPart = 256u * 1024 * 1024;

class Archive {
public:
    explicit Archive(const QString& path) {
        int error = 0;
        archive_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
        if (!archive_)
            fail(QStringLiteral("Dosya bir Excel çalışma kitabı (.xlsx) değil: %1").arg(path));
    }
    ~Archive() { zip_discard(archive_); }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    bool has(const QString& name) const {
        return zip_name_locate(archive_, name.toUtf8().constData(), 0) >= 0;
    }

    QByteArray read(const QString& name) const {
        const QByteArray entry = name.toUtf8();
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat(archive_, entry.constData(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE))
            fail(QStringLiteral("Çalışma kitabında %1 bulunamadı.").arg(name));
        if (stat.size > largestPart)
            fail(QStringLiteral("Çalışma kitabının %1 bölümü okunamayacak kadar büyük.").arg(name));
        zip_file_t* file = zip_fopen(archive_, entry.constData(), 0);
        if (!file)
            fail(QStringLiteral("Çalışma kitabında %1 okunamadı.").arg(name));
        QByteArray bytes(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
        const zip_int64_t got = zip_fread(file, bytes.data(), stat.size);
        zip_fclose(file);
        if (got < 0 || static_cast<zip_uint64_t>(got) != stat.size)
            fail(QStringLiteral("Çalışma kitabında %1 okunamadı.").arg(name));
        return bytes;
    }

private:
    zip_t* archive_ = nullptr;
};

void checkXml(const QXmlStreamReader& xml, const QString& part) {
    if (xml.hasError())
        fail(QStringLiteral("Çalışma kitabının %1 bölümü bozuk: %2").arg(part, xml.errorString()));
}

// The text of a string item (<si> or <is>): its own <t> and those of its runs, without the
// phonetic readings.
QString stringItem(QXmlStreamReader& xml) {
    const QStringView end = xml.name();
    const QString endName = end.toString();
    QString text;
    int phonetic = 0;
    while (xml.readNext() != QXmlStreamReader::Invalid) {
        if (xml.isEndElement() && xml.name() == endName)
            break;
        if (xml.isStartElement() && xml.name() == u"rPh")
            ++phonetic;
        else if (xml.isEndElement() && xml.name() == u"rPh")
            --phonetic;
        else if (xml.isStartElement() && xml.name() == u"t" && phonetic == 0)
            text += xml.readElementText();
    }
    return text;
}

QStringList sharedStrings(const Archive& archive) {
    const QString part = QStringLiteral("xl/sharedStrings.xml");
    QStringList strings;
    if (!archive.has(part))
        return strings;
    QXmlStreamReader xml(archive.read(part));
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si")
            strings << stringItem(xml);
    }
    checkXml(xml, part);
    return strings;
}

bool isDateFormatCode(QString code) {
    // Quoted text, escaped characters and bracketed parts ([Red], [$-41F]) name no date part.
    QString plain;
    bool quoted = false;
    bool bracketed = false;
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == u'"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == u'\\' || c == u'_' || c == u'*')
            ++i;
        else if (c == u'[')
            bracketed = true;
        else if (c == u']')
            bracketed = false;
        else if (!bracketed)
            plain += c.toLower();
    }
    return plain.contains(u'd') || plain.contains(u'y');
}

bool isBuiltInDateFormat(int id) {
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
           (id >= 50 && id <= 58);
}

// For each cell style (the "s" of a cell), whether it shows a date.
QList<bool> dateStyles(const Archive& archive) {
    const QString part = QStringLiteral("xl/styles.xml");
    QList<bool> styles;
    if (!archive.has(part))
        return styles;
    QHash<int, bool> customDate;
    QXmlStreamReader xml(archive.read(part));
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"numFmt") {
            const auto attributes = xml.attributes();
            customDate.insert(
                attributes.value(QLatin1String("numFmtId")).toInt(),
                isDateFormatCode(attributes.value(QLatin1String("formatCode")).toString()));
        } else if (xml.isStartElement() && xml.name() == u"cellXfs") {
            inCellXfs = true;
        } else if (xml.isEndElement() && xml.name() == u"cellXfs") {
            inCellXfs = false;
        } else if (inCellXfs && xml.isStartElement() && xml.name() == u"xf") {
            const int id = xml.attributes().value(QLatin1String("numFmtId")).toInt();
            styles << customDate.value(id, isBuiltInDateFormat(id));
        }
    }
    checkXml(xml, part);
    return styles;
}

struct FirstSheet {
    QString part;
    bool date1904 = false;
};

FirstSheet firstSheet(const Archive& archive) {
    FirstSheet sheet;
    const QString workbookPart = QStringLiteral("xl/workbook.xml");
    QString relation;
    QXmlStreamReader workbook(archive.read(workbookPart));
    while (!workbook.atEnd()) {
        workbook.readNext();
        if (!workbook.isStartElement())
            continue;
        if (workbook.name() == u"workbookPr") {
            const QStringView value = workbook.attributes().value(QLatin1String("date1904"));
            sheet.date1904 = value == u"1" || value == u"true";
        } else if (workbook.name() == u"sheet" && relation.isEmpty()) {
            for (const QXmlStreamAttribute& attribute : workbook.attributes())
                if (attribute.name() == u"id")
                    relation = attribute.value().toString();
        }
    }
    checkXml(workbook, workbookPart);
    const QString relationsPart = QStringLiteral("xl/_rels/workbook.xml.rels");
    if (!relation.isEmpty() && archive.has(relationsPart)) {
        QXmlStreamReader relations(archive.read(relationsPart));
        while (!relations.atEnd()) {
            if (relations.readNext() == QXmlStreamReader::StartElement &&
                relations.name() == u"Relationship" &&
                relations.attributes().value(QLatin1String("Id")) == relation) {
                const QString target =
                    relations.attributes().value(QLatin1String("Target")).toString();
                sheet.part =
                    target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
            }
        }
        checkXml(relations, relationsPart);
    }
    if (sheet.part.isEmpty())
        sheet.part = QStringLiteral("xl/worksheets/sheet1.xml");
    return sheet;
}

// The column of a cell reference ("C12" is column 2, from 0); -1 when it names none.
int columnOf(QStringView reference) {
    int column = 0;
    int letters = 0;
    for (const QChar c : reference) {
        if (c < u'A' || c > u'Z')
            break;
        column = column * 26 + (c.unicode() - u'A' + 1);
        if (++letters > 3)
            return -1;
    }
    return letters == 0 ? -1 : column - 1;
}

// The largest column a sheet of this format holds (XFD).
constexpr int lastColumn = 16383;

FileCell valueCell(const QString& type, const QString& value, bool dateStyle, bool date1904,
                   const QStringList& strings) {
    FileCell cell;
    if (type == u"s") {
        bool ok = false;
        const int index = value.toInt(&ok);
        if (!ok || index < 0 || index >= strings.size())
            fail(QStringLiteral("Çalışma kitabında olmayan bir metne başvuruluyor."));
        cell.text = strings.at(index);
    } else if (type == u"str" || type == u"e") {
        cell.text = value; // a formula's stored result or an error value, never evaluated
    } else {
        cell.kind = FileCell::Kind::Number;
        cell.text = value.trimmed();
        bool ok = false;
        const double serial = cell.text.toDouble(&ok);
        if (dateStyle && ok && type != u"b" && serial >= 0 && serial < 2958466) {
            const QDate epoch = date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
            cell.kind = FileCell::Kind::Date;
            cell.date = epoch.addDays(static_cast<qint64>(std::floor(serial)));
            cell.text = cell.date.toString(QStringLiteral("dd.MM.yyyy"));
        }
    }
    return cell;
}

FileTable sheetRows(const QByteArray& content, const QString& part, const QStringList& strings,
                    const QList<bool>& dateStyle, bool date1904) {
    FileTable rows;
    QXmlStreamReader xml(content);
    FileRow row;
    int nextRow = 1;
    int nextColumn = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"row") {
            const int number = xml.attributes().value(QLatin1String("r")).toInt();
            row = FileRow{number > 0 ? number : nextRow, {}};
            nextRow = row.line + 1;
            nextColumn = 0;
        } else if (xml.isEndElement() && xml.name() == u"row") {
            if (!isBlank(row))
                rows << row;
        } else if (xml.isStartElement() && xml.name() == u"c") {
            const auto attributes = xml.attributes();
            const QStringView reference = attributes.value(QLatin1String("r"));
            const int column = reference.isEmpty() ? nextColumn : columnOf(reference);
            if (column < 0 || column > lastColumn)
                fail(QStringLiteral("Çalışma kitabında geçersiz bir hücre adresi var: %1")
                         .arg(reference));
            nextColumn = column + 1;
            const QString type = attributes.value(QLatin1String("t")).toString();
            const int style = attributes.value(QLatin1String("s")).toInt();
            const bool dated = style >= 0 && style < dateStyle.size() && dateStyle.at(style);
            QString value;
            bool inline_ = false;
            while (xml.readNext() != QXmlStreamReader::Invalid) {
                if (xml.isEndElement() && xml.name() == u"c")
                    break;
                if (xml.isStartElement() && xml.name() == u"v")
                    value = xml.readElementText();
                else if (xml.isStartElement() && xml.name() == u"is") {
                    value = stringItem(xml);
                    inline_ = true;
                }
            }
            FileCell cell;
            if (inline_ || type == u"inlineStr")
                cell.text = value;
            else if (!value.isEmpty())
                cell = valueCell(type, value, dated, date1904, strings);
            while (row.cells.size() < column)
                row.cells << FileCell{};
            row.cells << cell;
        }
    }
    checkXml(xml, part);
    return rows;
}

} // namespace

QString decodeText(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) {
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }
    QString turkish(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        turkish[i] = QChar(fromWindows1254(static_cast<unsigned char>(bytes.at(i))));
    return turkish;
}

QChar guessSeparator(const QString& text) {
    const SeparatorCount count = countFirstRecord(text);
    if (count.tabs > 0 && count.tabs >= count.semicolons && count.tabs >= count.commas)
        return u'\t';
    if (count.commas > count.semicolons)
        return u',';
    return u';';
}

FileTable readSeparated(const QString& text, QChar separator) {
    FileTable rows;
    FileRow row{1, {}};
    QString field;
    bool quoted = false;
    bool wasQuoted = false;
    int line = 1;
    int quoteLine = 0;
    auto endField = [&] {
        row.cells << FileCell{FileCell::Kind::Text, field, {}};
        field.clear();
        wasQuoted = false;
    };
    auto endRecord = [&] {
        endField();
        if (!isBlank(row))
            rows << row;
        row = FileRow{line, {}};
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < text.size() && text.at(i + 1) == u'"') {
                    field += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == u'\n' || (c == u'\r' && !(i + 1 < text.size() && text.at(i + 1) == u'\n')))
                    ++line;
                if (c != u'\r' || !(i + 1 < text.size() && text.at(i + 1) == u'\n'))
                    field += c == u'\r' ? QChar(u'\n') : c;
            }
        } else if (c == u'"' && field.trimmed().isEmpty() && !wasQuoted) {
            field.clear();
            quoted = true;
            wasQuoted = true;
            quoteLine = line;
        } else if (c == separator) {
            endField();
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            ++line;
            endRecord();
        } else {
            field += c;
        }
    }
    if (quoted)
        fail(QStringLiteral("Satır %1: tırnak kapatılmamış.").arg(quoteLine));
    endRecord();
    return rows;
}

FileTable readWorkbook(const QString& path) {
    const Archive archive(path);
    const FirstSheet sheet = firstSheet(archive);
    return sheetRows(archive.read(sheet.part), sheet.part, sharedStrings(archive),
                     dateStyles(archive), sheet.date1904);
}

FileTable readFile(const QString& path) {
    if (QFileInfo(path).suffix().compare(u"xlsx", Qt::CaseInsensitive) == 0)
        return readWorkbook(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("Dosya okunamadı: %1").arg(path));
    const QString text = decodeText(file.readAll());
    return readSeparated(text, guessSeparator(text));
}

} // namespace tablefile
