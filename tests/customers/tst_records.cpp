#include "app/frmmain.h"
#include "app/screenregistry.h"
#include "common/maskedit.h"
#include "common/moneyedit.h"
#include "common/role.h"
#include "customers/frmduzelt.h"
#include "customers/frmmusteribul.h"
#include "customers/frmmusteriekle.h"
#include "data/database.h"
#include "support/modal.h"
#include "support/programfolder.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {
Money tl(const QString& text) {
    return *Money::parse(text);
}
} // namespace

// The add and edit screens driven through their controls, the database checked after.
class TstRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void nameOfSpacesIsRefused();
    void openingBalance_data();
    void openingBalance();
    void unreadableOpeningBalanceWritesNothing_data();
    void unreadableOpeningBalanceWritesNothing();
    void namesakeIsAskedAndGetsItsOwnBalance();
    void phonesAreStoredAsDigits();
    void phonesTypedWithTheTrunkZero();
    void newGroupIsOfferedNextTime();
    void failureHalfWayLeavesNeitherRow();
    void freshEditScreenRefusesSaveAndDelete();
    void correctionAndBackFilledDate();
    void deletionRemovesTheCustomerAndItsLines();
    void limitedRoleCannotOpenTheScreens();
    void creditLimitIsTypedOnAddAndChangedOnEdit();

private:
    void addCustomer(const QString& name, const QString& surname, const QString& balance);
    // Moves into the opening balance with Enter from the note above it, and types there.
    void typeOpeningBalance(frmmusteriekle& add, const QString& typed);
    // In the edit screen: F1, type the name into the search and choose with Enter.
    void chooseInEdit(const QString& name);
    // Looks a control up by its object name and type. findChild() gives null when either does not
    // match, and callers use the result without a test, so a control renamed in a screen has to be
    // renamed here too.
    template <typename T> T* in(QWidget& screen, const char* name) {
        return screen.findChild<T*>(QString::fromLatin1(name));
    }
    // Counts the rows the query returns, so it expects a plain SELECT and not a SELECT count(*),
    // which would give 1 whatever the number.
    int count(const QString& sql) { return db().query(sql).recordCount(); }

    // Declared in the order init() builds them, so that destruction without cleanup() also runs
    // from the prompts back to the clock.
    std::unique_ptr<ClockFixture> clock_;
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ScreenRegistry> screens_;
    std::unique_ptr<ScriptedPrompts> prompts_;
};

void TstRecords::init() {
    // Stops the clock at a known moment, set before anything else is built; openingBalance()
    // expects exactly this date and time on the line it writes.
    clock_ = std::make_unique<ClockFixture>(QDateTime(QDate(2026, 3, 10), QTime(14, 5, 9)));
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();
    screens_ = std::make_unique<ScreenRegistry>();
    prompts_ = std::make_unique<ScriptedPrompts>();
}

void TstRecords::cleanup() {
    // An answer left in the script means that a prompt the test counted on never came up, which
    // the test body alone might not notice.
    QVERIFY(prompts_->allAnswersUsed());
    prompts_.reset();
    screens_.reset();
    folder_.reset();
    clock_.reset();
    // The role is kept outside the objects above, so resetting them does not clear it. Without
    // this line the role from limitedRoleCannotOpenTheScreens() would reach later tests.
    setRunRole(QString());
}

// Expects the add screen to be open already. The names are typed key by key, but the balance is
// set as finished text; the tests about reading typed amounts use typeOpeningBalance() instead.
void TstRecords::addCustomer(const QString& name, const QString& surname, const QString& balance) {
    frmmusteriekle& add = screens_->musteriekle();
    typeKeys(in<QLineEdit>(add, "edt_adi"), name);
    typeKeys(in<QLineEdit>(add, "edt_soyadi"), surname);
    in<MoneyEdit>(add, "mnyedt_bakiye")->setText(balance);
    in<QPushButton>(add, "btn_kaydet")->click();
}

void TstRecords::typeOpeningBalance(frmmusteriekle& add, const QString& typed) {
    auto* note = in<QPlainTextEdit>(add, "mm_aciklama");
    note->setFocus();
    // Reaching the box by Enter matters: the first key typed must replace the zero standing there,
    // so that 150 becomes 150,00 and is not joined to the old text.
    QTest::keyClick(note, Qt::Key_Return);
    auto* balance = in<MoneyEdit>(add, "mnyedt_bakiye");
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(balance));
    typeKeys(balance, typed);
}

