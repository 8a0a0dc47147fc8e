#include "platform/installation.h"
#include "support/testmain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// How the program knows that it came from the system's package: the marker beside the real
// program file, reached through the links of the user's program folder.
class TstInstallation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void packagedProgramIsFoundByTheMarkerBesideTheRealFile_data();
    void packagedProgramIsFoundByTheMarkerBesideTheRealFile();
};

namespace {

void writeFile(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n");
}

} // namespace

void TstInstallation::packagedProgramIsFoundByTheMarkerBesideTheRealFile_data() {
    QTest::addColumn<QString>("programFile"); // relative to the fixture's root
    QTest::addColumn<bool>("fromPackage");
    QTest::newRow("the package's program") << "lib/tellavo/sakrotu" << true;
    QTest::newRow("a link in the user's folder to it") << "Tellavo/Sakrotu" << true;
    QTest::newRow("a copy in the user's folder") << "Tellavo/tellavo" << false;
    QTest::newRow("a link in the package's folder to a copy") << "lib/tellavo/copy" << false;
    QTest::newRow("a folder named like the marker") << "other/tellavo" << false;
    QTest::newRow("a program file that is missing") << "lib/tellavo/missing" << false;
}

void TstInstallation::packagedProgramIsFoundByTheMarkerBesideTheRealFile() {
    QFETCH(QString, programFile);
    QFETCH(bool, fromPackage);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QDir dir(root.path());
    QVERIFY(dir.mkpath(QStringLiteral("lib/tellavo")));
    QVERIFY(dir.mkpath(QStringLiteral("Tellavo")));
    QVERIFY(dir.mkpath(QStringLiteral("other/") + installation::packageMarkerName()));
    writeFile(dir.filePath(QStringLiteral("lib/tellavo/sakrotu")));
    writeFile(dir.filePath(QStringLiteral("lib/tellavo/") + installation::packageMarkerName()));
    writeFile(dir.filePath(QStringLiteral("Tellavo/tellavo")));
    writeFile(dir.filePath(QStringLiteral("other/tellavo")));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("lib/tellavo/sakrotu")),
                        dir.filePath(QStringLiteral("Tellavo/Sakrotu"))));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("Tellavo/tellavo")),
                        dir.filePath(QStringLiteral("lib/tellavo/copy"))));
    QCOMPARE(installation::installedFromPackage(dir.filePath(programFile)), fromPackage);
}

TELLAVO_TEST_CLASS(TstInstallation)
#include "tst_installation.moc"
