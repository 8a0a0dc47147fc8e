#include "app/frmhakkinda.h"
#include "app/frmilk.h"
#include "app/frmmain.h"
#include "app/frmsplash.h"
#include "app/screenregistry.h"
#include "app/shellrows.h"
#include "common/role.h"
#include "common/supporttools.h"
#include "data/database.h"
#include "platform/report/render.h"
#include "reports/frmmusteri_listesi.h"
#include "support/documents.h"
#include "support/modal.h"
#include "support/programfolder.h"
#include "support/recordingstarter.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

// The main window's own commands, the first-use window and the about window.
class TstMainWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void backgroundFallsBackToTheDefaultPicture();
    void backgroundCommandsStoreThePath();
    void closingTwiceADayKeepsOneBackupWithTheLaterCopy();
    void closingWithoutDailyBackupWritesNone();
    void closingLeavesThePlannerItsStatistics();
    void firstUseWindowUntilTheUserStopsIt();
    void helpShowsTheFirstStepsWithoutTheBox();
    void aboutShowsTheVersion();
    void backupUtilityStartsOnceFromTheCommand();
    void dailyBackupWithoutFolderIsNotAttempted();
    void failedDailyBackupIsShownOnceAtNextStart();
    void limitedUserCannotStartTheBackupUtility();
    void everyCommandShowsItsPictureAboveItsCaption();
    void roleGateOfEveryCommand_data();
    void roleGateOfEveryCommand();
    void listCommandsOpenTheirPreview_data();
    void listCommandsOpenTheirPreview();
    void productScreensAddTheMissingExpiryColumn_data();
    void productScreensAddTheMissingExpiryColumn();
    void productListAsksAboutPurchasePrices_data();
    void productListAsksAboutPurchasePrices();

private:
    QAbstractButton* button(const QString& name) {
        return screens_->main().findChild<QAbstractButton*>(name);
    }
    QLabel* background() {
        return screens_->main().findChild<QLabel*>(QStringLiteral("backgroundPicture"));
    }
    QString kullanim() { return shellrows::loadUser(db())->kullanim; }

    // Members are destroyed from the last to the first, which matches cleanup: screens, then
    // folder, then clock.
    std::unique_ptr<ClockFixture> clock_;
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ScreenRegistry> screens_;
};

void TstMainWindow::init() {
    // The clock is fixed before anything else is built. The daily backup takes its file name from
    // this date, 15.12.2026.ydk, which several tests look for.
    clock_ = std::make_unique<ClockFixture>(QDateTime(QDate(2026, 12, 15), QTime(18, 30)));
    folder_ = std::make_unique<ProgramFolder>();
    folder_->openShared();
    screens_ = std::make_unique<ScreenRegistry>();
}

void TstMainWindow::cleanup() {
    screens_.reset();
    folder_.reset();
    clock_.reset();
}

void TstMainWindow::backgroundFallsBackToTheDefaultPicture() {
    // The sizes of the test pictures tell them apart: 40 by 30 can only be this one.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    QVERIFY(picture.save(folder_->file(QStringLiteral("back.jpg"))));
    // The stored path names a file that does not exist, which is what sends the window to back.jpg
    // in the program folder.
    shellrows::saveBackground(db(), folder_->file(QStringLiteral("yok.png")));
    screens_->main().showForRun();
    QCOMPARE(background()->pixmap().size(), QSize(40, 30));

    QFile::remove(folder_->file(QStringLiteral("back.jpg")));
    // With the chosen picture and the default both gone, loading must leave an empty picture and
    // not the one shown before.
    screens_->main().loadBackground();
    QVERIFY(background()->pixmap().isNull());
}

void TstMainWindow::backgroundCommandsStoreThePath() {
    // A size of its own, 20 by 10, shows below that the chosen file was really loaded and not
    // merely stored as a path.
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString chosen = folder_->file(QStringLiteral("dukkan.png"));
    QVERIFY(picture.save(chosen));
    screens_->main().showForRun();
    ScriptedPrompts prompts;

    prompts.answerFile(QString()); // cancelled: nothing changes
    screens_->main().changeBackground();
    QCOMPARE(shellrows::loadSettings(db())->arkaplan, QString());

    prompts.answerFile(chosen);
    screens_->main().changeBackground();
    QCOMPARE(shellrows::loadSettings(db())->arkaplan, chosen);
    QCOMPARE(background()->pixmap().size(), QSize(20, 10));

    screens_->main().removeBackground();
    QCOMPARE(shellrows::loadSettings(db())->arkaplan, QString());
    // isVisibleTo asks whether the label would be seen if the main window were shown, so the
    // result depends on the label being hidden and not on the state of the window.
    QVERIFY(!background()->isVisibleTo(&screens_->main()));

    screens_->main().restoreDefaultBackground();
    // The default is stored as a bare file name, unlike a chosen picture, which is stored with its
    // full path.
    QCOMPARE(shellrows::loadSettings(db())->arkaplan, QStringLiteral("back.jpg"));
}

