#include "common/moneyedit.h"
#include "products/frmurunekle.h"
#include "products/productrecords.h"
#include "support/modal.h"
#include "support/programfolder.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

// The add screen as the shop uses it: barcodes typed or scanned (digits, then Enter), the
// fields, and "Kaydet" or "Güncelle".
class TstProductEntry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void scannedKnownBarcodeIsCorrectedInPlace();
    void unknownBarcodeAfterAKnownOneAddsAgain();
    void negativePricesAreRefused_data();
    void negativePricesAreRefused();
    void namesAndEmptyBarcodes();
    void aScannedProductOfASharedNameIsUpdated();
    void quantities_data();
    void quantities();
    void expiryFollowsThePurchaseDate_data();
    void expiryFollowsThePurchaseDate();
    void mistypedExpiryIsNamedAndNeverSaved();

private:
    template <typename T> T* child(const char* name) {
        return screen_->findChild<T*>(QString::fromLatin1(name));
    }
    QLineEdit* box(const char* name) { return child<QLineEdit>(name); }
    QPushButton* saveButton() { return child<QPushButton>("btn_kaydet"); }
    // Types at the end of what the box already holds, without clearing it, and then sends Enter as
    // a scanner does.
    void scan(const QString& barcode) {
        box("edt_barkodu")->setFocus();
        typeKeys(box("edt_barkodu"), barcode);
        QTest::keyClick(box("edt_barkodu"), Qt::Key_Return);
    }
    void retype(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        typeKeys(field, text);
    }
    // Counts the rows in the table itself, so a product added by mistake shows up even if the
    // screen does not list it.
    int productCount() {
        return static_cast<int>(
            db().query(QStringLiteral("SELECT COUNT(*) AS n FROM tblstok")).row(0).integer(QStringLiteral("n")));
    }
    // Runs the steps on the open screen, then closes it.
    void onScreen(const std::function<void()>& steps) {
        whileShown(*screen_, [&] { screen_->openModal(); }, [&] {
            // If a check in the steps fails, only the steps are left; the screen is still closed
            // afterwards.
            steps();
            screen_->reject();
        });
    }

    std::unique_ptr<ClockFixture> clock_;
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ScriptedPrompts> prompts_;
    std::unique_ptr<frmurunekle> screen_;
};

void TstProductEntry::init() {
    // Set before the screen is built, so the screen cannot pick up the real date.
    clock_ = std::make_unique<ClockFixture>(QDateTime(QDate(2026, 12, 15), QTime(10, 0)));
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();
    prompts_ = std::make_unique<ScriptedPrompts>();
    screen_ = std::make_unique<frmurunekle>();
}

void TstProductEntry::cleanup() {
    // An unused answer points to a refusal or question that should have come up and did not.
    QVERIFY(prompts_->allAnswersUsed());
    screen_.reset();
    prompts_.reset();
    folder_.reset();
    clock_.reset();
}

