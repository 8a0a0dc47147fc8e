// tellavo-kontrol: the check of "Veri Kontrolü" from a terminal or a scheduled job, on the
// database of a program folder. Reads, never writes; repairs are made in the program.
//
//   tellavo-kontrol [--tam] [program folder]   (default: the current folder)
//
// --tam also matches every index of the file against its table (the engine's full integrity
// check), which takes several times longer on a large book: for a nightly job.
// Prints one line per finding (what, where, stored, right, separated by tabs) and a summary.
// Exits 0 when everything is right, 1 when something was found, 2 when the check could not run.
#include "data/database.h"
#include "data/schema.h"
#include "platform/configuration.h"
#include "service/datacheck.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

namespace {

void print(FILE* to, const QString& text) {
    std::fputs(text.toUtf8().constData(), to);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    const bool full = arguments.removeAll(QStringLiteral("--tam")) > 0;
    if (arguments.size() > 1 || (arguments.size() == 1 && arguments.first().startsWith(u'-'))) {
        print(stderr, QStringLiteral("Kullanım: tellavo-kontrol [--tam] [program klasörü]\n"));
        return 2;
    }
    const QDir folder(arguments.isEmpty() ? QDir::currentPath() : arguments.first());
    QString failure;
    const auto configuration = Configuration::load(folder.path(), &failure);
    if (!configuration || !configuration->hasDatabasePassword()) {
        print(stderr, (failure.isEmpty()
                           ? QStringLiteral("Yapılandırma dosyasında veritabanı parolası yok.")
                           : failure) +
                          u'\n');
        return 2;
    }
    try {
        const auto db = schema::openConfigured(folder.filePath(QStringLiteral("Veri.mdb")),
                                               configuration->databaseServer(),
                                               configuration->databasePassword());
        const datacheck::Report report =
            datacheck::run(*db, full ? datacheck::Integrity::Full : datacheck::Integrity::Quick);
        for (const datacheck::Finding& f : report.findings)
            print(stdout, QStringList{f.what, f.where, f.stored, f.right}.join(u'\t') + u'\n');
        print(stdout, QStringLiteral("%1 satır kontrol edildi, %2 sorun bulundu, %3 tanesi "
                                     "programdaki \"Veri Kontrolü\" ile onarılabilir.\n")
                          .arg(report.linesWalked)
                          .arg(report.findings.size())
                          .arg(report.repairable()));
        return report.findings.isEmpty() ? 0 : 1;
    } catch (const std::exception& error) {
        print(stderr, QString::fromUtf8(error.what()) + u'\n');
        return 2;
    }
}
