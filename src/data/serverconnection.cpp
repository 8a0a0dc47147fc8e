// The server's address as the setting names it, and the server's failures in the program's
// words: the engine code a failure is read by and the cause of a refused connection.
#include "data/database.h"
#include "data/serverengine.h"
#include "data/serverparts.h"

#include <QRegularExpression>
#include <sqlite3.h>

namespace engine {

// The engine code the rest of the program reads a failure by, from the server's SQLSTATE.
int engineCodeOf(const QString& state) {
    if (state == QLatin1String("53100"))
        return SQLITE_FULL;
    if (state == QLatin1String("40001") || state == QLatin1String("40P01") ||
        state == QLatin1String("55P03"))
        return SQLITE_BUSY;
    if (state == QLatin1String("22003"))
        return SQLITE_TOOBIG;
    if (state == QLatin1String("25006"))
        return SQLITE_READONLY;
    if (state.startsWith(QLatin1String("58")))
        return SQLITE_IOERR;
    if (state == QLatin1String("53200"))
        return SQLITE_NOMEM;
    if (state.startsWith(QLatin1String("XX")))
        return SQLITE_CORRUPT;
    // A constraint, or a trigger's refusal (the file's RAISE(ABORT) is a constraint too).
    if (state.startsWith(QLatin1String("23")) || state == QLatin1String("P0001"))
        return SQLITE_CONSTRAINT;
    return SQLITE_ERROR;
}

// Why the server could not be reached or refused the login, in the shop keeper's words.
QString connectionCause(const QString& engineText) {
    const QString text = engineText.toLower();
    if (text.contains(QLatin1String("password authentication failed")) ||
        text.contains(QLatin1String("no password supplied")) ||
        text.contains(QLatin1String("authentication failed")) ||
        text.contains(QLatin1String("role \"")))
        return QStringLiteral("Sunucu kullanıcı adını veya parolayı kabul etmedi.");
    if (text.contains(QLatin1String("database \"")) &&
        text.contains(QLatin1String("does not exist")))
        return QStringLiteral("Sunucuda bu adla bir veritabanı yok.");
    if (text.contains(QLatin1String("ssl")) || text.contains(QLatin1String("certificate")))
        return QStringLiteral("Sunucuyla güvenli bağlantı (TLS) kurulamadı.");
    if (text.contains(QLatin1String("no pg_hba.conf entry")))
        return QStringLiteral("Sunucu bu bilgisayardan gelen bağlantıya izin vermiyor.");
    return QStringLiteral("Sunucuya ulaşılamıyor: sunucunun açık ve adresin doğru olduğunu "
                          "denetleyin.");
}

ServerAddress ServerAddress::parse(const QString& text) {
    ServerAddress address;
    const auto refuse = [](const QString& why) {
        throw DatabaseError(QStringLiteral("Sunucu ayarı okunamadı: %1").arg(why));
    };
    for (const QString& word :
         text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        const qsizetype equals = word.indexOf(QLatin1Char('='));
        if (equals <= 0)
            refuse(QStringLiteral("\"%1\" anahtar=değer biçiminde değil.").arg(word));
        const QString key = word.left(equals).toLower();
        const QString value = word.mid(equals + 1);
        if (key == QLatin1String("host"))
            address.host = value;
        else if (key == QLatin1String("port"))
            address.port = value;
        else if (key == QLatin1String("dbname"))
            address.dbname = value;
        else if (key == QLatin1String("user"))
            address.user = value;
        else if (key == QLatin1String("sslmode"))
            address.sslmode = value;
        else if (key == QLatin1String("sslrootcert"))
            address.sslrootcert = value;
        else if (key == QLatin1String("password"))
            refuse(QStringLiteral("parola Sunucu satırına yazılmaz; Parola ayarını ya da "
                                  "kullanıcının parola dosyasını (.pgpass) kullanın."));
        else
            refuse(QStringLiteral("\"%1\" bilinmeyen bir anahtar.").arg(key));
    }
    if (address.host.isEmpty())
        refuse(QStringLiteral("sunucunun adresi (host) yok."));
    if (address.dbname.isEmpty())
        refuse(QStringLiteral("veritabanının adı (dbname) yok."));
    if (!address.port.isEmpty()) {
        bool number = false;
        const int port = address.port.toInt(&number);
        if (!number || port <= 0 || port > 65535)
            refuse(QStringLiteral("\"%1\" bir kapı (port) numarası değil.").arg(address.port));
    }
    static const QStringList secure{QStringLiteral("require"), QStringLiteral("verify-ca"),
                                    QStringLiteral("verify-full")};
    if (!address.isLocal()) {
        // Another machine is reached only over TLS, its certificate checked unless the
        // setting asks for less than that but still for TLS.
        if (address.sslmode.isEmpty())
            address.sslmode = QStringLiteral("verify-full");
        else if (!secure.contains(address.sslmode))
            refuse(QStringLiteral("başka bir bilgisayardaki sunucuya yalnızca şifreli bağlantı "
                                  "(sslmode=require, verify-ca ya da verify-full) kurulur."));
    }
    return address;
}

bool ServerAddress::isLocal() const {
    return host.startsWith(QLatin1Char('/')) || host == QLatin1String("localhost") ||
           host == QLatin1String("127.0.0.1") || host == QLatin1String("::1");
}

QString ServerAddress::describe() const {
    QString where = host;
    if (!port.isEmpty())
        where += QLatin1Char(':') + port;
    return QStringLiteral("sunucu %1/%2").arg(where, dbname);
}

} // namespace engine
