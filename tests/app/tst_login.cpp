/*
 * Drives the login window through its own widgets and checks three results: the run role, which
 * windows are visible, and what is stored in tbluser. Before each test init opens a shared
 * database in a new program folder, builds the screens and looks up the controls the tests work
 * with. A typical test writes the credentials with setUser, fills the form with type, presses the
 * button and then reads runRole or storedPassword. The run role outlives the screens, so cleanup
 * has to empty it before the next test.
 */
#include "app/frmayarlar.h"
#include "app/frmlogin.h"
#include "app/frmmain.h"
#include "app/frmsplash.h"
#include "app/screenregistry.h"
#include "common/role.h"
#include "data/database.h"
#include "data/passwordhash.h"
#include "support/programfolder.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"
#include "support/typing.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// The login window driven as a user would: typing, choosing the role, pressing the buttons.
class TstLogin : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void plainPasswordLogsInOnceAndIsHashedAfter();
    void wrongRoleOrPasswordIsRefused_data();
    void wrongRoleOrPasswordIsRefused();
    void emptyLimitedPasswordLogsInWithLimitedRights();
    void attemptsAreNotLimited();
    void hashedPasswordIsChecked();
    void withoutUserRowOnlyAnEmptyPasswordLogsIn();
    void limitedLoginClosesTheGatedCommands();
    void enterLogsInAndEscapeEndsTheProgram();
    void passwordBoxesShowStars_data();
    void passwordBoxesShowStars();

private:
    void setUser(const QString& password, const QString& limitedPassword);
    void type(const QString& role, const QString& password);
    QString storedPassword(const QString& column);

    // Declared before the screens, so that even without cleanup the screens would be destroyed
    // first, while the folder still exists.
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ScreenRegistry> screens_;
    // These three controls belong to the login window. The pointers are good from init until
    // cleanup drops the screens, and must be looked up again after that.
    QLineEdit* password_ = nullptr;
    QComboBox* role_ = nullptr;
    QPushButton* ok_ = nullptr;
};

void TstLogin::init() {
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();
    db().execute(QStringLiteral("UPDATE tbluser SET User='GüvenlikAçık'"));
    screens_ = std::make_unique<ScreenRegistry>();
    frmlogin& login = screens_->login();
    password_ = login.findChild<QLineEdit*>(QStringLiteral("edt_sifre"));
    role_ = login.findChild<QComboBox*>(QStringLiteral("ComboBox1"));
    ok_ = login.findChild<QPushButton*>(QStringLiteral("Button1"));
    // A failed check here ends init, and Qt Test then skips the test function, so no test goes on
    // with a null control.
    QVERIFY(password_ && role_ && ok_);
    QCOMPARE(role_->currentText(), QStringLiteral("Yetkili"));
    login.showCentred();
}

void TstLogin::cleanup() {
    // Taken down in the reverse order of init: the screens go while the folder and its open
    // database are still there.
    screens_.reset();
    folder_.reset();
    setRunRole(QString());
}

// Stores both credentials exactly as given, so a test can pass plain text or a finished hash. It
// is an UPDATE, so it has an effect only while tbluser has a row.
void TstLogin::setUser(const QString& password, const QString& limitedPassword) {
    db().execute(QStringLiteral("UPDATE tbluser SET Password=:p, YetkisizSifresi=:y"),
                 {{QStringLiteral("p"), password}, {QStringLiteral("y"), limitedPassword}});
}

void TstLogin::type(const QString& role, const QString& password) {
    role_->setCurrentText(role);
    password_->clear();
    // Sent as key strokes after the clear, so the box treats the text as it would a user's:
    // "şifre" ends up as "ŞİFRE".
    typeKeys(password_, password);
}

QString TstLogin::storedPassword(const QString& column) {
    return db().query(QStringLiteral("SELECT * FROM tbluser")).row(0).text(column);
}

