/*
 * Turns passwords into argon2id text with libsodium and checks them against such text later. The
 * cost of a check is read out of the stored text itself, so verify tests the prefix and then the
 * cost before it lets the library compute anything. Both hash and verify initialise the library
 * first.
 */
#include "data/passwordhash.h"

#include <QHash>
#include <QStringList>
#include <sodium.h>
#include <stdexcept>

namespace passwordhash {

namespace {

// The result of sodium_init is kept in a static, so it runs once; after a failure each later call
// throws too.
void ensureSodium() {
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not be initialised");
}

// The cost "m=<KiB>,t=<passes>,p=<lanes>" of a stored hash lies within what this program
// itself uses: a file could otherwise make the check run for hours or exhaust the memory.
bool costWithinOwn(const QString& stored) {
    // "$argon2id$v=19$m=65536,t=2,p=1$<salt>$<hash>"
    const QStringList parts = stored.split(QLatin1Char('$'));
    // The text starts with '$', so the first part is empty: "", "argon2id", "v=19", cost, salt and
    // hash make six, with the cost at index 3.
    if (parts.size() != 6)
        return false;
    QHash<QString, quint64> cost;
    for (const QString& item : parts.at(3).split(QLatin1Char(','))) {
        const qsizetype equals = item.indexOf(QLatin1Char('='));
        bool ok = false;
        const quint64 value = item.mid(equals + 1).toULongLong(&ok);
        if (equals <= 0 || !ok)
            return false;
        cost.insert(item.left(equals), value);
    }
    // The library's memory limit is in bytes and m is in KiB, hence the division by 1024. A
    // missing p reads as 0 and fails.
    return cost.size() == 3 && cost.contains(QStringLiteral("m")) &&
           cost.value(QStringLiteral("m")) <= crypto_pwhash_MEMLIMIT_INTERACTIVE / 1024 &&
           cost.contains(QStringLiteral("t")) &&
           cost.value(QStringLiteral("t")) <= crypto_pwhash_OPSLIMIT_INTERACTIVE &&
           cost.value(QStringLiteral("p")) == 1;
}

} // namespace

QString hash(const QString& password) {
    ensureSodium();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    // A fresh random salt goes into the text, so hashing one password twice gives two different
    // texts; only verify can compare them.
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(out);
}

bool isHash(const QString& stored) { return stored.startsWith(QLatin1String("$argon2id$")); }

bool verify(const QString& stored, const QString& password) {
    ensureSodium();
    if (!isHash(stored) || !costWithinOwn(stored))
        return false;
    const QByteArray hashText = stored.toLatin1();
    const QByteArray utf8 = password.toUtf8();
    return crypto_pwhash_str_verify(hashText.constData(), utf8.constData(),
                                    static_cast<unsigned long long>(utf8.size())) == 0;
}

} // namespace passwordhash
