#include "data/passwordhash.h"
#include "support/testmain.h"

#include <QTest>
#include <sodium.h>

// Stored password hashes: a hash is computed only when its cost is within the program's own,
// so that a file cannot make the start or the login work for hours.
class TstPasswordHash : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void costDecidesWhetherTheHashIsComputed_data();
    void costDecidesWhetherTheHashIsComputed();
};

namespace {

// A hash of the password with the program's own cost, its cost part replaced.
QString withCost(const QString& password, const QString& cost) {
    QStringList parts = passwordhash::hash(password).split(QLatin1Char('$'));
    parts[3] = cost;
    return parts.join(QLatin1Char('$'));
}

// A genuine hash of the password made with the smallest cost the library allows.
QString cheapHash(const QString& password) {
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (sodium_init() < 0 ||
        crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN) != 0)
        return {};
    return QString::fromLatin1(out);
}

} // namespace

void TstPasswordHash::costDecidesWhetherTheHashIsComputed_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("matches");
    const QString password = QStringLiteral("3917062");
    QTest::newRow("own cost") << passwordhash::hash(password) << true;
    QTest::newRow("lower cost made elsewhere") << cheapHash(password) << true;
    // Computed, these would take hours or all the memory: refused at once.
    QTest::newRow("hostile passes")
        << withCost(password, QStringLiteral("m=65536,t=4294967295,p=1")) << false;
    QTest::newRow("hostile memory")
        << withCost(password, QStringLiteral("m=4294967295,t=2,p=1")) << false;
    QTest::newRow("more lanes") << withCost(password, QStringLiteral("m=65536,t=2,p=4")) << false;
    QTest::newRow("cost part missing")
        << withCost(password, QStringLiteral("m=65536,t=2")) << false;
}

void TstPasswordHash::costDecidesWhetherTheHashIsComputed() {
    QFETCH(QString, stored);
    QFETCH(bool, matches);
    QVERIFY(passwordhash::isHash(stored));
    QCOMPARE(passwordhash::verify(stored, QStringLiteral("3917062")), matches);
}

TELLAVO_TEST_CLASS(TstPasswordHash)
#include "tst_passwordhash.moc"
