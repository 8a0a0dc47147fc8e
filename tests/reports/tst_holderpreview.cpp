#include "data/database.h"
#include "platform/report/preview.h"
#include "reports/frmmusteri_listesi.h"
#include "support/documents.h"
#include "support/modal.h"
#include "support/programfolder.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"

#include <QAction>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>

// What the holder hands its preview: a relayout for page setup, the rows of its exports and the
// printer asked for.
class TstHolderPreview : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void holderHandsThePreviewItsRelayoutRowsAndPrinter();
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
    prompts.answerFile(sheet);

    bool shown = false;
    whenModalShown([&](QWidget* window) {
        auto* preview = qobject_cast<report::PreviewWindow*>(window);
        QVERIFY(preview);
        shown = true;
        QCOMPARE(preview->printerName(), QPrinterInfo::defaultPrinterName());
        QVERIFY(preview->findChild<QAction*>(QStringLiteral("pageSetup"))->isEnabled());
        preview->findChild<QAction*>(QStringLiteral("exportXlsx"))->trigger();
        preview->close();
    });
    holder.show(QStringLiteral("frx_muslistesi"), nullptr, QStringLiteral("TERMAL YOK"));
    QVERIFY(shown);
    QVERIFY(prompts.allAnswersUsed());

    const QList<QStringList> rows = sheetCells(sheet + QStringLiteral(".xlsx"));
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
    QVERIFY2(title >= 0 && title < ali && ali < veli,
             qPrintable(QStringLiteral("%1 %2 %3").arg(title).arg(ali).arg(veli)));
    QVERIFY(rows[ali].contains(QStringLiteral("KAYA")));
}

TELLAVO_TEST_CLASS(TstHolderPreview)
#include "tst_holderpreview.moc"