void TstRecords::nameOfSpacesIsRefused() {
    frmmusteriekle& add = screens_->musteriekle();
    whileShown(add, [&] { add.openModal(); }, [&] {
        // Queued before the click, because the click does not return until the message box has
        // been answered.
        prompts_->answer(Prompts::Ok);
        addCustomer(QStringLiteral("   "), QStringLiteral("kaya"), QStringLiteral("10,00"));
        QCOMPARE(prompts_->last().text, QStringLiteral("Müşteri Adı Boş Geçilemez. Lütfen Doldurunuz...!"));
        QCOMPARE(prompts_->last().caption, QStringLiteral("Uyarı"));
        // A refusal keeps the screen open with its entries, so the test has to leave with Escape
        // before it counts the rows.
        QVERIFY(add.isVisible());
        QTest::keyClick(in<QLineEdit>(add, "edt_adi"), Qt::Key_Escape);
    });
    QCOMPARE(count(QStringLiteral("SELECT * FROM tblmusteri")), 0);
}

// The dot groups thousands and the comma starts the decimals: 1.250 is one thousand two hundred
// and fifty, 1.250,5 has fifty hundredths more. Amounts below one keep their sign, and a missing
// whole part counts as zero.
void TstRecords::openingBalance_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("amount"); // empty: no opening line
    QTest::newRow("zero writes no line") << "0,00" << "";
    QTest::newRow("empty box writes no line") << "" << "";
    QTest::newRow("150 typed over the zero") << "150" << "150,00";
    QTest::newRow("thousands dot") << "1.250" << "1.250,00";
    QTest::newRow("thousands dot and decimals") << "1.250,5" << "1.250,50";
    QTest::newRow("decimal comma") << "12,5" << "12,50";
    QTest::newRow("negative below one") << "-0,5" << "-0,50";
    QTest::newRow("fraction only") << ",5" << "0,50";
}

void TstRecords::openingBalance() {
    QFETCH(QString, typed);
    QFETCH(QString, amount);
    frmmusteriekle& add = screens_->musteriekle();
    whileShown(add, [&] { add.openModal(); }, [&] {
        // Differs from the stopped clock on purpose: the registration date comes from this box,
        // while the opening line below carries the clock's 10 March 2026.
        in<QDateEdit>(add, "dt_kayittarihi")->setDate(QDate(2025, 1, 2));
        typeKeys(in<QLineEdit>(add, "edt_adi"), QStringLiteral("ali"));
        typeOpeningBalance(add, typed);
        // F5 saves like the button does. After saving, the screen stays open and empties itself
        // for another customer, so it has to be closed by reject().
        QTest::keyClick(in<QLineEdit>(add, "edt_adi"), Qt::Key_F5);
        QCOMPARE(in<QLineEdit>(add, "edt_adi")->text(), QString()); // cleared for the next one
        QVERIFY(add.isVisible());
        add.reject();
    });
    const RowSet customer = db().query(QStringLiteral("SELECT * FROM tblmusteri"));
    QCOMPARE(customer.recordCount(), 1);
    QCOMPARE(customer.row(0).text(QStringLiteral("Adi")), QStringLiteral("ALİ"));
    QCOMPARE(customer.row(0).date(QStringLiteral("KayitTarihi")), QDate(2025, 1, 2));
    // A new customer starts with its running balances not yet computed, even when an opening line
    // has been written.
    QVERIFY(!customer.row(0).boolean(QStringLiteral("YuruyenBakiyeHesapla")));
    const RowSet opening = db().query(QStringLiteral("SELECT * FROM tblislem"));
    // Zero and an empty box still save the customer, only without an opening line.
    QCOMPARE(opening.recordCount(), amount.isEmpty() ? 0 : 1);
    if (!amount.isEmpty()) {
        const RowRef line = opening.row(0);
        // The opening line belongs to the customer through Islemid, which holds the customer's
        // Sirano.
        QCOMPARE(line.integer(QStringLiteral("Islemid")), customer.row(0).integer(QStringLiteral("Sirano")));
        QCOMPARE(line.text(QStringLiteral("Yapilan")), QStringLiteral("AÇILIŞ BAKİYESİ"));
        // An opening balance is stored as a debt of one piece, so price and debt are the same
        // amount and the collection is zero. A negative balance stays a negative debt and does not
        // become a collection.
        QCOMPARE(line.money(QStringLiteral("Fiyat")).toText(), amount);
        QCOMPARE(line.money(QStringLiteral("Borc")).toText(), amount);
        QCOMPARE(line.money(QStringLiteral("Tahsilat")).toText(), QStringLiteral("0,00"));
        QCOMPARE(line.real(QStringLiteral("Adet")), 1.0);
        QCOMPARE(line.date(QStringLiteral("Tarih")), QDate(2026, 3, 10));
        QCOMPARE(line.text(QStringLiteral("Saat")), QStringLiteral("14:05:09"));
        QVERIFY(line.isNull(QStringLiteral("OdemeSozuTarihi")));
    }
}

