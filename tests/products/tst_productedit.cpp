#include "common/moneyedit.h"
#include "common/role.h"
#include "products/frmurunduzelt.h"
#include "products/productrecords.h"
#include "support/modal.h"
#include "support/programfolder.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// The edit screen: fields bound to the selected product, saving on "Kaydet" and silently
// when another product is selected, deleting one or all.
class TstProductEdit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void storedDecimalsSurviveAnEditOfTheDescription();
    void selectingAnotherProductSavesTheEdit();
    void failedSilentSaveKeepsTheSelection();
    void renameIntoAnotherProductsNameIsRefused();
    void productsOfASharedNameCanBeCorrected();
    void negativeSalePriceIsRefused();
    void searchesListWhatContainsTheText();
    void deleteOneAndDeleteAll();

private:
    template <typename T> T* child(const char* name) {
        return screen_->findChild<T*>(QString::fromLatin1(name));
    }
    QLineEdit* box(const char* name) { return child<QLineEdit>(name); }
    QTableView* list() { return child<QTableView>("DBGrid1"); }
    void select(int row) { list()->selectRow(row); }
    int selectedRow() { return list()->currentIndex().row(); }
    // Goes through the keyboard and not setText(), so the box treats the text as a user's edit.
    void retype(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        typeKeys(field, text);
    }
    // The result is dereferenced unchecked, so the key must belong to a product that still exists.
    ProductFields stored(qint64 key) { return products::findByKey(db(), key)->fields; }
    void onScreen(const std::function<void()>& steps) {
        whileShown(*screen_, [&] { screen_->openModal(); }, [&] {
            // A failed check inside the steps returns only from them, so reject() still runs and
            // the screen does not stay open.
            steps();
            screen_->reject();
        });
    }

    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ScriptedPrompts> prompts_;
    std::unique_ptr<frmurunduzelt> screen_;
    qint64 tea_ = 0, nuts_ = 0;
};

void TstProductEdit::init() {
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();
    prompts_ = std::make_unique<ScriptedPrompts>();
    ProductFields tea;
    tea.barcode = QStringLiteral("8690001");
    tea.name = QStringLiteral("ÇAY");
    // An eighth has an exact binary form, so the quantity can later be compared with plain
    // equality.
    tea.quantity = 2.125;
    tea.purchasePrice = Money::fromTenThousandths(10001); // 1,0001
    tea.salePrice = Money::fromTenThousandths(36630);     // 3,663 after a 10 % increase
    tea.purchaseDate = QDate(2026, 1, 5);
    tea.expiryDate = QDate(2027, 1, 5);
    tea_ = products::add(db(), tea);
    ProductFields nuts;
    // Contains the whole barcode of the tea, which lets one search text match both products.
    nuts.barcode = QStringLiteral("18690001");
    nuts.name = QStringLiteral("CEVİZ");
    nuts.salePrice = Money::fromWhole(20);
    nuts_ = products::add(db(), nuts);
    screen_ = std::make_unique<frmurunduzelt>();
    // The list in name order: CEVİZ, then ÇAY.
    products::setListOrder(db(), QStringLiteral("Adi"));
}

void TstProductEdit::cleanup() {
    QVERIFY(prompts_->allAnswersUsed());
    screen_.reset();
    prompts_.reset();
    folder_.reset();
}

void TstProductEdit::storedDecimalsSurviveAnEditOfTheDescription() {
    onScreen([&] {
        select(1);
        QCOMPARE(box("edt_adi")->text(), QStringLiteral("ÇAY"));
        // Three decimals, as many as the stored price needs; showing only two would lose the last
        // one on saving.
        QCOMPARE(box("moneyedt_satis")->text(), QStringLiteral("3,663"));
        QCOMPARE(box("edt_adet")->text(), QStringLiteral("2,125"));
        child<QPlainTextEdit>("mm_aciklama")->setFocus();
        typeKeys(child<QPlainTextEdit>("mm_aciklama"), QStringLiteral("raf 3"));
        // Passing through the price boxes rounds nothing either.
        box("moneyedt_alis")->setFocus();
        box("moneyedt_satis")->setFocus();
        box("edt_adet")->setFocus();
        prompts_->answer(Prompts::Yes);
        child<QPushButton>("btn_kaydet")->click();
        QCOMPARE(prompts_->last().text, QStringLiteral("Bu Bilgileri Kaydetmek İstediğinize Emin misiniz ?"));
    });
    const ProductFields after = stored(tea_);
    // Typed in small letters and stored in capitals.
    QCOMPARE(after.description, QStringLiteral("RAF 3"));
    // None of these fields was edited, so each must come back exactly as init() stored it.
    QCOMPARE(after.salePrice, Money::fromTenThousandths(36630));
    QCOMPARE(after.purchasePrice, Money::fromTenThousandths(10001));
    QCOMPARE(after.quantity, 2.125);
    QCOMPARE(after.expiryDate, QDate(2027, 1, 5));
}

