// The update control file reader: a file either reads whole or is refused with a reason, and
// what it reads names only files an update may write, each with a whole SHA-256.
#include "fuzzcheck.h"
#include "platform/update.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QString failure;
    const std::optional<update::Manifest> manifest = update::parseManifest(text, &failure);
    if (!manifest) {
        FUZZ_REQUIRE(!failure.isEmpty(), "refused without a reason");
        return 0;
    }
    FUZZ_REQUIRE(!manifest->version.isNull(), "no version");
    for (const update::File& file : manifest->files) {
        FUZZ_REQUIRE(update::isAllowedPath(file.path), "'%s'", qPrintable(file.path));
        FUZZ_REQUIRE(file.sha256.size() == 32 && file.size >= 0, "'%s'", qPrintable(file.path));
    }
    return 0;
}