void TstLogin::plainPasswordLogsInOnceAndIsHashedAfter() {
    // The stored password ends in a blank that is not typed, and the login must succeed all the
    // same. The lower-case "i" has to become the Turkish "İ", since a plain "I" would not match.
    setUser(QStringLiteral("ŞİFRE "), QStringLiteral("KASA"));
    type(QStringLiteral("Yetkili"), QStringLiteral("şifre"));
    QCOMPARE(password_->text(), QStringLiteral("ŞİFRE"));
    ok_->click();
    QCOMPARE(runRole(), QStringLiteral("Yetkili"));
    QVERIFY(screens_->main().isVisible());
    QVERIFY(!screens_->login().isVisible());

    const QString stored = storedPassword(QStringLiteral("Password"));
    QVERIFY(passwordhash::isHash(stored));
    // The hash is of the password without its trailing blank, the form the box yields, so the same
    // typing works at the next login.
    QVERIFY(passwordhash::verify(stored, QStringLiteral("ŞİFRE")));
    QVERIFY(!stored.contains(QStringLiteral("ŞİFRE")));
    // The other role's credential is left as it was until that role logs in.
    QCOMPARE(storedPassword(QStringLiteral("YetkisizSifresi")), QStringLiteral("KASA"));
}

void TstLogin::wrongRoleOrPasswordIsRefused_data() {
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("typed");
    QTest::newRow("limited role with the authorised password") << "Yetkisiz" << "PATRON";
    QTest::newRow("authorised role with the limited password") << "Yetkili" << "KASA";
    QTest::newRow("empty password") << "Yetkili" << "";
    // One letter more than PATRON, so a comparison that looked only at the beginning would wrongly
    // accept it.
    QTest::newRow("near miss") << "Yetkili" << "PATRONN";
}

void TstLogin::wrongRoleOrPasswordIsRefused() {
    QFETCH(QString, role);
    QFETCH(QString, typed);
    setUser(QStringLiteral("PATRON"), QStringLiteral("KASA"));
    ScriptedPrompts prompts;
    // The answer has to be queued before the click, because the message is shown and answered
    // while the click is being handled.
    prompts.answer(Prompts::Ok);
    type(role, typed);
    ok_->click();
    QCOMPARE(prompts.shown().size(), 1);
    QCOMPARE(prompts.last().text, QStringLiteral("Üzgünüm Parola bu değil. Tekrar Denemelisin"));
    QCOMPARE(prompts.last().caption, QStringLiteral("Hatalı Giriş"));
    QCOMPARE(prompts.last().icon, Prompts::Icon::Error);
    QCOMPARE(password_->text(), QString());
    QVERIFY(screens_->login().isVisible());
    QVERIFY(!screens_->main().isVisible());
    QCOMPARE(runRole(), QString());
    // A refused login must not touch the row: the password is still plain text and becomes a hash
    // only on success.
    QCOMPARE(storedPassword(QStringLiteral("Password")), QStringLiteral("PATRON"));
}

void TstLogin::emptyLimitedPasswordLogsInWithLimitedRights() {
    setUser(QStringLiteral("PATRON"), QString());
    type(QStringLiteral("Yetkisiz"), QString());
    ok_->click();
    QCOMPARE(runRole(), QStringLiteral("Yetkisiz"));
    QVERIFY(screens_->main().isVisible());
    // "No password" stays empty rather than becoming the hash of nothing.
    QCOMPARE(storedPassword(QStringLiteral("YetkisizSifresi")), QString());
}

void TstLogin::attemptsAreNotLimited() {
    setUser(QStringLiteral("PATRON"), QStringLiteral("KASA"));
    ScriptedPrompts prompts;
    for (int attempt = 0; attempt < 5; ++attempt) {
        // One answer for each refusal; five wrong attempts in a row need five.
        prompts.answer(Prompts::Ok);
        type(QStringLiteral("Yetkili"), QStringLiteral("yanlis"));
        ok_->click();
    }
    QCOMPARE(prompts.shown().size(), 5);
    type(QStringLiteral("Yetkili"), QStringLiteral("patron"));
    ok_->click();
    QCOMPARE(runRole(), QStringLiteral("Yetkili"));
}

