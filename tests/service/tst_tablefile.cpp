#include "common/spreadsheet.h"
#include "data/money.h"
#include "service/tablefile.h"
#include "support/testmain.h"

#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(FileTable)

namespace {

QList<QStringList> texts(const FileTable& table) {
    QList<QStringList> out;
    for (const FileRow& row : table) {
        QStringList cells;
        for (const FileCell& cell : row.cells)
            cells << cell.text;
        out << cells;
    }
    return out;
}

QList<int> lines(const FileTable& table) {
    QList<int> out;
    for (const FileRow& row : table)
        out << row.line;
    return out;
}

} // namespace

// The file readers as pure functions: text files of separated values in either encoding,
// and workbooks written by the program's own spreadsheet writer.
class TstTableFile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void separatedRecords_data();
    void separatedRecords();
    void unclosedQuoteNamesItsLine();
    void separatorOfTheFirstRecord_data();
    void separatorOfTheFirstRecord();
    void encodings_data();
    void encodings();
    void workbookOfTheProgramsOwnWriter();
    void fileThatIsNoWorkbook();
};

void TstTableFile::separatedRecords_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QList<int>>("lines");
    QTest::newRow("semicolons, CRLF")
        << "a;b\r\nc;d\r\n"
        << ";" << QList<QStringList>{{"a", "b"}, {"c", "d"}} << QList<int>{1, 2};
    QTest::newRow("quoted separator and doubled quote")
        << "\"x;y\";\"say \"\"hi\"\"\"\n"
        << ";" << QList<QStringList>{{"x;y", "say \"hi\""}} << QList<int>{1};
    QTest::newRow("line break inside quotes keeps the next record's line")
        << "ali;\"GÜL SK.\r\nNO 5\"\r\nveli;x\r\n"
        << ";" << QList<QStringList>{{"ali", "GÜL SK.\nNO 5"}, {"veli", "x"}} << QList<int>{1, 3};
    QTest::newRow("blank lines left out")
        << "a,b\n\n\n,\nc,d"
        << "," << QList<QStringList>{{"a", "b"}, {"c", "d"}} << QList<int>{1, 5};
    QTest::newRow("tabs, comma inside a field")
        << "1,5\t2\n"
        << "\t" << QList<QStringList>{{"1,5", "2"}} << QList<int>{1};
    QTest::newRow("empty fields kept in place")
        << ";b;\n"
        << ";" << QList<QStringList>{{"", "b", ""}} << QList<int>{1};
    QTest::newRow("old Mac line ends")
        << "a\rb\r"
        << ";" << QList<QStringList>{{"a"}, {"b"}} << QList<int>{1, 2};
}

void TstTableFile::separatedRecords() {
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QList<int>, lines);
    const FileTable table = tablefile::readSeparated(text, separator.at(0));
    QCOMPARE(texts(table), rows);
    QCOMPARE(::lines(table), lines);
}

void TstTableFile::unclosedQuoteNamesItsLine() {
    try {
        tablefile::readSeparated(QStringLiteral("a;b\nc;\"open\nd;e\n"), u';');
        QFAIL("an unclosed quote was read");
    } catch (const std::runtime_error& error) {
        QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("Satır 2: tırnak kapatılmamış."));
    }
}

void TstTableFile::separatorOfTheFirstRecord_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::newRow("semicolons with decimal commas") << "ad;bakiye;tarih\nali;1,5;x"
                                                    << ";";
    QTest::newRow("commas") << "ad,soyad,bakiye\n"
                            << ",";
    QTest::newRow("tabs") << "ad\tbakiye 1,5\n"
                          << "\t";
    QTest::newRow("quoted commas do not count") << "\"a,b,c\";d\n"
                                                << ";";
    QTest::newRow("one column") << "ad\nali\n"
                                << ";";
}

void TstTableFile::separatorOfTheFirstRecord() {
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QCOMPARE(QString(tablefile::guessSeparator(text)), separator);
}

void TstTableFile::encodings_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("Windows-1254 Turkish letters")
        << QByteArray("\xD0\xDD\xDE\xF0\xFD\xFE \xC7\xE7\xD6\xF6\xDC\xFC \x80")
        << "ĞİŞğış ÇçÖöÜü €";
    QTest::newRow("UTF-8 with a byte order mark") << QByteArray("\xEF\xBB\xBFŞÜKRÜ") << "ŞÜKRÜ";
    QTest::newRow("UTF-8 without one") << QByteArray("ığü") << "ığü";
    QTest::newRow("plain ASCII") << QByteArray("ali;1,5") << "ali;1,5";
}

void TstTableFile::encodings() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(tablefile::decodeText(bytes), text);
}

void TstTableFile::workbookOfTheProgramsOwnWriter() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("liste.xlsx"));
    writeSpreadsheet(
        path, {textRow({QStringLiteral("Adı"), QStringLiteral("Bakiye"), QStringLiteral("Tarih"),
                        QStringLiteral("Adet")},
                       true),
               {SheetCell{QStringLiteral("ŞÜKRÜ")},
                SheetCell{QStringLiteral("1.250,50"),
                          QVariant::fromValue(Money::fromTenThousandths(12505000))},
                SheetCell{QStringLiteral("06.01.2027"), QDate(2027, 1, 6)},
                SheetCell{QStringLiteral("3"), 3}},
               {SheetCell{}, SheetCell{QStringLiteral("-0,05"),
                                       QVariant::fromValue(Money::fromTenThousandths(-500))}}});
    const FileTable table = tablefile::readWorkbook(path);
    QCOMPARE(texts(table), (QList<QStringList>{{"Adı", "Bakiye", "Tarih", "Adet"},
                                               {"ŞÜKRÜ", "1250.5", "06.01.2027", "3"},
                                               {"", "-0.05"}}));
    QCOMPARE(lines(table), (QList<int>{1, 2, 3}));
    const FileRow& row = table.at(1);
    QCOMPARE(row.cells.at(0).kind, FileCell::Kind::Text);
    QCOMPARE(row.cells.at(1).kind, FileCell::Kind::Number);
    QCOMPARE(row.cells.at(2).kind, FileCell::Kind::Date);
    QCOMPARE(row.cells.at(2).date, QDate(2027, 1, 6));
    QCOMPARE(row.cells.at(3).kind, FileCell::Kind::Number);
    // The file-name rule reads it as a workbook too.
    QCOMPARE(texts(tablefile::readFile(path)), texts(table));
}

void TstTableFile::fileThatIsNoWorkbook() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sahte.xlsx"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("ad;soyad\n");
    file.close();
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, tablefile::readFile(path));
}

TELLAVO_TEST_CLASS(TstTableFile)
#include "tst_tablefile.moc"