void TstProductEntry::scannedKnownBarcodeIsCorrectedInPlace() {
    ProductFields known;
    known.barcode = QStringLiteral("8690001");
    known.name = QStringLiteral("ÇAY");
    known.unit = QStringLiteral("PAKET");
    known.unlimited = true;
    known.salePrice = Money::fromTenThousandths(36630); // 3,663 after an increase
    known.purchaseDate = QDate(2026, 1, 5);
    known.expiryDate = QDate(2026, 6, 30);
    known.boughtFrom = QStringLiteral("TOPTANCI");
    known.description = QStringLiteral("RAF 3");
    const qint64 key = products::add(db(), known);

    onScreen([&] {
        scan(QStringLiteral("8690001"));
        QCOMPARE(saveButton()->text(), QStringLiteral("Güncelle"));
        QCOMPARE(box("edt_adi")->text(), QStringLiteral("ÇAY"));
        QCOMPARE(child<QPlainTextEdit>("mm_aciklama")->toPlainText(), QStringLiteral("RAF 3"));
        QCOMPARE(child<QDateEdit>("dt_sonkullanmatarihi")->date(), QDate(2026, 6, 30));
        QVERIFY(child<QCheckBox>("CheckBox1")->isChecked());
        QCOMPARE(box("moneyedt_satis")->text(), QStringLiteral("3,6630"));
        // Emptying the barcode keeps the product that was found, and saving asks first.
        box("edt_barkodu")->clear();
        QCOMPARE(saveButton()->text(), QStringLiteral("Güncelle"));
        QCOMPARE(box("edt_adi")->text(), QStringLiteral("ÇAY"));
        retype(box("moneyedt_satis"), QStringLiteral("4,25"));
        prompts_->answer(Prompts::No);
        saveButton()->click();
        QCOMPARE(prompts_->shown().size(), 1);
        QCOMPARE(prompts_->last().text,
                 QStringLiteral("Barkod kutusu boşaltıldı, ancak ekran hâlâ barkoduyla bulunan "
                                "\"ÇAY\" (barkodu 8690001) ürününü güncelliyor. Bu ürünün "
                                "bilgileri ekrandakilerle değiştirilecek ve barkodu silinecek. "
                                "Güncellensin mi ?"));
        QCOMPARE(prompts_->last().caption, QStringLiteral("Güncelleme Onay"));
        QCOMPARE(products::findByKey(db(), key)->fields.salePrice, known.salePrice);
        QCOMPARE(saveButton()->text(), QStringLiteral("Güncelle"));
        prompts_->answer(Prompts::Yes);
        saveButton()->click();
        QCOMPARE(saveButton()->text(), QStringLiteral("Kaydet"));
        QCOMPARE(box("edt_adi")->text(), QString());
    });
    QCOMPARE(productCount(), 1);
    const ProductFields after = products::findByKey(db(), key)->fields;
    QCOMPARE(after.salePrice, Money::fromTenThousandths(42500));
    QCOMPARE(after.description, QStringLiteral("RAF 3"));
    QCOMPARE(after.expiryDate, QDate(2026, 6, 30));
    QCOMPARE(after.purchaseDate, QDate(2026, 1, 5));
    QVERIFY(after.unlimited);
    QCOMPARE(after.unit, QStringLiteral("PAKET"));
    QCOMPARE(after.barcode, QString());
}

void TstProductEntry::negativePricesAreRefused_data() {
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("message");
    QTest::newRow("purchase price") << "moneyedt_alis"
                                    << "Alış Fiyatı eksi olamaz.";
    QTest::newRow("sale price") << "moneyedt_satis"
                                << "Satış Fiyatı eksi olamaz.";
}

void TstProductEntry::negativePricesAreRefused() {
    QFETCH(QString, price);
    QFETCH(QString, message);
    ProductFields known;
    known.barcode = QStringLiteral("8690001");
    known.name = QStringLiteral("ÇAY");
    known.salePrice = Money::fromWhole(5);
    const qint64 key = products::add(db(), known);
    onScreen([&] {
        QLineEdit* priceBox = box(price.toLatin1().constData());
        for (bool updating : {false, true}) {
            if (updating)
                scan(QStringLiteral("8690001"));
            else
                retype(box("edt_adi"), QStringLiteral("şeker"));
            retype(priceBox, QStringLiteral("-5"));
            prompts_->answer(Prompts::Ok);
            saveButton()->click();
            QCOMPARE(prompts_->shown().size(), updating ? 2 : 1);
            QCOMPARE(prompts_->last().text, message);
            QCOMPARE(prompts_->last().caption, QStringLiteral("Uyarı"));
            QVERIFY(priceBox->hasFocus());
        }
    });
    QCOMPARE(productCount(), 1);
    QCOMPARE(products::findByKey(db(), key)->fields.salePrice, Money::fromWhole(5));
}

void TstProductEntry::unknownBarcodeAfterAKnownOneAddsAgain() {
    ProductFields known;
    known.barcode = QStringLiteral("8690001");
    known.name = QStringLiteral("ÇAY");
    products::add(db(), known);
    onScreen([&] {
        scan(QStringLiteral("8690001"));
        QCOMPARE(box("edt_adi")->text(), QStringLiteral("ÇAY"));
        // One more digit: no product has it, so the screen is back to adding, emptied.
        typeKeys(box("edt_barkodu"), QStringLiteral("9"));
        QCOMPARE(saveButton()->text(), QStringLiteral("Kaydet"));
        QCOMPARE(box("edt_adi")->text(), QString());
        // The digits just typed stay, although the product's name is cleared; otherwise a longer
        // code could not be typed past a shorter known one.
        QCOMPARE(box("edt_barkodu")->text(), QStringLiteral("86900019"));
    });
}