// A dot is accepted only as a thousands separator. 1.250 passes above, but 12.50 has two digits
// after the dot, and it is refused instead of being taken as 12,50 or 1250.
void TstRecords::unreadableOpeningBalanceWritesNothing_data() {
    QTest::addColumn<QString>("typed");
    QTest::newRow("dot before two decimals") << "12.50";
    QTest::newRow("dot below one") << "0.75";
    QTest::newRow("dot before one decimal") << "1.5";
    QTest::newRow("lone minus") << "-";
}

void TstRecords::unreadableOpeningBalanceWritesNothing() {
    QFETCH(QString, typed);
    frmmusteriekle& add = screens_->musteriekle();
    whileShown(add, [&] { add.openModal(); }, [&] {
        typeKeys(in<QLineEdit>(add, "edt_adi"), QStringLiteral("ali"));
        typeOpeningBalance(add, typed);
        // Leaving the box keeps what was typed.
        QTest::keyClick(in<MoneyEdit>(add, "mnyedt_bakiye"), Qt::Key_Return);
        QCOMPARE(in<MoneyEdit>(add, "mnyedt_bakiye")->text(), typed);
        prompts_->answer(Prompts::Ok);
        // Sent to whichever control has the focus after Enter, to show that saving is refused from
        // elsewhere on the screen too.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        QCOMPARE(prompts_->shown().size(), 1);
        QVERIFY2(prompts_->last().text.startsWith(
                     QStringLiteral("\"Açılış Bakiyesi\" kutusuna yazılan \"%1\" bir tutar olarak "
                                    "okunamadı.").arg(typed)),
                 qPrintable(prompts_->last().text));
        // The refusal brings the user back to the box at fault, with the typed text and the name
        // still there to be corrected.
        QCOMPARE(QApplication::focusWidget(),
                 static_cast<QWidget*>(in<MoneyEdit>(add, "mnyedt_bakiye")));
        QCOMPARE(in<MoneyEdit>(add, "mnyedt_bakiye")->text(), typed);
        QCOMPARE(in<QLineEdit>(add, "edt_adi")->text(), QStringLiteral("ALİ"));
        add.reject();
    });
    // The customer must not be saved without its balance, so both tables are checked.
    QCOMPARE(count(QStringLiteral("SELECT * FROM tblmusteri")), 0);
    QCOMPARE(count(QStringLiteral("SELECT * FROM tblislem")), 0);
}

void TstRecords::namesakeIsAskedAndGetsItsOwnBalance() {
    // Stored as it was once pasted: the typed ALİ KAYA is the same name all the same.
    db().execute(QStringLiteral("INSERT INTO tblmusteri (Sirano, Adi, Soyadi) VALUES (7, 'Ali', 'Kaya')"));
    frmmusteriekle& add = screens_->musteriekle();
    whileShown(add, [&] { add.openModal(); }, [&] {
        // Answering No must write nothing: the count stays at the one row planted above. The
        // second round answers Yes to the same entry.
        prompts_->answer(Prompts::No);
        addCustomer(QStringLiteral("ali"), QStringLiteral("kaya"), QStringLiteral("150,00"));
        QCOMPARE(prompts_->last().caption, QStringLiteral("Kayıt Onay"));
        QCOMPARE(count(QStringLiteral("SELECT * FROM tblmusteri")), 1);
        add.reject();
    });
    whileShown(add, [&] { add.openModal(); }, [&] {
        prompts_->answer(Prompts::Yes);
        addCustomer(QStringLiteral("ali"), QStringLiteral("kaya"), QStringLiteral("150,00"));
        add.reject();
    });
    const RowSet line = db().query(QStringLiteral("SELECT Islemid FROM tblislem"));
    QCOMPARE(line.recordCount(), 1);
    // The new customer has the highest key. Comparing with it, and with 7 below, shows that the
    // 150 went to the new row and not to the older customer of the same name.
    QCOMPARE(line.row(0).integer(QStringLiteral("Islemid")),
             db().query(QStringLiteral("SELECT max(Sirano) AS s FROM tblmusteri")).row(0).integer(QStringLiteral("s")));
    QVERIFY(line.row(0).integer(QStringLiteral("Islemid")) != 7);
}

