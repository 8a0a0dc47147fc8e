#include "support/testmain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The package's launcher, run from a package tree of its own in a temporary folder: stand-in
// programs record the folder they were started in, their arguments and their file mask.
class TstLauncher : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void firstStartMakesTheFolderForTheUserAlone();
    void laterStartKeepsTheDatabaseAndTheConfiguration();
    void sakrotuStartsInTheChosenFolder();
    void unusableFolderStartsNothing_data();
    void unusableFolderStartsNothing();

private:
    QString path(const QString& relative) const { return root_->filePath(relative); }
    // Runs bin/<name> with HOME set to home/ (or unset when home is false); its exit code.
    int launch(const QString& name, const QStringList& arguments = {}, bool home = true,
               const QString& programFolder = {});
    QByteArray started() const; // what the stand-in program recorded; empty when it did not run

    std::unique_ptr<QTemporaryDir> root_;
    QByteArray errors_;
};

namespace {

const QStringList deliveredFiles{QStringLiteral("Veri.mdb"), QStringLiteral("Tellavo.ini"),
                                 QStringLiteral("back.jpg"), QStringLiteral("ses_kasa.wav")};

void writeFile(const QString& path, const QByteArray& contents) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    file.write(contents);
}

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The permission bits as chmod writes them ("700").
QString modeOf(const QString& path) {
    const QFileDevice::Permissions p = QFileInfo(path).permissions();
    const auto digit = [&](QFileDevice::Permission r, QFileDevice::Permission w,
                           QFileDevice::Permission x) {
        return QString::number((p & r ? 4 : 0) + (p & w ? 2 : 0) + (p & x ? 1 : 0));
    };
    return digit(QFile::ReadOwner, QFile::WriteOwner, QFile::ExeOwner) +
           digit(QFile::ReadGroup, QFile::WriteGroup, QFile::ExeGroup) +
           digit(QFile::ReadOther, QFile::WriteOther, QFile::ExeOther);
}

} // namespace

