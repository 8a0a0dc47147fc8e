/*
 * Opens the support programs against a local HTTPS server, a temporary program folder and message
 * boxes answered in advance. The server and the signing key last for the whole run, while init()
 * gives each test and data row a fresh folder, fresh prompts and an emptied server. A test queues
 * its answers and serves its files first, then calls open(), then checks what was shown, started,
 * requested or saved.
 */
#include "common/supporttools.h"
#include "downloadfixture.h"
#include "platform/configuration.h"
#include "support/programfolder.h"
#include "support/recordingstarter.h"
#include "support/scriptedprompts.h"
#include "support/testmain.h"

#include <QFile>
#include <QTest>

namespace {

const QString downloadError = QStringLiteral("İndirme işlemi sırasında hata oluştu.");

} // namespace

// The main window's commands for the backup utility and the remote-support tools: start the
// program that is there, or ask, download, verify and start the one that is not.
class TstSupportTools : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void presentProgramStartsWithoutAsking();
    void answeringNoStartsAndFetchesNothing();
    void missingProgramIsDownloadedVerifiedAndStarted_data();
    void missingProgramIsDownloadedVerifiedAndStarted();
    void failedDownloadNamesTheAddress_data();
    void failedDownloadNamesTheAddress();

private:
    bool open(SupportProgram program);
    void expectDownloadQuestion(const ScriptedPrompts::Shown& shown);

    LocalHttpsServer server_;
    SigningKey key_;
    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<ScriptedPrompts> prompts_;
};

// When this fails, Qt Test runs none of the tests, so a missing openssl shows once, with its
// reason.
void TstSupportTools::initTestCase() {
    QVERIFY2(server_.start(), qPrintable(server_.lastError()));
}

// The folder must exist before its configuration is written. Resetting the server keeps paths
// requested by an earlier row out of this row's checks.
void TstSupportTools::init() {
    folder_ = std::make_unique<ProgramFolder>();
    prompts_ = std::make_unique<ScriptedPrompts>();
    server_.reset();
    writeServerConfiguration(folder_->path(), server_.address(), key_.publicKeyHex());
}

void TstSupportTools::cleanup() {
    // Released before checking: a failed check must not leave the next test without them.
    const bool allAnswersUsed = prompts_->allAnswersUsed();
    prompts_.reset();
    folder_.reset();
    // An answer left over means a box the test counted on was never shown.
    QVERIFY(allAnswersUsed);
}

// Loads the configuration at each call, so a test may rewrite it just before. The server's
// self-signed certificate is passed along to be trusted.
bool TstSupportTools::open(SupportProgram program) {
    return openSupportProgram(
        program, VerifiedDownload(Configuration::load(folder_->path()), {server_.certificate()}));
}

void TstSupportTools::expectDownloadQuestion(const ScriptedPrompts::Shown& shown) {
    QCOMPARE(shown.text, QStringLiteral("Uygulama bulunamadı. Sunucudan İndirilsin mi?"));
    QCOMPARE(shown.caption, QStringLiteral("İndirme Uyarısı"));
    QCOMPARE(shown.icon, Prompts::Icon::Question);
    QCOMPARE(shown.buttons, Prompts::Buttons(Prompts::Yes | Prompts::No));
}

// An empty file under the saved name is enough to count as present. The starter is not handed to
// open(), so it has to exist before the call to record the start.
void TstSupportTools::presentProgramStartsWithoutAsking() {
    QFile present(folder_->file(QStringLiteral("anydesk")));
    QVERIFY(present.open(QIODevice::WriteOnly));
    present.close();
    RecordingStarter starter;

    QVERIFY(open(SupportProgram::AnyDesk));

    QCOMPARE(starter.started, QStringList{folder_->file(QStringLiteral("anydesk"))});
    QVERIFY(prompts_->shown().isEmpty());
    QVERIFY(server_.requestedPaths().isEmpty());
}

