#pragma once

#include "common/supporttools.h"

#include <QStringList>

// Records the programs the code under test starts, instead of starting them.
class RecordingStarter final : public ProgramStarter {
public:
    RecordingStarter() { installProgramStarter(this); }
    ~RecordingStarter() override { installProgramStarter(nullptr); }
    bool start(const QString& programPath) override {
        started.append(programPath);
        return true;
    }
    QStringList started;
};
