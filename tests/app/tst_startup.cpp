#include "app/frmlogin.h"
#include "app/frmmain.h"
#include "app/frmsplash.h"
#include "app/screenregistry.h"
#include "common/numberformat.h"
#include "common/role.h"
#include "data/database.h"
#include "data/upgrade.h"
#include "support/programfolder.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {

// Sets columns of the user row before the program starts.
void setUserRow(const ProgramFolder& folder, const QString& assignments) {
    auto raw = Database::open(folder.databasePath());
    raw->execute(QStringLiteral("UPDATE tbluser SET ") + assignments);
}

} // namespace

class TstStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void databaseThatCannotBeOpenedEndsTheProgram_data();
    void databaseThatCannotBeOpenedEndsTheProgram();
    void firstStartUpgradesTheDeliveredDatabase();
    void handOverFollowsTheSecuritySwitch_data();
    void handOverFollowsTheSecuritySwitch();
    void currencyChoice();
    void failedUpgradeIsReportedAndStartGoesOn();
    void startUpWindowFadesInAndHandsOver();
    void closingTheMainWindowEndsTheProgram();
};

void TstStartup::cleanup() {
    setCurrencyChoice(QString());
    setRunRole(QString());
}

void TstStartup::databaseThatCannotBeOpenedEndsTheProgram_data() {
    QTest::addColumn<QString>("fault");
    QTest::newRow("missing database") << "missing database";
    QTest::newRow("wrong password") << "wrong password";
    QTest::newRow("missing configuration") << "missing configuration";
    QTest::newRow("unreadable configuration") << "unreadable configuration";
    QTest::newRow("configuration without password") << "configuration without password";
    QTest::newRow("file that is no database") << "no database";
}

void TstStartup::databaseThatCannotBeOpenedEndsTheProgram() {
    QFETCH(QString, fault);
    ProgramFolder folder;
    const QString config = folder.file(QStringLiteral("Tellavo.ini"));
    if (fault == QLatin1String("missing database")) {
        QVERIFY(QFile::remove(folder.databasePath()));
    } else if (fault == QLatin1String("wrong password")) {
        folder.writeDatabasePassword(QStringLiteral("1234"));
    } else if (fault == QLatin1String("missing configuration")) {
        QVERIFY(QFile::remove(config));
    } else if (fault == QLatin1String("unreadable configuration")) {
        QVERIFY(QFile::remove(config));
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Tellavo.ini")));
    } else if (fault == QLatin1String("configuration without password")) {
        QFile file(config);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[Veritabani]\n");
    } else {
        QFile file(folder.databasePath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(8192, 'z'));
    }

    ScriptedPrompts prompts;
    prompts.answer(Prompts::Ok);
    ScreenRegistry screens;
    QSignalSpy ended(&screens.splash(), &frmsplash::programEnded);
    QVERIFY(!screens.splash().prepareRun());
    QCOMPARE(prompts.shown().size(), 1);
    QCOMPARE(prompts.last().text, QStringLiteral("Program çalışması için gerekli olan veritabanı "
                                                 "bulunamadı\rProgram kapanacaktır."));
    QCOMPARE(prompts.last().caption, QStringLiteral("Önemli uyarı"));
    QCOMPARE(prompts.last().icon, Prompts::Icon::Information);
    QCOMPARE(ended.count(), 1);
    QVERIFY(!hasSharedConnection());
    QVERIFY(!screens.main().isVisible());
    QVERIFY(!screens.login().isVisible());
}

void TstStartup::firstStartUpgradesTheDeliveredDatabase() {
    ProgramFolder folder;
    ScreenRegistry screens;
    QVERIFY(screens.splash().prepareRun());
    QCOMPARE(upgrade::storedVersion(db()), std::optional<int>(2111));
}

void TstStartup::handOverFollowsTheSecuritySwitch_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("mainWindow");
    QTest::newRow("security off") << "GüvenlikKapalı" << true;
    QTest::newRow("security on") << "GüvenlikAçık" << false;
    QTest::newRow("empty switch") << "" << false;
    QTest::newRow("other spelling") << "GUVENLIKKAPALI" << false;
}

void TstStartup::handOverFollowsTheSecuritySwitch() {
    QFETCH(QString, user);
    QFETCH(bool, mainWindow);
    ProgramFolder folder;
    auto raw = Database::open(folder.databasePath());
    raw->execute(QStringLiteral("UPDATE tbluser SET User=:u"), {{QStringLiteral("u"), user}});
    raw.reset();

    ScreenRegistry screens;
    QVERIFY(screens.splash().prepareRun());
    screens.splash().handOver();
    QCOMPARE(screens.main().isVisible(), mainWindow);
    QCOMPARE(screens.login().isVisible(), !mainWindow);
    QVERIFY(!screens.splash().isVisible());
    QCOMPARE(runRole(), QString());
}

void TstStartup::currencyChoice() {
    ProgramFolder folder;
    setUserRow(folder, QStringLiteral("Hatirla='$'"));
    {
        ScreenRegistry screens;
        QVERIFY(screens.splash().prepareRun());
        QCOMPARE(currencySymbol(), QStringLiteral("$"));
    }
    setSharedConnection(nullptr);
    setUserRow(folder, QStringLiteral("Hatirla='T'"));
    ScreenRegistry screens;
    QVERIFY(screens.splash().prepareRun());
    QVERIFY(currencySymbol() != QLatin1String("$"));
    QVERIFY(!currencySymbol().isEmpty());
}

void TstStartup::failedUpgradeIsReportedAndStartGoesOn() {
    ProgramFolder folder;
    setUserRow(folder, QStringLiteral("Hatirla='$'"));
    {
        auto raw = Database::open(folder.databasePath());
        raw->execute(QStringLiteral("DROP TABLE tblislem"));
    }
    ScriptedPrompts prompts;
    prompts.answer(Prompts::Ok);
    ScreenRegistry screens;
    QVERIFY(screens.splash().prepareRun());
    QCOMPARE(prompts.shown().size(), 1);
    QCOMPARE(prompts.last().caption, QStringLiteral("Tellavo"));
    QCOMPARE(prompts.last().text, QStringLiteral("no such table: tblislem"));
    QCOMPARE(upgrade::storedVersion(db()), std::optional<int>(2069));
    // The currency choice waits for a start whose upgrade completes.
    QVERIFY(currencySymbol() != QLatin1String("$"));
    screens.splash().handOver();
    QVERIFY(screens.main().isVisible());
}

void TstStartup::startUpWindowFadesInAndHandsOver() {
    ProgramFolder folder;
    ScreenRegistry screens;
    QSignalSpy handedOver(&screens.splash(), &frmsplash::handedOver);
    screens.splash().show();
    QVERIFY(handedOver.wait(3000));
    QCOMPARE(screens.splash().windowOpacity(), 250 / 255.0);
    QVERIFY(!screens.splash().isVisible());
    QVERIFY(screens.main().isVisible());
}

void TstStartup::closingTheMainWindowEndsTheProgram() {
    ProgramFolder folder;
    ScreenRegistry screens;
    QVERIFY(screens.splash().prepareRun());
    screens.splash().handOver();
    QSignalSpy ended(&screens.splash(), &frmsplash::programEnded);
    auto* close = screens.main().findChild<QAbstractButton*>(QStringLiteral("btnKapat"));
    QVERIFY(close);
    close->click();
    QVERIFY(!screens.main().isVisible());
    QCOMPARE(ended.count(), 1);
}

TELLAVO_TEST_CLASS(TstStartup)
#include "tst_startup.moc"
