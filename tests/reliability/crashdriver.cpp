// Runs one kind of command again and again on the database of a program folder until it is
// killed, telling after each command how many of the kind are saved.
#include "data/clock.h"
#include "data/database.h"
#include "reliability/commandkinds.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <kind> <program folder>\n", argv[0]);
        return 2;
    }
    const reliability::CommandKind* kind = reliability::commandKind(QString::fromUtf8(argv[1]));
    if (!kind) {
        std::fprintf(stderr, "no command kind %s\n", argv[1]);
        return 2;
    }
    QDir::setCurrent(QString::fromLocal8Bit(argv[2]));
    FixedClock clock(QDateTime(QDate(2026, 6, 1), QTime(12, 0)));
    installClock(&clock);
    setSharedConnection(Database::open(QStringLiteral("Veri.mdb")));
    std::printf("ready\n");
    std::fflush(stdout);
    try {
        for (;;) {
            if (kind->setUp)
                kind->setUp(db());
            kind->run(db());
            const std::optional<int> saved = kind->saved ? kind->saved(db()) : std::nullopt;
            std::printf("saved %d\n", saved.value_or(-1));
            std::fflush(stdout);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
