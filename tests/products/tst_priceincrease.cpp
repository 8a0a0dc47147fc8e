/*
 * Checks the price increase dialog by filling in its boxes, answering its prompts and reading the
 * sale prices back from tblstok. Each test starts with three products, two of which share a name.
 * The steps run while the dialog is open, and an answer is queued before the key or click that
 * raises its prompt, because the prompt appears during that call.
 */
#include "common/moneyedit.h"
#include "products/frmurunzamuygulama.h"
#include "products/productrecords.h"
#include "support/modal.h"
#include "support/programfolder.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

// The price increase dialog over the product records.
class TstPriceIncrease : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void listsAllProductsFirstThenTheNames();
    void refusals_data();
    void refusals();
    void confirmedIncreaseChangesTheChosenName();

private:
    QComboBox* names() { return dialog_->findChild<QComboBox*>(QStringLiteral("ComboBox1")); }
    MoneyEdit* rate() { return dialog_->findChild<MoneyEdit*>(QStringLiteral("moneyedt_fiyat")); }
    QStringList prices() {
        // Sorted by key, so the positions match the order of the insert in init(): ÇAY, CEVİZ,
        // ÇAY.
        const RowSet rows = db().query(QStringLiteral("SELECT SatisFiyati FROM tblstok ORDER BY Kimlik"));
        QStringList out;
        for (int i = 0; i < rows.recordCount(); ++i)
            out << rows.row(i).money(QStringLiteral("SatisFiyati")).toText(4);
        return out;
    }
    void typeRate(const QString& text) {
        rate()->setFocus();
        // The box already shows "0,00"; selecting it makes the typed rate replace that text.
        rate()->selectAll();
        typeKeys(rate(), text);
    }

    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ScriptedPrompts> prompts_;
    std::unique_ptr<frmurunzamuygulama> dialog_;
};

void TstPriceIncrease::init() {
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();
    prompts_ = std::make_unique<ScriptedPrompts>();
    dialog_ = std::make_unique<frmurunzamuygulama>();
    // Prices are stored in ten-thousandths, so 33300 is 3,33. The rows are added after the dialog
    // is constructed, which means it has to read the names when it opens.
    db().execute(QStringLiteral("INSERT INTO tblstok (Adi, SatisFiyati) VALUES ('ÇAY', 33300), "
                                "('CEVİZ', 200000), ('ÇAY', 10000)"));
}

void TstPriceIncrease::cleanup() {
    QVERIFY(prompts_->allAnswersUsed());
    dialog_.reset();
    prompts_.reset();
    folder_.reset();
}

void TstPriceIncrease::listsAllProductsFirstThenTheNames() {
    whileShown(*dialog_, [&] { dialog_->openModal(); }, [&] {
        QStringList items;
        for (int i = 0; i < names()->count(); ++i)
            items << names()->itemText(i);
        // The entry for all products leads, C sorts before Ç, and a name shared by two products
        // appears twice.
        QCOMPARE(items, QStringList({"TÜM ÜRÜNLER", "CEVİZ", "ÇAY", "ÇAY"}));
        QCOMPARE(rate()->text(), QStringLiteral("0,00"));
        dialog_->reject();
    });
    QCOMPARE(names()->count(), 0); // emptied on closing
}

void TstPriceIncrease::refusals_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("zero rate") << "ÇAY" << "0" << "Zam uygulanacak ürün adı veya zam oranı boş geçilemez";
    QTest::newRow("no name") << "" << "10" << "Zam uygulanacak ürün adı veya zam oranı boş geçilemez";
    // A rate of -150 would turn 3,33 into -1,665.
    QTest::newRow("leaves no price") << "ÇAY" << "-150" << "Zam oranı -100 veya daha küçük olamaz.";
    // The decimal sign is a comma, so a point in the rate is refused and not taken for 10,5 or
    // 105.
    QTest::newRow("unreadable rate") << "ÇAY" << "10.5" << "okunamadı";
}

void TstPriceIncrease::refusals() {
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    whileShown(*dialog_, [&] { dialog_->openModal(); }, [&] {
        // Sets the text without choosing an entry, which also allows the empty name.
        names()->setEditText(name);
        typeRate(typed);
        prompts_->answer(Prompts::Ok);
        QTest::keyClick(rate(), Qt::Key_F5);
        QVERIFY2(prompts_->last().text.contains(message), qPrintable(prompts_->last().text));
        // A refusal leaves the dialog open so the entry can be corrected.
        QVERIFY(dialog_->isVisible());
        dialog_->reject();
    });
    QCOMPARE(prices(), QStringList({"3,3300", "20,0000", "1,0000"}));
}

void TstPriceIncrease::confirmedIncreaseChangesTheChosenName() {
    whileShown(*dialog_, [&] { dialog_->openModal(); }, [&] {
        names()->setCurrentText(QStringLiteral("ÇAY"));
        typeRate(QStringLiteral("10"));
        // Declined first, to show that the prices change only after a Yes.
        prompts_->answer(Prompts::No);
        dialog_->findChild<QPushButton*>(QStringLiteral("SpeedButton2"))->click();
        QCOMPARE(prompts_->last().caption, QStringLiteral("Zam Uygulama Onay İşlemi"));
        QCOMPARE(prices(), QStringList({"3,3300", "20,0000", "1,0000"}));
        // Now 33300 becomes 36630 and 10000 becomes 11000, while CEVİZ keeps its price.
        prompts_->answer(Prompts::Yes);
        dialog_->findChild<QPushButton*>(QStringLiteral("SpeedButton2"))->click();
    });
    // Both products of that name, the exact amount, and the dialog closed.
    QCOMPARE(prices(), QStringList({"3,6630", "20,0000", "1,1000"}));
}

TELLAVO_TEST_CLASS(TstPriceIncrease)
#include "tst_priceincrease.moc"