void TstProductEdit::selectingAnotherProductSavesTheEdit() {
    onScreen([&] {
        select(0);
        retype(box("moneyedt_satis"), QStringLiteral("21,5"));
        select(1); // no question: the edit of CEVİZ is saved as the selection moves
        QCOMPARE(box("edt_adi")->text(), QStringLiteral("ÇAY"));
        // 21,5 is 215000 ten-thousandths. It is read while the screen is still open, so the save
        // happened on the move and not on closing.
        QCOMPARE(stored(nuts_).salePrice, Money::fromTenThousandths(215000));
        // Once the selection has settled the list shows the saved price, ÇAY still selected.
        QTRY_COMPARE(list()->model()->index(0, 5).data().toString(), QStringLiteral("21,50"));
        // Refreshing the list must not throw the selection back to the first row.
        QCOMPARE(selectedRow(), 1);
        QCOMPARE(box("edt_adi")->text(), QStringLiteral("ÇAY"));
    });
    // The typed price went to the product that was being left, not to the one just selected.
    QCOMPARE(stored(tea_).salePrice, Money::fromTenThousandths(36630));
}

void TstProductEdit::failedSilentSaveKeepsTheSelection() {
    onScreen([&] {
        select(0);
        // In capitals this is the name of the other product, so the silent save has to fail.
        retype(box("edt_adi"), QStringLiteral("çay"));
        prompts_->answer(Prompts::Ok);
        select(1);
        QCOMPARE(prompts_->last().caption, QStringLiteral("Kayıt Onay"));
        // The refused save puts the selection back on the row whose edit is still unsaved.
        QCOMPARE(selectedRow(), 0);
        QCOMPARE(box("edt_adi")->text(), QStringLiteral("ÇAY")); // as typed, not saved
        // A search drops the edit.
        typeKeys(box("edt_urunadiara"), QStringLiteral("c"));
        // Only CEVİZ contains a plain C, and its name is shown as stored, without the edit.
        QCOMPARE(box("edt_adi")->text(), QStringLiteral("CEVİZ"));
    });
    QCOMPARE(stored(nuts_).name, QStringLiteral("CEVİZ"));
}

void TstProductEdit::renameIntoAnotherProductsNameIsRefused() {
    onScreen([&] {
        select(0);
        retype(box("edt_adi"), QStringLiteral("çay"));
        prompts_->answer(Prompts::Ok);
        child<QPushButton>("btn_kaydet")->click();
        QCOMPARE(prompts_->shown().size(), 1); // the refusal, not the question
        QCOMPARE(prompts_->last().text,
                 QStringLiteral("Girilen Ürün daha önce ürünler tablosuna eklenmiş. Yeni kayıt "
                                "yerine güncelleme işlemi yapabilirsiniz."));
        // The name it already has is its own.
        retype(box("edt_adi"), QStringLiteral("ceviz"));
        // This time the confirmation question comes, because a product's own name does not count
        // as taken.
        prompts_->answer(Prompts::Yes);
        child<QPushButton>("btn_kaydet")->click();
    });
    QCOMPARE(stored(nuts_).name, QStringLiteral("CEVİZ"));
    QCOMPARE(products::names(db()), QStringList({"CEVİZ", "ÇAY"}));
}

