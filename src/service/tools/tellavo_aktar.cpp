// tellavo-aktar: "Sunucuya Aktar" from a terminal. Copies a shop's file into an empty database
// on a server, or a server's database into a new file, in one transaction, and checks every
// table's row count and money sums on both sides before anything stays written.
//
//   tellavo-aktar sunucuya <Veri.mdb> "<sunucu>"
//   tellavo-aktar dosyaya "<sunucu>" <yeni Veri.mdb>
//
// <sunucu> is written as Sunucu in Tellavo.ini ("host=... port=... dbname=... user=...").
// The server's login password comes from PGPASSWORD or the user's password file (~/.pgpass),
// never from the command line. The file's password is Parola of the Tellavo.ini beside the
// file, or else of the one in the current folder.
// Exits 0 when the copy is made and checked, 1 when it was refused or did not match (nothing
// is written then), 2 when it could not run.
#include "platform/configuration.h"
#include "service/transfer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace {

void print(FILE* to, const QString& text) {
    std::fputs(text.toUtf8().constData(), to);
    std::fflush(to);
}

int usage() {
    print(stderr, QStringLiteral("Kullanım:\n"
                                 "  tellavo-aktar sunucuya <Veri.mdb> \"<sunucu>\"\n"
                                 "  tellavo-aktar dosyaya \"<sunucu>\" <yeni Veri.mdb>\n"));
    return 2;
}

// Parola of the configuration beside the file, else of the current folder's.
std::optional<QString> filePassword(const QString& file) {
    for (const QString& folder : {QFileInfo(file).absolutePath(), QDir::currentPath()}) {
        if (!Configuration::exists(folder))
            continue;
        const auto configuration = Configuration::load(folder);
        if (configuration && configuration->hasDatabasePassword())
            return configuration->databasePassword();
    }
    return std::nullopt;
}

// One line rewritten in place, each whole per cent.
transfer::Progress progressLine() {
    return [shown = -1](qint64 copied, qint64 total) mutable {
        const int percent = total > 0 ? static_cast<int>(copied * 100 / total) : 100;
        if (percent == shown)
            return;
        shown = percent;
        print(stderr, QStringLiteral("\rAktarılıyor: %%1 (%2 / %3 kayıt)")
                          .arg(percent)
                          .arg(copied)
                          .arg(total));
    };
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() != 3)
        return usage();
    const QString direction = arguments.at(0);
    const bool toServer = direction == QLatin1String("sunucuya");
    if (!toServer && direction != QLatin1String("dosyaya"))
        return usage();
    const QString file = toServer ? arguments.at(1) : arguments.at(2);
    const QString server = toServer ? arguments.at(2) : arguments.at(1);
    const std::optional<QString> password = filePassword(file);
    if (!password) {
        print(stderr, QStringLiteral("Veritabanı parolası bulunamadı: dosyanın yanında ya da bu "
                                     "klasörde Parola yazan bir Tellavo.ini olmalı.\n"));
        return 2;
    }
    try {
        const transfer::Summary summary =
            toServer ? transfer::fileToServer(file, *password, server, {}, progressLine())
                     : transfer::serverToFile(server, {}, file, *password, progressLine());
        print(stderr, QStringLiteral("\n"));
        print(stdout, QStringLiteral("Aktarım tamamlandı: %1 tablo, %2 kayıt; kayıt sayıları ve "
                                     "tutar toplamları iki tarafta aynı.\n")
                          .arg(summary.tables)
                          .arg(summary.rows));
        return 0;
    } catch (const transfer::TransferError& error) {
        print(stderr, QStringLiteral("\n") + error.text() + u'\n');
        return 1;
    } catch (const std::exception& error) {
        print(stderr, QStringLiteral("\n") + QString::fromUtf8(error.what()) + u'\n');
        return 2;
    }
}