void TstMainWindow::closingTwiceADayKeepsOneBackupWithTheLaterCopy() {
    if (!folder_->server().isEmpty())
        QSKIP("The daily copy at closing copies the file; a server is backed up by its dump");
    QVERIFY(QDir(folder_->path()).mkdir(QStringLiteral("yedek")));
    const QString backupFolder = folder_->file(QStringLiteral("yedek"));
    shellrows::saveSettingValues(
        db(), {{QStringLiteral("OtoYedek"), true}, {QStringLiteral("OtoYedekYolu"), backupFolder}});
    const QString backup = folder_->file(QStringLiteral("yedek/15.12.2026.ydk"));

    screens_->main().showForRun();
    screens_->main().close();
    QVERIFY(QFile::exists(backup));

    db().execute(QStringLiteral("INSERT INTO tblmusteri (Adi) VALUES ('SON KAYIT')"));
    screens_->main().showForRun();
    screens_->main().close();
    QCOMPARE(QDir(backupFolder).entryList(QDir::Files),
             QStringList{QStringLiteral("15.12.2026.ydk")});
    auto copy = Database::open(backup);
    QCOMPARE(
        copy->query(QStringLiteral("SELECT * FROM tblmusteri WHERE Adi='SON KAYIT'")).recordCount(),
        1);
}

void TstMainWindow::closingLeavesThePlannerItsStatistics() {
    if (!folder_->server().isEmpty())
        QSKIP("The planner's statistics table is the file's own; a server keeps its own");
    db().execute(QStringLiteral("INSERT INTO tblmusteri (Sirano, Adi) VALUES (1, 'ALİ')"));
    db().execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
        "INSERT INTO tblislem (Islemid, Tarih, Borc) SELECT 1, date('2026-01-01', '+' || i || "
        "' days'), 10000 FROM n"));
    screens_->main().showForRun();
    // A report of the run reads the lines of a date range through their index.
    db().query(QStringLiteral("SELECT Borc FROM tblislem WHERE Tarih BETWEEN '2026-02-01' AND "
                              "'2026-03-01' ORDER BY Tarih, Saat"));
    QVERIFY(!db().canPrepare(QStringLiteral("SELECT tbl FROM sqlite_stat1")));
    screens_->main().close();
    QVERIFY(db().canPrepare(QStringLiteral("SELECT tbl FROM sqlite_stat1")));
    QVERIFY(db().query(QStringLiteral("SELECT tbl FROM sqlite_stat1 WHERE tbl = 'tblislem'"))
                .recordCount() > 0);
}

void TstMainWindow::closingWithoutDailyBackupWritesNone() {
    // The folder given is a usable one, so the switch alone is what keeps the backup from being
    // written.
    shellrows::saveSettingValues(db(), {{QStringLiteral("OtoYedek"), false},
                                        {QStringLiteral("OtoYedekYolu"), folder_->path()}});
    screens_->main().showForRun();
    screens_->main().close();
    QVERIFY(QDir(folder_->path()).entryList({QStringLiteral("*.ydk")}, QDir::Files).isEmpty());
}

void TstMainWindow::firstUseWindowUntilTheUserStopsIt() {
    db().execute(QStringLiteral("UPDATE tbluser SET Kullanim='false'"));
    bool boxOffered = false;
    whenModalShown([&boxOffered](QWidget* window) {
        QCOMPARE(window->windowTitle(), QStringLiteral("İlk Kullanım"));
        boxOffered =
            window->findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->isVisibleTo(window);
        window->close(); // closed with the box unticked
    });
    screens_->main().showForRun();
    QVERIFY(boxOffered);
    QCOMPARE(kullanim(), QStringLiteral("false"));

    whenModalShown([](QWidget* window) {
        window->findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->setChecked(true);
        window->findChild<QAbstractButton*>(QStringLiteral("btn_tamam"))->click();
    });
    screens_->main().showForRun();
    QCOMPARE(kullanim(), QStringLiteral("True"));
}

