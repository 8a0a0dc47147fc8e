#include "products/frmsonkullanma.h"
#include "products/frmstoklistesi.h"
#include "products/productrecords.h"
#include "support/modal.h"
#include "support/programfolder.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// The product picker of the credit sale entry, and the expiry report's dialog.
class TstPicker : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void stockColours_data();
    void stockColours();
    void enterChooses_data();
    void enterChooses();
    void enterWithNothingFound();
    void expiryReportRange_data();
    void expiryReportRange();

private:
    QLineEdit* box(const char* name) { return picker_->findChild<QLineEdit*>(QString::fromLatin1(name)); }
    QTableView* list() { return picker_->findChild<QTableView*>(QStringLiteral("DBAdvGrid1")); }
    qint64 add(const char* barcode, const char* name, double quantity, const char* expiry = "") {
        ProductFields f;
        f.barcode = QString::fromUtf8(barcode);
        f.name = QString::fromUtf8(name);
        f.quantity = quantity;
        f.salePrice = Money::fromWhole(static_cast<qint64>(std::abs(quantity) * 10) + 1);
        f.expiryDate = QDate::fromString(QString::fromLatin1(expiry), QStringLiteral("dd.MM.yyyy"));
        return products::add(db(), f);
    }
    // Opens the picker, runs the steps on it and answers what it handed back.
    std::optional<PickedProduct> pickWith(const std::function<void()>& steps) {
        std::optional<PickedProduct> picked;
        whileShown(*picker_, [&] { picked = picker_->pick(); }, steps);
        return picked;
    }

    std::unique_ptr<ClockFixture> clock_;
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ScriptedPrompts> prompts_;
    std::unique_ptr<frmstoklistesi> picker_;
};

void TstPicker::init() {
    // A leap day, because the report's default range ends two years later, in a year without a 29
    // February.
    clock_ = std::make_unique<ClockFixture>(QDateTime(QDate(2024, 2, 29), QTime(10, 0)));
    folder_ = std::make_unique<ProgramFolder>();
    // Has to come before the tests record products, since they go through db().
    folder_->openShared();
    prompts_ = std::make_unique<ScriptedPrompts>();
    picker_ = std::make_unique<frmstoklistesi>();
}

void TstPicker::cleanup() {
    // An answer left over means that a message box the test expected did not appear.
    QVERIFY(prompts_->allAnswersUsed());
    picker_.reset();
    prompts_.reset();
    folder_.reset();
    clock_.reset();
}

void TstPicker::stockColours_data() {
    QTest::addColumn<double>("quantity");
    QTest::addColumn<bool>("red");
    // Half a piece counts as too little, so the change to green lies above 0.5 and no higher than
    // 1.
    QTest::newRow("half") << 0.5 << true;
    QTest::newRow("none") << 0.0 << true;
    QTest::newRow("owed") << -3.0 << true;
    QTest::newRow("one") << 1.0 << false;
    QTest::newRow("twelve") << 12.0 << false;
}

void TstPicker::stockColours() {
    QFETCH(double, quantity);
    QFETCH(bool, red);
    add("1", "ELMA", quantity);
    pickWith([&] {
        const QColor colour = list()->model()->index(0, 2).data(Qt::ForegroundRole).value<QColor>();
        QCOMPARE(colour, red ? QColor(Qt::red) : QColor(Qt::darkGreen));
        picker_->reject();
    });
}

void TstPicker::enterChooses_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("chosen");
    // The longer code was recorded first, so it also comes first in the list.
    QTest::newRow("scanned code, not the longer one") << "edt_barkodara" << "8690001" << "CEVİZ";
    QTest::newRow("part of codes: first in table order") << "edt_barkodara" << "869" << "FINDIK";
    QTest::newRow("part of a name: first in table order") << "edt_adiara" << "iz" << "CEVİZ İÇİ";
    QTest::newRow("name equal, not the longer one") << "edt_adiara" << "ceviz" << "CEVİZ";
}

