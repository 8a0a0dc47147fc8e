#pragma once

#include "platform/verifieddownload.h"

#include <QString>

// The outside programs the main window starts from the working directory: the backup
// utility and the two remote-support tools.
enum class SupportProgram { Sakrotu, AnyDesk, Alpemix };

// Starts a program file without waiting for it. The program uses a detached process; tests
// install one that records the start instead.
class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // Starts the file with no arguments in the working directory; false when it did not start.
    virtual bool start(const QString& programPath) = 0;
};

// The starter in force: detached processes until another one is installed.
ProgramStarter& programStarter();
// Installs a starter for the whole run (the caller keeps ownership); nullptr restores processes.
void installProgramStarter(ProgramStarter* replacement);

// Starts the program if its file is in the working directory (the close query's start of the
// backup utility); false when it is missing or did not start.
bool startIfPresent(SupportProgram program);

// The commands "Yedekle veya Geri Yükle", "AnyDesk" and "Alpemix Destek": start the program
// from the working directory or, when it is missing and the user agrees, download it from the
// maker's server, verify its signature and start it. A failed download is reported to the user
// with the address tried. True when the program was started.
bool openSupportProgram(SupportProgram program);
// The same with another source of downloads (tests trust their local server through it).
bool openSupportProgram(SupportProgram program, const VerifiedDownload& download);
