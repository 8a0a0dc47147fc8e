#include "data/database.h"
#include "platform/report/render.h"
#include "reports/frmmusteri_listesi.h"
#include "support/documents.h"
#include "support/modal.h"
#include "support/programfolder.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"

#include <QAction>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// Long reports of one customer on A4 pages: a transaction whose sixty product lines run over a
// page break, sixty more lines of the same day, and a firm whose name does not fit one line.
class TstPages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void continuationPagesRepeatTheirGroupHeader_data();
    void continuationPagesRepeatTheirGroupHeader();
    void productSubTitlesStandOverTheirValues();
    void longFirmNameWrapsAndPushesTheHeaderDown_data();
    void longFirmNameWrapsAndPushesTheHeaderDown();
    void previewSheetHoldsValuesInTheListsColumns();
    void previewWordTableHasNoEmptyColumns();

private:
    std::unique_ptr<ClockFixture> clock_;
    std::unique_ptr<ProgramFolder> folder_;
};

namespace {

const QString firmName = QStringLiteral(
    "ÇİÇEKÇİ ŞÜKRÜ ÖZTÜRK GIDA İHTİYAÇ MADDELERİ TOPTAN VE PERAKENDE SATIŞ LİMİTED ŞİRKETİ");

// The pages of the report's PDF as pdftotext reads them, its words in their columns.
QStringList pdfPages(const report::Document& document) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("rapor.pdf"));
    if (!report::writePdf(document, pdf))
        return {};
    return pdfText(pdf, true).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
}

// The texts in this order on one printed line, with only blanks between them.
QRegularExpression lineOf(const QStringList& texts) {
    QStringList escaped;
    for (const QString& t : texts)
        escaped << QRegularExpression::escape(t);
    return QRegularExpression(escaped.join(QStringLiteral("[ \\t]+")));
}

// The file the preview's command writes for the report.
QString exportThroughPreview(frmmusteri_listesi& holder, const QString& templateName,
                             const QString& command, const QString& path) {
    ScriptedPrompts prompts;
    prompts.answerFile(path);
    whenModalShown([command](QWidget* preview) {
        preview->findChild<QAction*>(command)->trigger();
        preview->close();
    });
    holder.show(templateName, nullptr);
    return prompts.allAnswersUsed() ? path : QString();
}

const report::PlacedItem* itemReading(const report::Page& page, const QString& text) {
    for (const report::PlacedItem& item : page.items)
        if (item.kind == report::Item::Kind::Text && item.text == text)
            return &item;
    return nullptr;
}

} // namespace

void TstPages::init() {
    clock_ = std::make_unique<ClockFixture>(QDateTime(QDate(2026, 12, 15), QTime(10, 20, 30)));
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();
    db().execute(QStringLiteral("UPDATE tblfirma SET Adi=:adi, Adres='ŞİŞLİ İSTANBUL', "
                                "Web='cicek.com', Email='a@cicek.com', Telefon='(212)555-0101', "
                                "Yetkili='AYŞE'"),
                 {{QStringLiteral("adi"), firmName}});
    db().execute(QStringLiteral("INSERT INTO tblmusteri (Sirano, Adi, Soyadi, Cep, Adres) VALUES "
                                "(1, 'ALİ', 'KAYA', '5321', 'KADIKÖY')"));
    db().execute(QStringLiteral(
        "INSERT INTO tblislem (Sirano, Islemid, Yapilan, Tarih, Saat, Borc, Tahsilat, Fiyat, Adet, "
        "Birim, YuruyenBakiye) VALUES "
        "(1, 1, 'MARKET ALIŞVERİŞİ', '2026-12-15', '09:00:00', 600000, 0, 600000, 1, 'ADET', "
        "600000), "
        "(2, 1, 'TAHSİLAT', '2026-12-15', '11:00:00', 0, 40000, NULL, NULL, NULL, 560000)"));
    for (int i = 1; i <= 60; ++i)
        db().execute(QStringLiteral("INSERT INTO tblislemdetay (FaturaKimlik, Adi, Miktar, Fiyat, "
                                    "Tutar) VALUES (1, :adi, 1, 10000, 10000)"),
                     {{QStringLiteral("adi"), QStringLiteral("ÜRÜN %1").arg(i)}});
    for (int i = 1; i <= 60; ++i)
        db().execute(QStringLiteral("INSERT INTO tblislem (Islemid, Yapilan, Tarih, Saat, Borc, "
                                    "Tahsilat, Fiyat, Adet) VALUES (1, :yapilan, '2026-12-15', "
                                    "'12:00:00', 10000, 0, 10000, 1)"),
                     {{QStringLiteral("yapilan"), QStringLiteral("SATIR %1").arg(i)}});
}