void TstProductEntry::namesAndEmptyBarcodes() {
    onScreen([&] {
        // Neither product gets a barcode, so the second save shows that two empty barcodes do not
        // count as the same.
        for (int i = 0; i < 2; ++i) {
            retype(box("edt_adi"), i == 0 ? QStringLiteral("elma") : QStringLiteral("armut"));
            saveButton()->click();
        }
        QCOMPARE(productCount(), 2); // two products without a barcode
        QCOMPARE(child<QTableView>("DBGrid1")->model()->rowCount(), 2);

        // A barcode that no product has, so the refusal below can only come from the name.
        scan(QStringLiteral("555"));
        retype(box("edt_adi"), QStringLiteral("elma"));
        prompts_->answer(Prompts::Ok);
        saveButton()->click();
        QCOMPARE(prompts_->last().text,
                 QStringLiteral("Girilen Ürün daha önce ürünler tablosuna eklenmiş. Yeni kayıt "
                                "yerine güncelleme işlemi yapabilirsiniz."));
        QCOMPARE(prompts_->last().caption, QStringLiteral("Kayıt Onay"));

        // The barcode 555 is still in its box; the missing name alone is enough for a refusal.
        box("edt_adi")->clear();
        prompts_->answer(Prompts::Ok);
        saveButton()->click();
        QCOMPARE(prompts_->last().text, QStringLiteral("Ürün Adı Boş Geçilemez. Lütfen Doldurunuz...!"));
        QCOMPARE(prompts_->last().caption, QStringLiteral("Uyarı"));
    });
    // Neither refusal wrote anything, so the two products from the start remain.
    QCOMPARE(productCount(), 2);
    QCOMPARE(products::names(db()), QStringList({"ARMUT", "ELMA"}));
}

void TstProductEntry::aScannedProductOfASharedNameIsUpdated() {
    ProductFields product;
    product.barcode = QStringLiteral("111");
    product.name = QStringLiteral("UN");
    const qint64 first = products::add(db(), product);
    product.barcode = QStringLiteral("222");
    const qint64 second = products::add(db(), product);
    onScreen([&] {
        scan(QStringLiteral("222"));
        QCOMPARE(saveButton()->text(), QStringLiteral("Güncelle"));
        retype(box("moneyedt_satis"), QStringLiteral("4,25"));
        saveButton()->click();
        QCOMPARE(saveButton()->text(), QStringLiteral("Kaydet")); // saved, no refusal
    });
    QCOMPARE(products::findByKey(db(), second)->fields.salePrice, Money::fromTenThousandths(42500));
    QVERIFY(products::findByKey(db(), first)->fields.salePrice.isZero());
    QCOMPARE(productCount(), 2);
}

void TstProductEntry::quantities_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("unlimited");
    QTest::addColumn<double>("stored"); // -1: refused, nothing written
    QTest::newRow("decimal comma") << "2,5" << false << 2.5;
    // The point groups thousands, so 1.250 is one thousand two hundred and fifty and not one and a
    // quarter.
    QTest::newRow("thousands") << "1.250" << false << 1250.0;
    // One stray letter refuses the whole text; the readable 2,5 in front of it is not taken.
    QTest::newRow("not a number") << "2,5x" << false << -1.0;
    QTest::newRow("empty") << "" << false << -1.0;
    // For an unlimited product the typed 7 is passed over and 1 is stored.
    QTest::newRow("unlimited keeps one") << "7" << true << 1.0;
    QTest::newRow("unlimited ignores the closed box") << "x" << true << 1.0;
}