void TstMainWindow::helpShowsTheFirstStepsWithoutTheBox() {
    screens_->main().showForRun();
    bool boxOffered = true;
    whenModalShown([&boxOffered](QWidget* window) {
        boxOffered =
            window->findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->isVisibleTo(window);
        window->close();
    });
    button(QStringLiteral("btnYardim"))->click();
    QVERIFY(!boxOffered);
}

void TstMainWindow::aboutShowsTheVersion() {
    screens_->main().showForRun();
    // Stays empty if the about window does not open, and the comparison at the end then fails.
    QString version;
    whenModalShown([&version](QWidget* window) {
        QCOMPARE(window->windowTitle(), QStringLiteral("Hakkında"));
        version = window->findChild<QLabel*>(QStringLiteral("Label2"))->text();
        window->close();
    });
    button(QStringLiteral("btnServisHakkinda"))->click();
    // The blank in front is part of the label's text and has to stay in the expected value.
    QCOMPARE(version, QStringLiteral(" Versiyon 2.1.6.12"));
}

void TstMainWindow::backupUtilityStartsOnceFromTheCommand() {
    // An empty file with this name in the program folder is enough, since the test looks at what
    // the starter has noted and not at a running program.
    QFile utility(folder_->file(QStringLiteral("Sakrotu")));
    QVERIFY(utility.open(QIODevice::WriteOnly));
    utility.close();
    // The daily backup is switched off so that the main window can go away without writing a copy
    // of its own.
    db().execute(QStringLiteral("UPDATE tblayar SET YedeklemeSor=1, OtoYedek=0"));
    // Must exist before the click, so that the start request is noted in its list.
    RecordingStarter starter;
    screens_->main().showForRun();
    button(QStringLiteral("btnYedekle"))->click();
    const QString utilityPath = QFileInfo(utility).absoluteFilePath();
    QCOMPARE(starter.started.size(), 1);
    // Both sides are made absolute, so a difference between a relative and a full path does not
    // matter.
    QCOMPARE(QFileInfo(starter.started.first()).absoluteFilePath(), utilityPath);
    QVERIFY(!screens_->main().isVisible());
}

void TstMainWindow::dailyBackupWithoutFolderIsNotAttempted() {
    db().execute(QStringLiteral("UPDATE tblayar SET OtoYedek=1, OtoYedekYolu=''"));
    // With an empty folder setting, a path put together as folder, slash and file name would be
    // "/15.12.2026.ydk", a file in the root directory. That is why the test looks there.
    const QString atRoot = QDir::root().filePath(QStringLiteral("15.12.2026.ydk"));
    // A file that was there before the test is neither counted as a result nor deleted.
    const bool wasThere = QFileInfo::exists(atRoot);
    screens_->main().showForRun();
    screens_->main().close();
    const bool written = !wasThere && QFileInfo::exists(atRoot);
    // The file is removed before the check, because a failing QVERIFY leaves the function at once
    // and would leave the file in the root directory.
    if (written)
        QFile::remove(atRoot);
    QVERIFY(!written);
    // Nothing was tried, so the next start has nothing to say (an unexpected prompt fails).
    ScriptedPrompts prompts;
    screens_->main().showForRun();
    QVERIFY(prompts.shown().isEmpty());
}