void TstPages::cleanup() {
    folder_.reset();
    clock_.reset();
}

void TstPages::continuationPagesRepeatTheirGroupHeader_data() {
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<QList<QStringList>>("pageTwoStarts");
    QTest::addColumn<QString>("rowText");
    QTest::newRow("detailed statement: the transaction and its product sub-titles")
        << QStringLiteral("frx_ekstrefull")
        << QList<QStringList>{{"Sıra", "Satılan Ürün / Açıklama", "Tarih", "Saat", "Borç",
                               "Tahsilat", "Bakiye"},
                              {"1", "MARKET ALIŞVERİŞİ", "15.12.2026", "09:00:00", "60,00", "0,00",
                               "60,00"},
                              {"Sıra", "Ürün Adı", "Fiyat", "Miktar", "Tutar"}}
        << QStringLiteral("ÜRÜN");
    QTest::newRow("daily credit report: the customer")
        << QStringLiteral("frx_gunlukrapor")
        << QList<QStringList>{{"Sıra", "Açıklama", "Fiyat", "Miktar", "Borç", "Tahsilat"},
                              {"1", "ALİ", "KAYA", "5321"}}
        << QStringLiteral("SATIR");
}

// The lines that go on over a page break come under their group's header again, so that a
// product line never reads as a debt under the page's own column titles.
void TstPages::continuationPagesRepeatTheirGroupHeader() {
    QFETCH(QString, templateName);
    QFETCH(QList<QStringList>, pageTwoStarts);
    QFETCH(QString, rowText);
    frmmusteri_listesi holder;
    holder.loadFullStatement(1, {});
    holder.loadDailyCreditReport();
    const QStringList pages = pdfPages(holder.prepare(templateName));
    QVERIFY(pages.size() >= 2);
    const QString& second = pages[1];
    qsizetype from = 0;
    for (const QStringList& line : pageTwoStarts) {
        const QRegularExpressionMatch found = lineOf(line).match(second, from);
        QVERIFY2(found.hasMatch(),
                 qPrintable(line.join(u' ') + QStringLiteral("\n---\n") + second));
        from = found.capturedEnd();
    }
    QVERIFY2(!second.left(from).contains(rowText), qPrintable(second));
    QVERIFY(second.indexOf(rowText, from) > from);
    // A page that starts with the next group repeats nothing of the one before.
    const QString& last = pages.last();
    if (templateName == QLatin1String("frx_ekstrefull"))
        QVERIFY2(!last.contains(QStringLiteral("MARKET ALIŞVERİŞİ")), qPrintable(last));
    QCOMPARE(pages.join(QString()).count(QStringLiteral("Sayfa ")), pages.size());
}

// Each product sub-title stands where its values stand and is aligned as they are: the titles
// with Turkish letters ("Sıra", "Ürün Adı") are no exception.
void TstPages::productSubTitlesStandOverTheirValues() {
    frmmusteri_listesi holder;
    holder.loadFullStatement(1, {});
    const report::Document document = holder.prepare(QStringLiteral("frx_ekstrefull"));
    const report::Page& page = document.pages.front();
    const report::PlacedItem* product = itemReading(page, QStringLiteral("ÜRÜN 1"));
    QVERIFY(product);
    std::vector<const report::PlacedItem*> values;
    for (const report::PlacedItem& item : page.items)
        if (item.kind == report::Item::Kind::Text &&
            qAbs(item.box.top() - product->box.top()) < 0.01)
            values.push_back(&item);
    const QList<std::pair<QString, QString>> columns{
        {QStringLiteral("Sıra"), QStringLiteral("1")},
        {QStringLiteral("Ürün Adı"), QStringLiteral("ÜRÜN 1")},
        {QStringLiteral("Fiyat"), QStringLiteral("1,00")},
        {QStringLiteral("Miktar"), QStringLiteral("1")},
        {QStringLiteral("Tutar"), QStringLiteral("1,00")}};
    for (const auto& [title, valueText] : columns) {
        const report::PlacedItem* sub = nullptr;
        for (const report::PlacedItem& item : page.items)
            if (item.italic && item.text == title)
                sub = &item;
        QVERIFY2(sub, qPrintable(title));
        const auto under = std::find_if(values.begin(), values.end(), [&](auto* value) {
            return value->text == valueText && qAbs(value->box.left() - sub->box.left()) < 0.01;
        });
        QVERIFY2(under != values.end(), qPrintable(title));
        QCOMPARE((*under)->box.right(), sub->box.right());
        QCOMPARE(int((*under)->align), int(sub->align));
    }
}