void TstProductEntry::quantities() {
    QFETCH(QString, typed);
    QFETCH(bool, unlimited);
    QFETCH(double, stored);
    onScreen([&] {
        retype(box("edt_adi"), QStringLiteral("ŞEKER"));
        box("edt_adet")->setText(typed); // as pasted: the box takes any text
        child<QCheckBox>("CheckBox1")->setChecked(unlimited);
        QCOMPARE(box("edt_adet")->isEnabled(), !unlimited);
        // Queued only for the rows that are refused, since cleanup() fails on an answer nobody
        // asked for.
        if (stored < 0)
            prompts_->answer(Prompts::Ok);
        saveButton()->click();
    });
    if (stored < 0) {
        QVERIFY(prompts_->last().text.contains(QStringLiteral("bir sayı olarak okunamadı")));
        // The message has to name the field, so that the user knows which box to correct.
        QVERIFY(prompts_->last().text.contains(QStringLiteral("\"Miktar\"")));
        QCOMPARE(productCount(), 0);
        return;
    }
    const RowSet rows = db().query(QStringLiteral("SELECT Adet, Sinirsiz FROM tblstok"));
    // The expected values 2.5, 1250 and 1 are exact in binary, so no tolerance is needed.
    QCOMPARE(rows.row(0).real(QStringLiteral("Adet")), stored);
    QCOMPARE(rows.row(0).boolean(QStringLiteral("Sinirsiz")), unlimited);
}

void TstProductEntry::expiryFollowsThePurchaseDate_data() {
    QTest::addColumn<QDate>("purchase");
    QTest::addColumn<QDate>("expiry");
    QTest::newRow("end of year") << QDate(2025, 12, 31) << QDate(2027, 12, 31);
    // 2026 has no 29 February, so the date falls back to the 28th.
    QTest::newRow("leap day") << QDate(2024, 2, 29) << QDate(2026, 2, 28);
}

void TstProductEntry::expiryFollowsThePurchaseDate() {
    QFETCH(QDate, purchase);
    QFETCH(QDate, expiry);
    onScreen([&] {
        // Before any change the proposal is two years after the clock's date of 15 December 2026.
        QCOMPARE(child<QDateEdit>("dt_sonkullanmatarihi")->date(), QDate(2028, 12, 15));
        // Setting the purchase date is enough to move the expiry date; no key press or save is
        // involved.
        child<QDateEdit>("dt_alistarihi")->setDate(purchase);
        QCOMPARE(child<QDateEdit>("dt_sonkullanmatarihi")->date(), expiry);
    });
}

// An expiry date typed wrong is named when the user leaves it or saves, by the mouse or by
// F5; nothing is saved with the date the box held before, and the date typed next is taken.
void TstProductEntry::mistypedExpiryIsNamedAndNeverSaved() {
    onScreen([&] {
        retype(box("edt_adi"), QStringLiteral("un"));
        auto* expiry = child<QDateEdit>("dt_sonkullanmatarihi");
        QTest::mouseClick(expiry, Qt::LeftButton, {}, QPoint(8, expiry->height() / 2));
        const QDate before = expiry->date();
        typeKeys(expiry, QStringLiteral("31.02.2027"));
        prompts_->answer(Prompts::Ok);
        QTest::mouseClick(saveButton(), Qt::LeftButton);
        QVERIFY(prompts_->last().text.contains(QStringLiteral("\"31.02.2027\"")));
        QCOMPARE(QApplication::focusWidget(), expiry);
        QCOMPARE(productCount(), 0);
        prompts_->answer(Prompts::Ok);
        QTest::keyClick(expiry, Qt::Key_F5);
        QCOMPARE(prompts_->shown().size(), 2);
        QCOMPARE(productCount(), 0);
        QCOMPARE(expiry->date(), before);

        typeKeys(expiry, QStringLiteral("6.1.2027"));
        QTest::keyClick(expiry, Qt::Key_F5);
        QCOMPARE(prompts_->shown().size(), 2);
    });
    QCOMPARE(productCount(), 1);
    const RowSet saved = db().query(QStringLiteral("SELECT * FROM tblstok"));
    QCOMPARE(saved.recordCount(), 1);
    QCOMPARE(products::findByKey(db(), saved.row(0).integer(QStringLiteral("Kimlik")))
                 ->fields.expiryDate,
             QDate(2027, 1, 6));
}

// The moc file is included below because the class with Q_OBJECT is declared in this source file
// and not in a header.
TELLAVO_TEST_CLASS(TstProductEntry)
#include "tst_productentry.moc"
