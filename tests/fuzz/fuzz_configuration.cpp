// The configuration file reader: any file reads or is refused with a reason; a value read
// has no blank at either end and never runs on into the next line.
#include "fuzzcheck.h"
#include "platform/configuration.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir folder;
    QFile file(QDir(folder.path()).filePath(Configuration::fileName()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    file.close();
    QString failure;
    const std::optional<Configuration> read = Configuration::load(folder.path(), &failure);
    if (!read) {
        FUZZ_REQUIRE(!failure.isEmpty(), "refused without a reason");
        return 0;
    }
    for (const QString& value : {read->databasePassword(), read->serverAddress(),
                                 read->signingKey(), read->supportTelephone()}) {
        FUZZ_REQUIRE(value == value.trimmed() && !value.contains(QLatin1Char('\n')), "'%s'",
                     qPrintable(value));
    }
    return 0;
}