void TstPages::longFirmNameWrapsAndPushesTheHeaderDown_data() {
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<QString>("title");
    QTest::newRow("detailed statement, A4")
        << QStringLiteral("frx_ekstrefull") << QStringLiteral("Ayrıntılı Hesap Ekstresi");
    QTest::newRow("collection receipt, A5 turned")
        << QStringLiteral("frx_dekont") << QStringLiteral("Ödeme Dekontu");
}

// A name longer than the line beside the logo goes on on a second line, whole; the address,
// the contact line and the title move down under it.
void TstPages::longFirmNameWrapsAndPushesTheHeaderDown() {
    QFETCH(QString, templateName);
    QFETCH(QString, title);
    frmmusteri_listesi holder;
    holder.loadFullStatement(1, {});
    const report::Document document = holder.prepare(templateName);
    const report::Page& page = document.pages.front();
    const report::PlacedItem* name = itemReading(page, firmName);
    const report::PlacedItem* address = itemReading(page, QStringLiteral("ŞİŞLİ İSTANBUL"));
    const report::PlacedItem* heading = itemReading(page, title);
    QVERIFY(name && address && heading);
    QVERIFY(name->box.right() <= document.width - 10 + 0.01);
    QImage measuring(1, 1, QImage::Format_RGB32);
    measuring.setDotsPerMeterX(std::lround(1200 / 0.0254));
    measuring.setDotsPerMeterY(std::lround(1200 / 0.0254));
    const double perMm = 1200 / 25.4;
    const QRectF needed =
        QFontMetricsF(report::reportFont(name->bold, name->pointSize), &measuring)
            .boundingRect(QRectF(0, 0, name->box.width() * perMm, 1e6), Qt::TextWordWrap, firmName);
    QVERIFY2(needed.height() / perMm > 8, "the name takes two lines");
    QVERIFY(name->box.height() >= needed.height() / perMm - 0.01);
    QVERIFY(address->box.top() >= name->box.bottom() - 0.01);
    const auto contact = std::find_if(page.items.begin(), page.items.end(), [](const auto& item) {
        return item.text.startsWith(QLatin1String("cicek.com"));
    });
    QVERIFY(contact != page.items.end());
    QVERIFY(contact->box.top() >= address->box.bottom() - 0.01);
    QVERIFY(heading->box.top() >= contact->box.bottom());
    const QString printed = pdfPages(document).value(0);
    QVERIFY2(printed.contains(QStringLiteral("PERAKENDE SATIŞ LİMİTED ŞİRKETİ")),
             qPrintable(printed));
}