void TstRecords::phonesAreStoredAsDigits() {
    frmmusteriekle& add = screens_->musteriekle();
    whileShown(add, [&] { add.openModal(); }, [&] {
        typeKeys(in<QLineEdit>(add, "edt_adi"), QStringLiteral("ayşe"));
        for (const char* box : {"mskedt_telefon", "mskedt_cep"}) {
            // Typing into a masked box starts at the cursor, so it is put at the first place
            // before the digits are sent.
            in<MaskEdit>(add, box)->setCursorPosition(0);
            typeKeys(in<MaskEdit>(add, box), QStringLiteral("5321234567"));
        }
        in<MaskEdit>(add, "mskedt_tcno")->setCursorPosition(0);
        typeKeys(in<MaskEdit>(add, "mskedt_tcno"), QStringLiteral("123"));
        typeKeys(in<QLineEdit>(add, "edt_email"), QStringLiteral("ayşe@örnek.com"));
        in<QPushButton>(add, "btn_kaydet")->click();
        add.reject();
    });
    const RowSet rows = db().query(QStringLiteral("SELECT * FROM tblmusteri"));
    const RowRef c = rows.row(0);
    QCOMPARE(c.text(QStringLiteral("Telefon")), QStringLiteral("5321234567"));
    QCOMPARE(c.text(QStringLiteral("Cep")), QStringLiteral("5321234567"));
    // A masked box nobody touched is stored as empty text, without the punctuation of its mask.
    QCOMPARE(c.text(QStringLiteral("Fax")), QString());
    // Unlike the phones, this box keeps the blanks of its unfilled places, so 123 is stored with
    // trailing spaces.
    QCOMPARE(c.text(QStringLiteral("TcNo")), QStringLiteral("123        "));
    // Turkish letters in the address are replaced by their plain Latin forms: ş becomes s and ö
    // becomes o.
    QCOMPARE(c.text(QStringLiteral("Email")), QStringLiteral("ayse@ornek.com"));
}

void TstRecords::phonesTypedWithTheTrunkZero() {
    frmmusteriekle& add = screens_->musteriekle();
    whileShown(add, [&] { add.openModal(); }, [&] {
        typeKeys(in<QLineEdit>(add, "edt_adi"), QStringLiteral("ayşe"));
        // Three ways to write a number: leading zero with spaces, leading zero without, and spaces
        // only. All must end as ten digits, so 0212 444 55 66 is stored as 2124445566; if the zero
        // took up a place, the last digit would be lost.
        const QList<std::pair<const char*, QString>> typed = {
            {"mskedt_telefon", QStringLiteral("0212 444 55 66")},
            {"mskedt_cep", QStringLiteral("05051112233")},
            {"mskedt_fax", QStringLiteral("505 111 22 33")}};
        for (const auto& [box, digits] : typed) {
            in<MaskEdit>(add, box)->setCursorPosition(0);
            typeKeys(in<MaskEdit>(add, box), digits);
        }
        in<QPushButton>(add, "btn_kaydet")->click();
        add.reject();
    });
    const RowSet rows = db().query(QStringLiteral("SELECT * FROM tblmusteri"));
    const RowRef c = rows.row(0);
    QCOMPARE(c.text(QStringLiteral("Telefon")), QStringLiteral("2124445566"));
    QCOMPARE(c.text(QStringLiteral("Cep")), QStringLiteral("5051112233"));
    QCOMPARE(c.text(QStringLiteral("Fax")), QStringLiteral("5051112233"));
}

