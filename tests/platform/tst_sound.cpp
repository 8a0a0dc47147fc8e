#include "support/testmain.h"

#include <QDir>
#include <QSoundEffect>
#include <QTest>
#include <QUrl>

// The till's sound as it is delivered: the sound player of the run decodes it. Decoding
// needs no sound device, so the check holds on a machine without one.
class TstSound : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void deliveredTillSoundDecodes();
};

void TstSound::deliveredTillSoundDecodes() {
    const QString path =
        QDir(qEnvironmentVariable("TELLAVO_DELIVERED")).filePath(QStringLiteral("ses_kasa.wav"));
    QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    QSoundEffect effect;
    effect.setSource(QUrl::fromLocalFile(path));
    QTRY_VERIFY_WITH_TIMEOUT(
        effect.status() == QSoundEffect::Ready || effect.status() == QSoundEffect::Error, 10000);
    QCOMPARE(effect.status(), QSoundEffect::Ready);
}

TELLAVO_TEST_CLASS(TstSound)
#include "tst_sound.moc"