void TstLogin::hashedPasswordIsChecked() {
    // The hashes are made from capitals because the password box turns what is typed into
    // capitals.
    setUser(passwordhash::hash(QStringLiteral("PATRON")), passwordhash::hash(QStringLiteral("KASA")));
    ScriptedPrompts prompts;
    prompts.answer(Prompts::Ok);
    // PATRON is a valid password, but of the other role, so it must be refused when checked
    // against the hash of KASA.
    type(QStringLiteral("Yetkisiz"), QStringLiteral("patron"));
    ok_->click();
    QCOMPARE(prompts.shown().size(), 1);
    type(QStringLiteral("Yetkisiz"), QStringLiteral("kasa"));
    ok_->click();
    QCOMPARE(runRole(), QStringLiteral("Yetkisiz"));
}

void TstLogin::withoutUserRowOnlyAnEmptyPasswordLogsIn() {
    db().execute(QStringLiteral("DELETE FROM tbluser"));
    ScriptedPrompts prompts;
    // One answer covers the refusal of "x"; the empty password that follows must pass without a
    // message.
    prompts.answer(Prompts::Ok);
    type(QStringLiteral("Yetkili"), QStringLiteral("x"));
    ok_->click();
    QCOMPARE(prompts.shown().size(), 1);
    type(QStringLiteral("Yetkili"), QString());
    ok_->click();
    QCOMPARE(runRole(), QStringLiteral("Yetkili"));
}

void TstLogin::limitedLoginClosesTheGatedCommands() {
    setUser(QStringLiteral("PATRON"), QStringLiteral("KASA"));
    type(QStringLiteral("Yetkisiz"), QStringLiteral("kasa"));
    ok_->click();
    ScriptedPrompts prompts;
    // roleGateAllows shows the refusal itself before it returns false, so an answer must be ready.
    prompts.answer(Prompts::Ok);
    QVERIFY(!roleGateAllows());
    QCOMPARE(prompts.last().caption, QStringLiteral("Yetki Uyarısı"));
}

void TstLogin::enterLogsInAndEscapeEndsTheProgram() {
    setUser(QStringLiteral("PATRON"), QStringLiteral("KASA"));
    type(QStringLiteral("Yetkili"), QStringLiteral("patron"));
    QTest::keyClick(password_, Qt::Key_Return);
    QCOMPARE(runRole(), QStringLiteral("Yetkili"));
    QCOMPARE(password_->text(), QStringLiteral("PATRON")); // Enter typed nothing

    // The first half has logged in and set the role. Rebuilding by hand gives the Escape half an
    // empty role, a new login window and new control pointers; Qt Test's own cleanup then removes
    // this second set.
    cleanup();
    init();
    // Connected before the key press, since a spy counts only the signals sent after it was made.
    QSignalSpy ended(&screens_->splash(), &frmsplash::programEnded);
    QTest::keyClick(password_, Qt::Key_Escape);
    QCOMPARE(ended.count(), 1);
    QVERIFY(!screens_->login().isVisible());
    QVERIFY(!screens_->main().isVisible());
}

void TstLogin::passwordBoxesShowStars_data() {
    QTest::addColumn<QString>("box");
    QTest::newRow("login password") << "edt_sifre";
    QTest::newRow("settings authorised password") << "edt_yetkili";
    QTest::newRow("settings limited password") << "edt_yetkisiz";
}

void TstLogin::passwordBoxesShowStars() {
    QFETCH(QString, box);
    // One of the three boxes is in the login window and the other two are in the settings window,
    // so a miss here leads to the second search.
    QLineEdit* edit = screens_->login().findChild<QLineEdit*>(box);
    if (!edit)
        edit = screens_->ayarlar().findChild<QLineEdit*>(box);
    QVERIFY(edit);
    edit->setText(QStringLiteral("ab1"));
    // displayText gives what is drawn, not what is held. The comparison asks for real asterisks,
    // where a password box would by default use the mask character of the widget style.
    QCOMPARE(edit->displayText(), QStringLiteral("***"));
}

TELLAVO_TEST_CLASS(TstLogin)
#include "tst_login.moc"