void TstMainWindow::failedDailyBackupIsShownOnceAtNextStart() {
    // The path lies inside the program folder but is never created, so the backup fails in the
    // same way on any machine.
    const QString missing = folder_->file(QStringLiteral("silinen-klasor"));
    db().execute(QStringLiteral("UPDATE tblayar SET OtoYedek=1, OtoYedekYolu=:p"),
                 {{QStringLiteral("p"), missing}});
    screens_->main().showForRun();
    screens_->main().close();

    // The backup fails at the closing above and is only reported at the next start. Switching it
    // off here keeps the second closing below from producing a new failure, which would hide
    // whether the first is reported twice.
    db().execute(QStringLiteral("UPDATE tblayar SET OtoYedek=0"));
    ScriptedPrompts prompts;
    prompts.answer(Prompts::Ok);
    screens_->main().showForRun();
    QCOMPARE(prompts.shown().size(), 1);
    QCOMPARE(prompts.last().caption, QStringLiteral("Yedekleme Uyarısı"));
    // The message uses a bare carriage return between its lines, and the comparison is exact, so a
    // change to line feeds would fail.
    QCOMPARE(prompts.last().text, QStringLiteral("Son otomatik yedek alınamadı.\rKlasör: %1\r"
                                                 "Neden: Klasör bulunamadı.")
                                      .arg(missing));
    screens_->main().close();
    screens_->main().showForRun();
    // The count covers both starts since prompts was made: one message at the first, none at the
    // second, so showing the failure also clears it.
    QCOMPARE(prompts.shown().size(), 1);
}

void TstMainWindow::limitedUserCannotStartTheBackupUtility() {
    RecordingStarter starter;
    ScriptedPrompts prompts;
    prompts.answer(Prompts::Ok);
    setRunRole(QStringLiteral("Yetkisiz"));
    screens_->main().showForRun();
    button(QStringLiteral("btnYedekle"))->click();
    // The role is cleared before the checks. A failing check returns at once, and a limited role
    // left behind would change the tests that run after it.
    setRunRole(QString());
    QCOMPARE(prompts.last().caption, QStringLiteral("Yetki Uyarısı"));
    QVERIFY(starter.started.isEmpty());
    QVERIFY(screens_->main().isVisible());
}

void TstMainWindow::everyCommandShowsItsPictureAboveItsCaption() {
    const QList<QToolButton*> commands =
        screens_->main().findChildren<QToolButton*>(QRegularExpression(QStringLiteral("^btn")));
    QVERIFY(commands.size() >= 18);
    for (const QToolButton* command : commands) {
        QVERIFY2(!command->icon().pixmap(48, 48).isNull(), qPrintable(command->objectName()));
        QCOMPARE(command->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
        QVERIFY(!command->text().isEmpty());
    }
}

// Every command of the main window with a screen behind it, pressed by a limited user:
// the gated ones show the refusal and open nothing, the others open their screen.
void TstMainWindow::roleGateOfEveryCommand_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("gated");
    QTest::newRow("Müşteri Ekle (Hızlı Menü)") << "btnHizliMusteriEkle" << true;
    QTest::newRow("Müşteri Ekle") << "btnMusteriEkle" << true;
    QTest::newRow("Müşteri Düzelt/Sil") << "btnMusteriDuzelt" << true;
    QTest::newRow("Ayarlar") << "btnAyarlar" << true;
    QTest::newRow("Yedekle veya Geri Yükle") << "btnYedekle" << true;
    QTest::newRow("Veri Aktar") << "btnVeriAktar" << true;
    QTest::newRow("Veri Kontrolü") << "btnVeriKontrol" << true;
    QTest::newRow("İşlem Günlüğü") << "btnIslemGunlugu" << true;
    QTest::newRow("Sunucuya Aktar") << "btnSunucuyaAktar" << true;
    QTest::newRow("Dosyaya Aktar") << "btnDosyayaAktar" << true;
    QTest::newRow("Firma Bilgileri") << "btnFirmaBilgileri" << false;
    QTest::newRow("Hakkında") << "btnServisHakkinda" << false;
    QTest::newRow("Vadeli Satış (Hızlı Menü)") << "btnHizliVadeliSatis" << false;
    QTest::newRow("Vadeli Satış") << "btnVadeliSatis" << false;
    QTest::newRow("Kasa Defteri (Hızlı Menü)") << "btnHizliKasaDefteri" << false;
    QTest::newRow("Kasa Defteri") << "btnKasaDefteri" << false;
    QTest::newRow("Gün Sonu") << "btnGunSonu" << true;
    QTest::newRow("Peşin Satış (Hızlı Menü)") << "btnHizliPesinSatis" << false;
    QTest::newRow("Peşin Satış") << "btnPesinSatis" << false;
    QTest::newRow("Zam Uygula") << "btnZamUygula" << false;
    QTest::newRow("Ürün Ekle (Hızlı Menü)") << "btnHizliUrunEkle" << true;
    QTest::newRow("Ürün Ekle") << "btnUrunEkle" << true;
    QTest::newRow("Ürün Düzelt/Güncelle") << "btnUrunDuzelt" << true;
    QTest::newRow("Sorgulu Liste") << "btnSorguluListe" << false;
    QTest::newRow("Genel Rapor") << "btnGenelRapor" << false;
    QTest::newRow("İşlem Bazında Rapor") << "btnIslemBazindaRapor" << false;
    QTest::newRow("Tedarikçi Ekle") << "btnTedarikciEkle" << true;
    QTest::newRow("Tedarikçi Düzelt") << "btnTedarikciDuzelt" << true;
    QTest::newRow("Tedarikçi Defteri (Hızlı Menü)") << "btnHizliTedarikciDefteri" << false;
    QTest::newRow("Tedarikçi Defteri") << "btnTedarikciDefteri" << false;
    QTest::newRow("Alacaklı Tedarikçiler") << "btnAlacakliTedarikciler" << false;
    QTest::newRow("Çek Defteri (Hızlı Menü)") << "btnHizliCekDefteri" << false;
    QTest::newRow("Çek Defteri") << "btnCekDefteri" << false;
    QTest::newRow("Senet Defteri") << "btnSenetDefteri" << false;
}

