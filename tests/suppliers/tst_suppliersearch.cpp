#include "data/database.h"
#include "suppliers/frmtedarikcibul.h"
#include "suppliers/suppliers.h"
#include "support/modal.h"
#include "support/programfolder.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QLineEdit>
#include <QTableView>
#include <QTest>

// The supplier search's own rules, driven through its controls while it is open: the last
// edited box decides alone, only the firm box folds to upper case, and Enter chooses from the
// firm box only.
class TstSupplierSearch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void theLastEditedBoxDecidesAlone();
    void enterChoosesFromTheFirmBoxOnly();

private:
    qint64 addSupplier(const QString& adi, const QString& sektoru);
    QLineEdit* box(const char* name) { return screen_->findChild<QLineEdit*>(QLatin1String(name)); }
    QTableView* grid() { return screen_->findChild<QTableView*>(QStringLiteral("DBGrid1")); }
    QStringList names();

    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ScriptedPrompts> prompts_;
    std::unique_ptr<frmtedarikcibul> screen_;
};

void TstSupplierSearch::init() {
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();
    prompts_ = std::make_unique<ScriptedPrompts>();
    screen_ = std::make_unique<frmtedarikcibul>();
    addSupplier(QStringLiteral("İPEK GIDA"), QStringLiteral("GIDA"));
    addSupplier(QStringLiteral("BETA KAĞIT"), QStringLiteral("KIRTASİYE"));
    addSupplier(QStringLiteral("ACME"), QStringLiteral("KIRTASİYE"));
}

void TstSupplierSearch::cleanup() {
    QVERIFY(prompts_->allAnswersUsed());
    screen_.reset();
    prompts_.reset();
    folder_.reset();
}

qint64 TstSupplierSearch::addSupplier(const QString& adi, const QString& sektoru) {
    SupplierFields fields;
    fields.adi = adi;
    fields.sektoru = sektoru;
    return suppliers::add(db(), fields);
}

QStringList TstSupplierSearch::names() {
    QStringList texts;
    const QAbstractItemModel* model = grid()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, 0).data().toString();
    return texts;
}

void TstSupplierSearch::theLastEditedBoxDecidesAlone() {
    whileShown(
        *screen_, [this] { screen_->openModal(); },
        [this] {
            typeKeys(box("Edit1"), QStringLiteral("i"));
            QCOMPARE(box("Edit1")->text(), QStringLiteral("İ"));
            QCOMPARE(names(), QStringList({"İPEK GIDA"}));
            // The sector box keeps its letters as typed and replaces the firm search.
            typeKeys(box("Edit2"), QStringLiteral("kırt"));
            QCOMPARE(box("Edit2")->text(), QStringLiteral("kırt"));
            QCOMPARE(names(), QStringList({"BETA KAĞIT", "ACME"}));
            // Emptied, a box other than the firm box lists every supplier as they were entered.
            box("Edit2")->selectAll();
            QTest::keyClick(box("Edit2"), Qt::Key_Backspace);
            QCOMPARE(names(), QStringList({"İPEK GIDA", "BETA KAĞIT", "ACME"}));
            QTest::keyClick(box("Edit2"), Qt::Key_Escape);
        });
}

void TstSupplierSearch::enterChoosesFromTheFirmBoxOnly() {
    std::optional<QString> received;
    screen_->registerReceiver(SupplierSearchMode::Senet, [&](const RowRef& row) {
        received = row.text(QStringLiteral("Adi"));
    });
    screen_->setDisplay(SupplierSearchMode::Senet);
    whileShown(
        *screen_, [this] { screen_->openModal(); },
        [&] {
            for (QWidget* elsewhere :
                 {static_cast<QWidget*>(box("Edit2")), static_cast<QWidget*>(box("Edit4")),
                  static_cast<QWidget*>(grid())}) {
                elsewhere->setFocus();
                QTest::keyClick(elsewhere, Qt::Key_Return);
                QVERIFY(screen_->isVisible());
            }
            QVERIFY(!received);
            QTest::keyClick(box("Edit1"), Qt::Key_Down);
            QTest::keyClick(box("Edit1"), Qt::Key_Return);
        });
    QCOMPARE(received, std::optional<QString>(QStringLiteral("BETA KAĞIT")));
}

TELLAVO_TEST_CLASS(TstSupplierSearch)
#include "tst_suppliersearch.moc"