// Old files and the supplier invoice's "Hayır" leave two products of one name; each can still
// be corrected, by "Kaydet" and by the silent save of a row change.
void TstProductEdit::productsOfASharedNameCanBeCorrected() {
    ProductFields namesake;
    namesake.barcode = QStringLiteral("8690009");
    namesake.name = QStringLiteral("ÇAY");
    namesake.salePrice = Money::fromWhole(5);
    const qint64 other = products::add(db(), namesake);
    // The row whose barcode cell holds the text.
    const auto rowWith = [&](const QString& barcode) {
        const QAbstractItemModel* model = list()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            for (int column = 0; column < model->columnCount(); ++column)
                if (model->index(row, column).data().toString() == barcode)
                    return row;
        return -1;
    };
    onScreen([&] {
        select(rowWith(QStringLiteral("8690009")));
        QCOMPARE(box("edt_barkodu")->text(), QStringLiteral("8690009"));
        retype(box("moneyedt_satis"), QStringLiteral("6,5"));
        prompts_->answer(Prompts::Yes);
        child<QPushButton>("btn_kaydet")->click();
        QCOMPARE(prompts_->last().text,
                 QStringLiteral("Bu Bilgileri Kaydetmek İstediğinize Emin misiniz ?"));
        QCOMPARE(stored(other).salePrice, Money::fromTenThousandths(65000));

        select(rowWith(QStringLiteral("8690001")));
        QCOMPARE(box("edt_barkodu")->text(), QStringLiteral("8690001"));
        retype(box("moneyedt_satis"), QStringLiteral("4"));
        select(0); // no message: the silent save goes through and the selection moves
        QCOMPARE(selectedRow(), 0);
        QCOMPARE(box("edt_adi")->text(), QStringLiteral("CEVİZ"));
    });
    QCOMPARE(stored(tea_).salePrice, Money::fromWhole(4));
    QCOMPARE(stored(other).salePrice, Money::fromTenThousandths(65000));
}

void TstProductEdit::negativeSalePriceIsRefused() {
    onScreen([&] {
        select(0);
        retype(box("moneyedt_satis"), QStringLiteral("-5"));
        prompts_->answer(Prompts::Ok);
        child<QPushButton>("btn_kaydet")->click();
        QCOMPARE(prompts_->last().text, QStringLiteral("Satış Fiyatı eksi olamaz."));
        QVERIFY(box("moneyedt_satis")->hasFocus());
    });
    QCOMPARE(stored(nuts_).salePrice, Money::fromWhole(20));
}

void TstProductEdit::searchesListWhatContainsTheText() {
    onScreen([&] {
        typeKeys(box("edt_barkodara"), QStringLiteral("8690001"));
        // The text is the full code of one product and the tail of the other, 18690001, so both
        // are listed.
        QCOMPARE(list()->model()->rowCount(), 2);
        // Emptied first, so the barcode text plays no part in the search by name.
        box("edt_barkodara")->clear();
        typeKeys(box("edt_urunadiara"), QStringLiteral("ç"));
        // Ç and C are different letters to the search, so CEVİZ is not listed.
        QCOMPARE(list()->model()->rowCount(), 1);
        QCOMPARE(box("edt_adi")->text(), QStringLiteral("ÇAY"));
    });
}

void TstProductEdit::deleteOneAndDeleteAll() {
    QAction* deleteAll = nullptr;
    // The command has no button to look for; it is found by its text among the actions of the
    // list.
    for (QAction* action : screen_->findChild<QTableView*>(QStringLiteral("DBGrid1"))->actions())
        if (action->text() == QStringLiteral("Tüm Ürünleri Sil"))
            deleteAll = action;
    QVERIFY(deleteAll);
    onScreen([&] {
        select(1);
        prompts_->answer(Prompts::Yes);
        child<QPushButton>("btn_sil")->click();
        QCOMPARE(list()->model()->rowCount(), 1);
        // After the deletion the remaining product is selected and fills the boxes.
        QCOMPARE(box("edt_adi")->text(), QStringLiteral("CEVİZ"));

        setRunRole(QStringLiteral("Yetkisiz"));
        prompts_->answer(Prompts::Ok);
        deleteAll->trigger();
        // Set back before the checks: a failing check would leave the steps at once, and the role
        // would stay in force for later tests.
        setRunRole(QString());
        QCOMPARE(prompts_->last().caption, QStringLiteral("Yetki Uyarısı"));
        QCOMPARE(list()->model()->rowCount(), 1);

        // Queues Yes, Yes and Ok. Together with the typed text below, they must be ready before
        // trigger(), which runs through the whole exchange.
        for (int i = 0; i < 3; ++i)
            prompts_->answer(i < 2 ? Prompts::Yes : Prompts::Ok);
        prompts_->answerText(QStringLiteral("ankara"));
        deleteAll->trigger();
        QCOMPARE(list()->model()->rowCount(), 0);
    });
    QVERIFY(products::names(db()).isEmpty());
}

TELLAVO_TEST_CLASS(TstProductEdit)
#include "tst_productedit.moc"