void TstMainWindow::roleGateOfEveryCommand() {
    QFETCH(QString, button);
    QFETCH(bool, gated);
    RecordingStarter starter;
    ScriptedPrompts prompts;
    // An answer is queued only where the refusal is expected. A gate missing from a gated command
    // leaves the answer unused, and one on an open command brings up a message nobody expects.
    if (gated)
        prompts.answer(Prompts::Ok);
    setRunRole(QStringLiteral("Yetkisiz"));
    screens_->main().showForRun();
    QString opened;
    // The timer waits for a modal window. It is held in a QPointer because it may be gone once it
    // has done its work, and the pointer then reads as null.
    const QPointer<QTimer> waiting = whenModalShown([&opened](QWidget* screen) {
        opened = screen->objectName();
        screen->close();
    });
    // Written with this-> because the local text from the data row has the same name as the member
    // function.
    this->button(button)->click();
    // A gated command opens no screen, so its timer is still waiting. Left alone, it could close a
    // window of a later row and record the wrong name.
    if (waiting)
        waiting->deleteLater();
    // Cleared before the first check, since a failing one would skip the rest of the function.
    setRunRole(QString());

    QVERIFY(prompts.allAnswersUsed());
    QCOMPARE(prompts.shown().size(), gated ? 1 : 0);
    if (gated) {
        QCOMPARE(prompts.last().text, QStringLiteral("Yetkisiz Kullanıcının bu ekranı "
                                                     "görüntüleme yetkisi bulunmamaktadır."));
        QCOMPARE(prompts.last().caption, QStringLiteral("Yetki Uyarısı"));
        QCOMPARE(opened, QString());
        QVERIFY(starter.started.isEmpty());
        QVERIFY(screens_->main().isVisible());
    } else {
        // An open command need only bring up some screen with a name; which one it is does not
        // matter here.
        QVERIFY(!opened.isEmpty());
    }
}

void TstMainWindow::listCommandsOpenTheirPreview_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("title");
    QTest::newRow("customer list") << "btnMusteriListesi"
                                   << "Müşteri Listesi";
    QTest::newRow("creditor list") << "btnAlacakliListesi"
                                   << "Alacaklı Listesi";
    QTest::newRow("general report") << "btnGenelRapor"
                                    << "Toplam Senet Sayısı";
    QTest::newRow("suppliers in credit") << "btnBorcluTedarikciler"
                                         << "Borçlu Tedarikçiler";
}

void TstMainWindow::listCommandsOpenTheirPreview() {
    QFETCH(QString, button);
    QFETCH(QString, title);
    screens_->main().showForRun();
    // Both start with values that cannot pass: missing is empty where a message is expected, and
    // found holds a text where an empty one is expected. A preview that never opens therefore
    // fails the test.
    QString missing, found = QStringLiteral("not searched");
    whenModalShown([&](QWidget* preview) {
        // Uses the preview's own search: an empty status after findNext means the text was found,
        // and "Bulunamadı" means it was not.
        auto search = [preview](const QString& text) {
            preview->findChild<QLineEdit*>(QStringLiteral("findText"))->setText(text);
            preview->findChild<QAction*>(QStringLiteral("findNext"))->trigger();
            return preview->findChild<QLabel*>(QStringLiteral("findStatus"))->text();
        };
        // The search that must miss comes first. It proves that the status label does report, and
        // that the later hit clears it again.
        missing = search(QStringLiteral("BÖYLE BİR ŞEY YOK"));
        found = search(title);
        preview->close();
    });
    this->button(button)->click();
    QCOMPARE(missing, QStringLiteral("Bulunamadı"));
    QCOMPARE(found, QString());
}