void TstLauncher::init() {
    root_ = std::make_unique<QTemporaryDir>();
    QVERIFY(root_->isValid());
    QDir dir(root_->path());
    for (const char* folder : {"usr/bin", "usr/lib/tellavo", "usr/share/tellavo", "home"})
        QVERIFY(dir.mkpath(QString::fromLatin1(folder)));
    QVERIFY(QFile::copy(QStringLiteral(TELLAVO_LAUNCHER), path(QStringLiteral("usr/bin/tellavo"))));
    QVERIFY(QFile::link(QStringLiteral("tellavo"), path(QStringLiteral("usr/bin/sakrotu"))));
    for (const QString& program : {QStringLiteral("tellavo"), QStringLiteral("sakrotu")}) {
        const QString file = path(QStringLiteral("usr/lib/tellavo/") + program);
        writeFile(file, "#!/bin/sh\n{ echo " + program.toUtf8() +
                            "; pwd; umask; echo \"$@\"; } > \"" + path("started").toUtf8() +
                            "\"\n");
        QVERIFY(
            QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    for (const QString& file : deliveredFiles)
        writeFile(path(QStringLiteral("usr/share/tellavo/") + file), "delivered " + file.toUtf8());
    QVERIFY(QFile::setPermissions(path(QStringLiteral("usr/bin/tellavo")),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

int TstLauncher::launch(const QString& name, const QStringList& arguments, bool home,
                        const QString& programFolder) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("TELLAVO_HOME"));
    environment.remove(QStringLiteral("HOME"));
    if (home)
        environment.insert(QStringLiteral("HOME"), path(QStringLiteral("home")));
    if (!programFolder.isEmpty())
        environment.insert(QStringLiteral("TELLAVO_HOME"), programFolder);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(root_->path());
    // The user's own mask, which the program gets back.
    process.start(QStringLiteral("sh"),
                  QStringList{QStringLiteral("-c"), QStringLiteral("umask 022; exec \"$0\" \"$@\""),
                              path(QStringLiteral("usr/bin/") + name)} +
                      arguments);
    if (!process.waitForFinished(20000))
        return -1;
    errors_ = process.readAllStandardError();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

QByteArray TstLauncher::started() const {
    return contentsOf(path(QStringLiteral("started")));
}

void TstLauncher::firstStartMakesTheFolderForTheUserAlone() {
    QCOMPARE(launch(QStringLiteral("tellavo"), {QStringLiteral("-a"), QStringLiteral("b c")}), 0);
    const QString folder = path(QStringLiteral("home/Tellavo"));
    QCOMPARE(started(), "tellavo\n" + folder.toUtf8() + "\n0022\n-a b c\n");
    QCOMPARE(modeOf(folder), QStringLiteral("700"));
    for (const QString& file : deliveredFiles) {
        QCOMPARE(contentsOf(folder + QLatin1Char('/') + file), "delivered " + file.toUtf8());
        QCOMPARE(modeOf(folder + QLatin1Char('/') + file), QStringLiteral("600"));
    }
    // The main window starts the utility by this name in the folder.
    QCOMPARE(QFileInfo(folder + QStringLiteral("/Sakrotu")).symLinkTarget(),
             path(QStringLiteral("usr/lib/tellavo/sakrotu")));
    // No temporary copy is left behind.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(),
             deliveredFiles.size() + 1);
}

void TstLauncher::laterStartKeepsTheDatabaseAndTheConfiguration() {
    // A folder made earlier (by the run script, say): open for reading, a copy of the utility.
    const QString folder = path(QStringLiteral("home/Tellavo"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ReadOther | QFile::ExeOther));
    writeFile(folder + QStringLiteral("/Veri.mdb"), "the shop's books");
    writeFile(folder + QStringLiteral("/Tellavo.ini"), "[Veritabani]\nParola=own\n");
    writeFile(folder + QStringLiteral("/back.jpg"), "an older picture");
    writeFile(folder + QStringLiteral("/Sakrotu"), "an old copy of the utility");
    QVERIFY(QFile::setPermissions(folder + QStringLiteral("/Veri.mdb"),
                                  QFile::ReadOwner | QFile::WriteOwner));

    QCOMPARE(launch(QStringLiteral("tellavo")), 0);
    QCOMPARE(started(), "tellavo\n" + folder.toUtf8() + "\n0022\n\n");
    QCOMPARE(contentsOf(folder + QStringLiteral("/Veri.mdb")), "the shop's books");
    QCOMPARE(contentsOf(folder + QStringLiteral("/Tellavo.ini")), "[Veritabani]\nParola=own\n");
    QCOMPARE(contentsOf(folder + QStringLiteral("/back.jpg")), "delivered back.jpg");
    QCOMPARE(contentsOf(folder + QStringLiteral("/ses_kasa.wav")), "delivered ses_kasa.wav");
    QCOMPARE(QFileInfo(folder + QStringLiteral("/Sakrotu")).symLinkTarget(),
             path(QStringLiteral("usr/lib/tellavo/sakrotu")));
    // The folder's own permissions are the user's choice.
    QCOMPARE(modeOf(folder), QStringLiteral("705"));
}

void TstLauncher::sakrotuStartsInTheChosenFolder() {
    const QString folder = path(QStringLiteral("shop/books"));
    QCOMPARE(launch(QStringLiteral("sakrotu"), {}, true, folder), 0);
    QCOMPARE(started(), "sakrotu\n" + folder.toUtf8() + "\n0022\n\n");
    QCOMPARE(contentsOf(folder + QStringLiteral("/Veri.mdb")), "delivered Veri.mdb");
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("home/Tellavo"))));
}

void TstLauncher::unusableFolderStartsNothing_data() {
    QTest::addColumn<bool>("home");
    QTest::addColumn<QString>("programFolder"); // relative to the fixture's root
    QTest::addColumn<QString>("message");
    QTest::newRow("a file in place of the folder") << true << "home/a file"
                                                   << "Program klasörü bir klasör değil";
    QTest::newRow("neither HOME nor TELLAVO_HOME") << false << QString() << "HOME tanımlı değil";
}

void TstLauncher::unusableFolderStartsNothing() {
    QFETCH(bool, home);
    QFETCH(QString, programFolder);
    QFETCH(QString, message);
    writeFile(path(QStringLiteral("home/a file")), "not a folder");
    QVERIFY(launch(QStringLiteral("tellavo"), {}, home,
                   programFolder.isEmpty() ? QString() : path(programFolder)) != 0);
    QVERIFY2(QString::fromUtf8(errors_).contains(message), errors_.constData());
    QVERIFY(started().isEmpty());
    QCOMPARE(contentsOf(path(QStringLiteral("home/a file"))), "not a folder");
}

TELLAVO_TEST_CLASS(TstLauncher)
#include "tst_launcher.moc"