void TstSupportTools::answeringNoStartsAndFetchesNothing() {
    RecordingStarter starter;
    prompts_->answer(Prompts::No);

    QVERIFY(!open(SupportProgram::Sakrotu));

    QCOMPARE(prompts_->shown().size(), 1);
    expectDownloadQuestion(prompts_->last());
    QVERIFY(starter.started.isEmpty());
    QVERIFY(server_.requestedPaths().isEmpty());
    QVERIFY(!QFile::exists(folder_->file(QStringLiteral("Sakrotu"))));
}

void TstSupportTools::missingProgramIsDownloadedVerifiedAndStarted_data() {
    QTest::addColumn<SupportProgram>("program");
    QTest::addColumn<QString>("serverPath");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("backup utility") << SupportProgram::Sakrotu << "/destek/Sakrotu"
                                    << "Sakrotu";
    QTest::newRow("AnyDesk, saved lower-case") << SupportProgram::AnyDesk << "/destek/AnyDesk"
                                               << "anydesk";
    QTest::newRow("Alpemix") << SupportProgram::Alpemix << "/destek/alpemix"
                             << "alpemix";
}

// The real process starter runs the downloaded script, which proves it was saved executable
// and started from the working directory.
void TstSupportTools::missingProgramIsDownloadedVerifiedAndStarted() {
    QFETCH(SupportProgram, program);
    QFETCH(QString, serverPath);
    QFETCH(QString, fileName);
    // $0 is the path the script was started by, so started.txt tells which file ran; its relative
    // name puts it in the working directory.
    const QByteArray script = "#!/bin/sh\necho \"$0\" > started.txt\n";
    server_.serve(serverPath, script);
    server_.serve(serverPath + QStringLiteral(".sig"), key_.sign(script));
    prompts_->answer(Prompts::Yes);

    QVERIFY(open(program));

    QCOMPARE(prompts_->shown().size(), 1);
    expectDownloadQuestion(prompts_->last());
    QFile started(folder_->file(QStringLiteral("started.txt")));
    // The script runs on its own after open() returns, and the shell creates started.txt empty
    // before echo fills it, so the wait is for content, not existence.
    QTRY_VERIFY_WITH_TIMEOUT(started.size() > 0, 10000);
    QVERIFY(started.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(started.readAll()).trimmed(), folder_->file(fileName));
}

void TstSupportTools::failedDownloadNamesTheAddress_data() {
    QTest::addColumn<bool>("configured");
    QTest::addColumn<QString>("expectedMessage");
    // The port is already known here, since Qt Test calls initTestCase() before the data
    // functions. The message names the program's address, not that of its signature.
    QTest::newRow("signature does not match")
        << true << downloadError + server_.address() + QStringLiteral("/destek/alpemix");
    QTest::newRow("no server address configured") << false << downloadError;
}

void TstSupportTools::failedDownloadNamesTheAddress() {
    QFETCH(bool, configured);
    QFETCH(QString, expectedMessage);
    if (!configured)
        writeServerConfiguration(folder_->path(), QString(), QString());
    const QByteArray body = "#!/bin/sh\nexit 0\n";
    server_.serve(QStringLiteral("/destek/alpemix"), body);
    // A genuine signature by the right key, but of other bytes, so only the check against the body
    // can fail.
    server_.serve(QStringLiteral("/destek/alpemix.sig"), key_.sign("something else"));
    RecordingStarter starter;
    prompts_->answer(Prompts::Yes);
    // Yes is for the download question and Ok for the error box. Both rows show both, so the
    // question comes before a missing address is reported.
    prompts_->answer(Prompts::Ok);

    QVERIFY(!open(SupportProgram::Alpemix));

    QCOMPARE(prompts_->shown().size(), 2);
    QCOMPARE(prompts_->last().text, expectedMessage);
    QVERIFY(starter.started.isEmpty());
    // A file left here would count as present at the next call and be started without a question.
    QVERIFY(!QFile::exists(folder_->file(QStringLiteral("alpemix"))));
}

TELLAVO_TEST_CLASS(TstSupportTools)
#include "tst_supporttools.moc"