void TstMainWindow::productScreensAddTheMissingExpiryColumn_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("screen");
    QTest::newRow("Ürün Ekle") << "btnUrunEkle"
                               << "frmurunekle";
    QTest::newRow("Ürün Düzelt/Güncelle") << "btnUrunDuzelt"
                                          << "frmurunduzelt";
}

void TstMainWindow::productScreensAddTheMissingExpiryColumn() {
    QFETCH(QString, button);
    QFETCH(QString, screen);
    // A book from before expiry dates were kept.
    db().execute(QStringLiteral("ALTER TABLE tblstok DROP COLUMN SonKullanmaTarihi"));
    db().execute(
        QStringLiteral("INSERT INTO tblstok (Barkodu, Adi, Adet) VALUES ('1', 'ELMA', 3)"));
    screens_->main().showForRun();
    QString opened;
    whenModalShown([&opened](QWidget* shown) {
        opened = shown->objectName();
        shown->close();
    });
    this->button(button)->click();
    QCOMPARE(opened, screen);
    QVERIFY(db().canPrepare(QStringLiteral("SELECT SonKullanmaTarihi FROM tblstok")));
}

void TstMainWindow::productListAsksAboutPurchasePrices_data() {
    QTest::addColumn<bool>("hide");
    QTest::addColumn<QString>("order");
    QTest::newRow("hidden, by name") << true << "Adi";
    QTest::newRow("shown, by barcode") << false << "Barkodu";
}

void TstMainWindow::productListAsksAboutPurchasePrices() {
    QFETCH(bool, hide);
    QFETCH(QString, order);
    db().execute(
        QStringLiteral("INSERT INTO tblstok (Barkodu, Adi, Adet, AlisFiyati, SatisFiyati) VALUES "
                       "('2', 'ARMUT', 3, 10000, 20000), ('1', 'ELMA', 2, 10000, 30000)"));
    db().execute(QStringLiteral("UPDATE tblayar SET UrunSiralama=:sira"),
                 {{QStringLiteral("sira"), order}});
    screens_->main().showForRun();
    ScriptedPrompts prompts;
    prompts.answer(hide ? Prompts::Yes : Prompts::No);
    QString purchaseColumn, saleColumn;
    report::Document listDocument; // read while the preview is open: closing it frees the rows
    whenModalShown([&](QWidget* preview) {
        auto search = [preview](const QString& text) {
            preview->findChild<QLineEdit*>(QStringLiteral("findText"))->setText(text);
            preview->findChild<QAction*>(QStringLiteral("findNext"))->trigger();
            return preview->findChild<QLabel*>(QStringLiteral("findStatus"))->text();
        };
        purchaseColumn = search(QStringLiteral("Alış Tutarı"));
        saleColumn = search(QStringLiteral("Satış Tutarı"));
        listDocument = screens_->musteri_listesi().prepare(QStringLiteral("frx_urunlistesi"));
        preview->close();
    });
    button(QStringLiteral("btnUrunListesi"))->click();
    QCOMPARE(prompts.last().text, QStringLiteral("Alış Fiyatı Gizlensin mi?"));
    QCOMPARE(prompts.last().caption, QStringLiteral("Alış Fiyatı Gizleme"));
    QCOMPARE(purchaseColumn, hide ? QStringLiteral("Bulunamadı") : QString());
    QCOMPARE(saleColumn, QString());

    // The list order of the setting: ARMUT first by name, ELMA first by barcode.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("liste.pdf"));
    QVERIFY(report::writePdf(listDocument, pdf));
    const QString text = pdfText(pdf, true);
    QCOMPARE(text.indexOf(QStringLiteral("ARMUT")) < text.indexOf(QStringLiteral("ELMA")),
             order == QStringLiteral("Adi"));
}

TELLAVO_TEST_CLASS(TstMainWindow)
#include "tst_mainwindow.moc"