void TstRecords::newGroupIsOfferedNextTime() {
    frmmusteriekle& add = screens_->musteriekle();
    whileShown(
        add, [&] { add.openModal(); },
        [&] {
            typeKeys(in<QLineEdit>(add, "edt_adi"), QStringLiteral("ali"));
            QComboBox* group = in<QComboBox>(add, "cmb_grubu");
            group->setFocus();
            typeKeys(group, QStringLiteral("komşular"));
            QTest::keyClick(group, Qt::Key_Tab);
            in<QPushButton>(add, "btn_kaydet")->click();
            add.reject();
        });
    QCOMPARE(db().query(QStringLiteral("SELECT OzelAlan FROM tblmusteri"))
                 .row(0)
                 .text(QStringLiteral("OzelAlan")),
             QStringLiteral("KOMŞULAR"));
    // The next customer, added or corrected, is offered the group as its first letters are
    // typed.
    frmduzelt& edit = screens_->duzelt();
    for (QDialog* screen : std::initializer_list<QDialog*>{&add, &edit}) {
        whileShown(
            *screen,
            [&] {
                if (screen == &add)
                    add.openModal();
                else
                    edit.openModal();
            },
            [&] {
                QComboBox* group = in<QComboBox>(*screen, "cmb_grubu");
                QVERIFY(group->findText(QStringLiteral("KOMŞULAR")) >= 0);
                group->setFocus();
                typeKeys(group, QStringLiteral("ko"));
                QCOMPARE(group->currentText(), QStringLiteral("KOMŞULAR"));
                screen->reject();
            });
    }
}

void TstRecords::failureHalfWayLeavesNeitherRow() {
    // Makes the insert of the opening line fail while the customer's own insert is left alone.
    db().execute(QStringLiteral("CREATE TRIGGER bozuk BEFORE INSERT ON tblislem "
                                "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END"));
    frmmusteriekle& add = screens_->musteriekle();
    whileShown(add, [&] { add.openModal(); }, [&] {
        prompts_->answer(Prompts::Ok);
        // The balance must not be zero here, since a zero writes no opening line and the trigger
        // would never fire.
        addCustomer(QStringLiteral("ali"), QString(), QStringLiteral("150,00"));
        QCOMPARE(prompts_->last().caption, QStringLiteral("Tellavo"));
        QCOMPARE(prompts_->last().text, QStringLiteral("disk dolu"));
        add.reject();
    });
    // The customer may not stay behind without its opening line, so both inserts have to succeed
    // or fail together.
    QCOMPARE(count(QStringLiteral("SELECT * FROM tblmusteri")), 0);
}

void TstRecords::chooseInEdit(const QString& name) {
    frmduzelt& edit = screens_->duzelt();
    // Registered before F1 is pressed, because the search is modal and the key press does not
    // return until it closes. The edit screen has to be open when this is called.
    whenModalShown([name](QWidget* search) {
        typeKeys(search->findChild<QLineEdit*>(QStringLiteral("Edit1")), name);
        QTest::keyClick(search->findChild<QLineEdit*>(QStringLiteral("Edit1")), Qt::Key_Return);
    });
    QTest::keyClick(in<QLineEdit>(edit, "edt_adi"), Qt::Key_F1);
}

void TstRecords::freshEditScreenRefusesSaveAndDelete() {
    // A customer exists, so the refusals below come from nothing having been chosen and not from
    // an empty table.
    db().execute(QStringLiteral("INSERT INTO tblmusteri (Adi) VALUES ('ALİ')"));
    frmduzelt& edit = screens_->duzelt();
    whileShown(edit, [&] { edit.openModal(); }, [&] {
        for (const char* button : {"btn_kaydet", "btn_sil"}) {
            prompts_->answer(Prompts::Ok);
            in<QPushButton>(edit, button)->click();
            QCOMPARE(prompts_->last().text, QStringLiteral("Müşteri Bul butonu ile önce müşteri seçiniz."));
        }
        // Both buttons show the same text and only the caption differs; this one belongs to the
        // delete button, the last of the loop.
        QCOMPARE(prompts_->last().caption, QStringLiteral("Silme Onay İşlemi"));
        // Opening the search and leaving it without choosing chooses nothing.
        whenModalShown([](QWidget* search) { QTest::keyClick(search, Qt::Key_Escape); });
        QTest::keyClick(in<QLineEdit>(edit, "edt_adi"), Qt::Key_F1);
        // Saving is tried again to prove that leaving the search did not quietly select the only
        // customer.
        prompts_->answer(Prompts::Ok);
        in<QPushButton>(edit, "btn_kaydet")->click();
        QCOMPARE(prompts_->last().caption, QStringLiteral("Müşteri bulma İşlemi"));
        in<QPushButton>(edit, "btn_iptal")->click();
    });
}