// The preview's workbook of the daily report: the list's own columns from the first, no empty
// column between them, amounts, quantities, totals and row numbers as numbers.
void TstPages::previewSheetHoldsValuesInTheListsColumns() {
    QTemporaryDir dir;
    frmmusteri_listesi holder;
    holder.loadDailyCreditReport();
    const QString daily = exportThroughPreview(holder, QStringLiteral("frx_gunlukrapor"),
                                               QStringLiteral("exportXlsx"),
                                               dir.filePath(QStringLiteral("gunluk.xlsx")));
    QVERIFY(!daily.isEmpty());
    const QList<QList<SheetEntry>> rows = sheetEntries(daily);
    const auto rowStarting = [&](const QString& first, const QString& second) {
        for (const QList<SheetEntry>& row : rows)
            if (row.size() > 1 && row[0].text == first && row[1].text == second)
                return row;
        return QList<SheetEntry>();
    };
    const auto texts = [](const QList<SheetEntry>& row) {
        QStringList all;
        for (const SheetEntry& entry : row)
            all << entry.text;
        return all;
    };
    QCOMPARE(texts(rowStarting(QStringLiteral("Sıra"), QStringLiteral("Açıklama"))),
             (QStringList{"Sıra", "Açıklama", "Fiyat", "Miktar", "Borç", "Tahsilat"}));
    QCOMPARE(texts(rowStarting(QStringLiteral("1"), QStringLiteral("ALİ"))),
             (QStringList{"1", "ALİ", "KAYA", "5321"}));
    const QList<SheetEntry> line =
        rowStarting(QStringLiteral("1"), QStringLiteral("MARKET ALIŞVERİŞİ"));
    QCOMPARE(line.size(), 6);
    QVERIFY(line[0].number);
    QVERIFY(!line[1].number);
    for (int column : {2, 3, 4, 5})
        QVERIFY2(line[column].number && line[column].format == QLatin1String("#,##0.00"),
                 qPrintable(line[column].text));
    QCOMPARE(line[2].text, QStringLiteral("60"));
    // A caption is followed by its figures, each a number.
    const QList<std::pair<const char*, QStringList>> totals{{"Toplam", {"120", "4"}},
                                                            {"Listelenen Toplam Borç ", {"120"}},
                                                            {"Listelenen Kalanı", {"116"}}};
    for (const auto& [caption, expected] : totals) {
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& cells) {
            return std::any_of(cells.begin(), cells.end(), [&](const SheetEntry& cell) {
                return cell.text == QString::fromUtf8(caption);
            });
        });
        QVERIFY2(row != rows.end(), caption);
        QStringList figures;
        bool after = false;
        for (const SheetEntry& cell : *row) {
            if (after && !cell.text.isEmpty()) {
                QVERIFY2(cell.number, qPrintable(cell.text));
                figures << cell.text;
            }
            after = after || cell.text == QString::fromUtf8(caption);
        }
        QCOMPARE(figures, expected);
    }

    // The detailed statement keeps its dates and times as dates and times of the sheet.
    holder.loadFullStatement(1, {});
    const QString full =
        exportThroughPreview(holder, QStringLiteral("frx_ekstrefull"), QStringLiteral("exportXlsx"),
                             dir.filePath(QStringLiteral("ekstre.xlsx")));
    QVERIFY(!full.isEmpty());
    bool sawTime = false;
    for (const QList<SheetEntry>& row : sheetEntries(full)) {
        for (const SheetEntry& entry : row) {
            if (entry.format == QLatin1String("hh:mm:ss")) {
                sawTime = true;
                QVERIFY(entry.number);
            }
            // No cell holds a time, a date or an amount as a text.
            QVERIFY2(entry.number || !entry.text.contains(QRegularExpression(QStringLiteral(
                                         "^(\\d\\d:\\d\\d:\\d\\d|\\d\\d\\.\\d\\d\\.\\d{4}|"
                                         "[₺-]*[\\d.]+,\\d\\d)$"))),
                     qPrintable(entry.text));
        }
    }
    QVERIFY(sawTime);
    const QList<SheetEntry> transaction = [&] {
        for (const QList<SheetEntry>& row : sheetEntries(full))
            if (row.size() > 1 && row[1].text == QStringLiteral("MARKET ALIŞVERİŞİ"))
                return row;
        return QList<SheetEntry>();
    }();
    const auto formatted = [&](const QString& format) {
        const auto found =
            std::find_if(transaction.begin(), transaction.end(),
                         [&](const SheetEntry& cell) { return cell.format == format; });
        return found == transaction.end() ? SheetEntry{} : *found;
    };
    QCOMPARE(formatted(QStringLiteral("dd.mm.yyyy")).text, QStringLiteral("46371")); // 15.12.2026
    QCOMPARE(formatted(QStringLiteral("hh:mm:ss")).text.toDouble(), 9.0 / 24);
}

// The Word export of the same report is one table with the list's columns and nothing between.
void TstPages::previewWordTableHasNoEmptyColumns() {
    QTemporaryDir dir;
    frmmusteri_listesi holder;
    holder.loadDailyCreditReport();
    const QString docx = exportThroughPreview(holder, QStringLiteral("frx_gunlukrapor"),
                                              QStringLiteral("exportDocx"),
                                              dir.filePath(QStringLiteral("gunluk.docx")));
    QVERIFY(!docx.isEmpty());
    const QString xml = QString::fromUtf8(zipEntry(docx, QStringLiteral("word/document.xml")));
    QCOMPARE(xml.count(QStringLiteral("<w:gridCol/>")), 6);
    QVERIFY(xml.contains(QRegularExpression(
        QStringLiteral("Sıra</w:t>.*Açıklama</w:t>.*Fiyat</w:t>.*Miktar</w:t>.*Borç</w:t>"
                       ".*Tahsilat</w:t></w:r></w:p></w:tc></w:tr>"))));
}

TELLAVO_TEST_CLASS(TstPages)
#include "tst_pages.moc"