void TstPicker::enterChooses() {
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, chosen);
    add("18690001", "FINDIK", 0.5);
    add("555", "CEVİZ İÇİ", 0.5);
    add("8690001", "CEVİZ", 4);
    const std::optional<PickedProduct> picked = pickWith([&] {
        QLineEdit* search = this->box(box.toLatin1().constData());
        search->setFocus();
        typeKeys(search, typed);
        QTest::keyClick(search, Qt::Key_Return);
    });
    QVERIFY(picked);
    QCOMPARE(picked->name, chosen);
    QCOMPARE(picked->salePrice, chosen == QStringLiteral("CEVİZ") ? Money::fromWhole(41) : Money::fromWhole(6));
    // The next opening starts afresh.
    pickWith([&] {
        QCOMPARE(this->box("edt_barkodara")->text(), QString());
        QCOMPARE(this->box("edt_adiara")->text(), QString());
        QCOMPARE(list()->model()->rowCount(), 3);
        picker_->reject();
    });
}

void TstPicker::enterWithNothingFound() {
    add("8690001", "CEVİZ", 4);
    const std::optional<PickedProduct> picked = pickWith([&] {
        typeKeys(box("edt_barkodara"), QStringLiteral("777"));
        // Typing alone narrows the list, before Enter is pressed.
        QCOMPARE(list()->model()->rowCount(), 0);
        prompts_->answer(Prompts::Ok);
        QTest::keyClick(box("edt_barkodara"), Qt::Key_Return);
        QCOMPARE(prompts_->last().text, QStringLiteral("Ürün bulanamadı. Ürün Barkodunu kontrol ediniz."));
        QCOMPARE(box("edt_barkodara")->text(), QString());
        // Clearing the box also lifts the filter, so the one recorded product is back.
        QCOMPARE(list()->model()->rowCount(), 1);
        // The arrows move the selection without leaving the box; "Seç" hands it over.
        QTest::keyClick(box("edt_barkodara"), Qt::Key_Down);
        QVERIFY(box("edt_barkodara")->hasFocus());
        picker_->findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    });
    QVERIFY(picked);
    QCOMPARE(picked->barcode, QStringLiteral("8690001"));
}

void TstPicker::expiryReportRange_data() {
    QTest::addColumn<bool>("inStockOnly");
    QTest::addColumn<QStringList>("listed");
    // The names come in the order they were recorded, not by date: BİTMİŞ expires in 2025 and
    // still follows SON GÜN of 2026.
    QTest::newRow("all") << false << QStringList({"BUGÜN", "SON GÜN", "BİTMİŞ", "SINIRSIZ"});
    // BİTMİŞ drops out with quantity 0. SINIRSIZ stays because it is marked unlimited, although no
    // quantity is set for it.
    QTest::newRow("in stock only") << true << QStringList({"BUGÜN", "SON GÜN", "SINIRSIZ"});
}

void TstPicker::expiryReportRange() {
    QFETCH(bool, inStockOnly);
    QFETCH(QStringList, listed);
    // The dates sit on both edges of the range: DÜN is one day before it and SONRA one day after,
    // while BUGÜN and SON GÜN fall on its first and last day.
    add("", "DÜN", 5, "28.02.2024");
    add("", "BUGÜN", 5, "29.02.2024");
    add("", "SON GÜN", 5, "28.02.2026");
    add("", "SONRA", 5, "01.03.2026");
    add("", "BİTMİŞ", 0, "01.01.2025");
    add("", "TARİHSİZ", 5);
    // Filled in by hand because add() cannot mark a product as unlimited.
    ProductFields service;
    service.name = QStringLiteral("SINIRSIZ");
    service.unlimited = true;
    service.expiryDate = QDate(2025, 5, 5);
    products::add(db(), service);

    QStringList shown;
    // The dialog hands its rows to this function, so the test reads the names from the data and
    // needs no report window.
    frmsonkullanma dialog([&](RowSet rows, QWidget*) {
        for (int i = 0; i < rows.recordCount(); ++i)
            shown << rows.row(i).text(QStringLiteral("Adi"));
    });
    whileShown(dialog, [&] { dialog.openModal(); }, [&] {
        QCOMPARE(dialog.findChild<QDateEdit*>(QStringLiteral("dtilktarih"))->date(), QDate(2024, 2, 29));
        // Two years after 29 February 2024 is 28 February 2026.
        QCOMPARE(dialog.findChild<QDateEdit*>(QStringLiteral("dtsontarih"))->date(), QDate(2026, 2, 28));
        dialog.findChild<QCheckBox*>(QStringLiteral("chk_stokdurumu"))->setChecked(inStockOnly);
        dialog.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    });
    QCOMPARE(shown, listed);
}

TELLAVO_TEST_CLASS(TstPicker)
#include "tst_picker.moc"