void TstRecords::correctionAndBackFilledDate() {
    // The phone is planted with punctuation and no registration date is given, as the two things
    // the edit screen has to cope with.
    db().execute(QStringLiteral("INSERT INTO tblmusteri (Sirano, Adi, Soyadi, Telefon) "
                                "VALUES (3, 'VELİ', 'ÇAK', '(532) 111-22 33')"));
    frmduzelt& edit = screens_->duzelt();
    whileShown(edit, [&] { edit.openModal(); }, [&] {
        chooseInEdit(QStringLiteral("vel"));
        QCOMPARE(in<QLineEdit>(edit, "edt_adi")->text(), QStringLiteral("VELİ"));
        QCOMPARE(in<MaskEdit>(edit, "mskedt_tel")->digits(), QStringLiteral("5321112233"));
        // A customer without a date is shown with 30 December 1899. Saving writes that date to the
        // row, as the last check of this test confirms.
        QCOMPARE(in<QDateEdit>(edit, "dt_kayittarihi")->date(), QDate(1899, 12, 30));
        in<QLineEdit>(edit, "edt_adi")->setText(QStringLiteral("   "));
        prompts_->answer(Prompts::Yes);
        in<QPushButton>(edit, "btn_kaydet")->click();
        QCOMPARE(prompts_->last().caption, QStringLiteral("Kayıt Onay İşlemi"));
        // The screen empties after a successful save, so the three spaces have to be looked for in
        // the database.
        QCOMPARE(in<QLineEdit>(edit, "edt_adi")->text(), QString());
        in<QPushButton>(edit, "spdbtn_kapat")->click();
    });
    const RowSet rows = db().query(QStringLiteral("SELECT * FROM tblmusteri"));
    const RowRef c = rows.row(0);
    QCOMPARE(c.text(QStringLiteral("Adi")), QStringLiteral("   ")); // spaces pass on correction
    QCOMPARE(c.text(QStringLiteral("Telefon")), QStringLiteral("5321112233"));
    QCOMPARE(c.date(QStringLiteral("KayitTarihi")), QDate(1899, 12, 30));
}

void TstRecords::deletionRemovesTheCustomerAndItsLines() {
    // HALİL contains the letters of ALİ, so a search that settled on the wrong customer would show
    // in the counts below.
    db().execute(QStringLiteral("INSERT INTO tblmusteri (Sirano, Adi) VALUES (1, 'ALİ'), (2, 'HALİL')"));
    for (int i = 0; i < 20; ++i)
        db().execute(QStringLiteral("INSERT INTO tblislem (Islemid, Borc, Tarih) VALUES (1, 10000, '2026-01-01')"));
    db().execute(QStringLiteral("INSERT INTO tblislem (Islemid, Borc, Tarih) VALUES (2, 10000, '2026-01-01')"));
    db().execute(QStringLiteral("INSERT INTO tblislemdetay (FaturaKimlik, Adi) VALUES (1, 'EKMEK')"));
    frmduzelt& edit = screens_->duzelt();
    whileShown(edit, [&] { edit.openModal(); }, [&] {
        chooseInEdit(QStringLiteral("ali"));
        // Deletion asks several things in a row: two confirmations, a message and a typed text.
        // All are queued here because the single click below runs through them without returning.
        prompts_->answer(Prompts::Yes);
        prompts_->answer(Prompts::Yes);
        prompts_->answer(Prompts::Ok);
        prompts_->answerText(QStringLiteral("ankara"));
        in<QPushButton>(edit, "btn_sil")->click();
        in<QPushButton>(edit, "btn_iptal")->click();
    });
    QCOMPARE(count(QStringLiteral("SELECT * FROM tblmusteri")), 1);
    // All twenty lines of the deleted customer go, and the single line of the other customer
    // stays.
    QCOMPARE(count(QStringLiteral("SELECT * FROM tblislem WHERE Islemid=1")), 0);
    QCOMPARE(count(QStringLiteral("SELECT * FROM tblislem WHERE Islemid=2")), 1);
    // Rows of this table are not removed along with the customer.
    QCOMPARE(count(QStringLiteral("SELECT * FROM tblislemdetay")), 1);
    // The remaining customer still has no registration date. Only saving in the edit screen fills
    // it in, as correctionAndBackFilledDate() shows; choosing and deleting another customer does
    // not.
    QCOMPARE(db().query(QStringLiteral("SELECT KayitTarihi FROM tblmusteri")).row(0).text(
                 QStringLiteral("KayitTarihi")),
             QString());
}

