#include "data/database.h"
#include "platform/report/preview.h"
#include "reports/frmmusteri_listesi.h"
#include "support/documents.h"
#include "support/modal.h"
#include "support/programfolder.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// What the holder hands its preview: a relayout for page setup, the rows of its exports and the
// printer asked for.
class TstHolderPreview : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void holderHandsThePreviewItsRelayoutRowsAndPrinter();
    void longReportShowsItsFirstPagesWhileTheRestIsLaidOut();
    void printWithoutThePrinterSaysWhichAndWhere();
};

void TstHolderPreview::holderHandsThePreviewItsRelayoutRowsAndPrinter() {
    ClockFixture clock(QDateTime(QDate(2026, 12, 15), QTime(10, 20, 30)));
    ProgramFolder folder;
    folder.openShared();
    db().execute(QStringLiteral("INSERT INTO tblmusteri (Sirano, Adi, Soyadi, Cep) VALUES "
                                "(1, 'ALİ', 'KAYA', '5321'), (2, 'VELİ', 'ÇAK', '5322')"));
    frmmusteri_listesi holder;
    holder.loadCustomerList();
    QTemporaryDir dir;
    const QString sheet = dir.filePath(QStringLiteral("liste"));
    ScriptedPrompts prompts;
    // The answer has to be queued before the export asks for a file name. It has no suffix; the
    // export adds .xlsx, as the name read back below shows.
    prompts.answerFile(sheet);

    bool shown = false;
    whenModalShown([&](QWidget* window) {
        auto* preview = qobject_cast<report::PreviewWindow*>(window);
        QVERIFY(preview);
        // Set only after the window proved to be a report preview, so the check after show()
        // covers both that a window came and that it was the right one.
        shown = true;
        // No printer of the requested name is expected on the machine, so the preview falls back
        // to the system's default one.
        QCOMPARE(preview->printerName(), QPrinterInfo::defaultPrinterName());
        QVERIFY(preview->findChild<QAction*>(QStringLiteral("pageSetup"))->isEnabled());
        preview->findChild<QAction*>(QStringLiteral("exportXlsx"))->trigger();
        preview->close();
    });
    holder.show(QStringLiteral("frx_muslistesi"), nullptr, QStringLiteral("TERMAL YOK"));
    QVERIFY(shown);
    QVERIFY(prompts.allAnswersUsed());

    const QList<QStringList> rows = sheetCells(sheet + QStringLiteral(".xlsx"));
    // Gives the first row with a cell equal to the whole text, or -1. A cell that merely contains
    // the text does not count.
    const auto rowHolding = [&rows](const QString& text) {
        for (int i = 0; i < rows.size(); ++i) {
            if (rows[i].contains(text))
                return i;
        }
        return -1;
    };
    const int title = rowHolding(QStringLiteral("Müşteri Listesi"));
    const int ali = rowHolding(QStringLiteral("ALİ"));
    const int veli = rowHolding(QStringLiteral("VELİ"));
    // Title at 0 or later and a strictly rising chain also prove that all three rows were found,
    // so the index used next is valid.
    QVERIFY2(title >= 0 && title < ali && ali < veli,
             qPrintable(QStringLiteral("%1 %2 %3").arg(title).arg(ali).arg(veli)));
    QVERIFY(rows[ali].contains(QStringLiteral("KAYA")));
}

void TstHolderPreview::printWithoutThePrinterSaysWhichAndWhere() {
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        QSKIP("this computer has a printer, which would print the report");
    ProgramFolder folder;
    folder.openShared();
    frmmusteri_listesi holder;
    holder.loadCustomerList();
    ScriptedPrompts prompts;
    prompts.answer(Prompts::Ok); // the print dialog
    prompts.answer(Prompts::Ok); // the message
    whenModalShown([&](QWidget* window) {
        auto* preview = qobject_cast<report::PreviewWindow*>(window);
        QVERIFY(preview);
        preview->findChild<QAction*>(QStringLiteral("print"))->trigger();
        preview->close();
    });
    holder.show(QStringLiteral("frx_muslistesi"), nullptr, QStringLiteral("TERMAL YOK"));
    QVERIFY(prompts.allAnswersUsed());
    QCOMPARE(prompts.last().text,
             QStringLiteral("Rapor yazdırılamadı: \"TERMAL YOK\" adlı yazıcı bulunamadı.\rYazıcıyı "
                            "\"Ayarlar\" penceresinin \"Yazıcı\" sekmesinden seçiniz (fişler için "
                            "\"Termal Fiş Yazıcısı\")."));
}

TELLAVO_TEST_CLASS(TstHolderPreview)
void TstHolderPreview::longReportShowsItsFirstPagesWhileTheRestIsLaidOut() {
    ProgramFolder folder;
    folder.openShared();
    db().execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60000) "
        "INSERT INTO tblmusteri (Adi, Soyadi, Cep) SELECT 'MÜŞTERİ ' || i, 'YILMAZ', '532' || i "
        "FROM n"));
    frmmusteri_listesi holder;
    holder.loadCustomerList();
    ScriptedPrompts prompts; // an error report would find no answer and fail the test

    // What the user sees at the first moment the window answers, then closing it.
    int pagesAtFirstSight = 0;
    bool printableAtFirstSight = true;
    QString labelAtFirstSight;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* preview = qobject_cast<report::PreviewWindow*>(QApplication::activeModalWidget());
        if (!preview || !preview->isVisible())
            return;
        watch.stop();
        pagesAtFirstSight = preview->pageCount();
        printableAtFirstSight = preview->findChild<QAction*>(QStringLiteral("print"))->isEnabled();
        labelAtFirstSight = preview->findChild<QLabel*>(QStringLiteral("pageLabel"))->text();
        preview->close();
    });
    watch.start();
    holder.show(QStringLiteral("frx_muslistesi"), nullptr);

    // Far fewer pages than 60,000 customers fill: the layout was still running, and closing
    // the window ended it without an error. The closed preview gave its rows back.
    holder.loadCustomerList();
    const int allPages =
        holder.layoutPages(QStringLiteral("frx_muslistesi"), [](const report::Page&) {});
    QVERIFY2(pagesAtFirstSight >= 1 && pagesAtFirstSight < allPages / 2,
             qPrintable(QStringLiteral("%1 of %2").arg(pagesAtFirstSight).arg(allPages)));
    QVERIFY(!printableAtFirstSight);
    QVERIFY2(labelAtFirstSight.endsWith(QStringLiteral("…")), qPrintable(labelAtFirstSight));
    QVERIFY(prompts.shown().isEmpty());
}

#include "tst_holderpreview.moc"