void TstRecords::limitedRoleCannotOpenTheScreens() {
    // Set before the main window is shown for the run, so the window comes up under this role.
    setRunRole(QStringLiteral("Yetkisiz"));
    screens_->main().showForRun();
    for (const char* button : {"btnHizliMusteriEkle", "btnMusteriEkle", "btnMusteriDuzelt"}) {
        // One answer for each button: every click must raise exactly the warning that is checked,
        // and cleanup() would report an answer left over.
        prompts_->answer(Prompts::Ok);
        screens_->main().findChild<QAbstractButton*>(QString::fromLatin1(button))->click();
        QCOMPARE(prompts_->last().caption, QStringLiteral("Yetki Uyarısı"));
    }
    // The warning alone is not enough; neither screen may have been opened behind it.
    QVERIFY(!screens_->musteriekle().isVisible());
    QVERIFY(!screens_->duzelt().isVisible());
}

// The limit box reads like every money box; zero leaves the customer without a limit.
void TstRecords::creditLimitIsTypedOnAddAndChangedOnEdit() {
    frmmusteriekle& add = screens_->musteriekle();
    whileShown(
        add, [&] { add.openModal(); },
        [&] {
            typeKeys(in<QLineEdit>(add, "edt_adi"), QStringLiteral("veli"));
            auto* limit = in<MoneyEdit>(add, "mnyedt_kredilimiti");
            limit->setFocus();
            typeKeys(limit, QStringLiteral("2.500,5"));
            QTest::keyClick(limit, Qt::Key_F5);
            typeKeys(in<QLineEdit>(add, "edt_adi"), QStringLiteral("zeki"));
            QTest::keyClick(in<QLineEdit>(add, "edt_adi"), Qt::Key_F5);
            QTest::keyClick(in<QLineEdit>(add, "edt_adi"), Qt::Key_Escape);
        });
    const auto limitOf = [](const char* adi) {
        return db().query(QStringLiteral("SELECT KrediLimiti FROM tblmusteri WHERE Adi=:adi"),
                          {{QStringLiteral("adi"), QString::fromUtf8(adi)}});
    };
    QCOMPARE(limitOf("VELİ").row(0).money(QStringLiteral("KrediLimiti")),
             tl(QStringLiteral("2.500,50")));
    QVERIFY(limitOf("ZEKİ").row(0).isNull(QStringLiteral("KrediLimiti")));

    frmduzelt& edit = screens_->duzelt();
    whileShown(
        edit, [&] { edit.openModal(); },
        [&] {
            chooseInEdit(QStringLiteral("vel"));
            auto* limit = in<MoneyEdit>(edit, "mnyedt_kredilimiti");
            QCOMPARE(limit->text(), QStringLiteral("2.500,50"));
            limit->setFocus();
            limit->selectAll();
            typeKeys(limit, QStringLiteral("1.000"));
            prompts_->answer(Prompts::Yes);
            in<QPushButton>(edit, "btn_kaydet")->click();
            in<QPushButton>(edit, "spdbtn_kapat")->click();
        });
    // A limit that does not read is named before anything is asked or written.
    whileShown(
        edit, [&] { edit.openModal(); },
        [&] {
            chooseInEdit(QStringLiteral("zek"));
            QCOMPARE(in<MoneyEdit>(edit, "mnyedt_kredilimiti")->text(), QStringLiteral("0,00"));
            in<MoneyEdit>(edit, "mnyedt_kredilimiti")->setText(QStringLiteral("1.00"));
            prompts_->answer(Prompts::Ok);
            in<QPushButton>(edit, "btn_kaydet")->click();
            QVERIFY2(prompts_->last().text.contains(QStringLiteral("Kredi Limiti")),
                     qPrintable(prompts_->last().text));
            in<QPushButton>(edit, "spdbtn_kapat")->click();
        });
    QCOMPARE(limitOf("VELİ").row(0).money(QStringLiteral("KrediLimiti")),
             tl(QStringLiteral("1000")));
    QVERIFY(limitOf("ZEKİ").row(0).isNull(QStringLiteral("KrediLimiti")));
}

TELLAVO_TEST_CLASS(TstRecords)
#include "tst_records.moc"
