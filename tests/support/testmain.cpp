#include "support/testmain.h"

#include "app/application.h"

#include <QTest>
#include <vector>

namespace {
std::vector<std::function<std::unique_ptr<QObject>()>>& testClasses() {
    static std::vector<std::function<std::unique_ptr<QObject>()>> all;
    return all;
}
} // namespace

void registerTestClass(std::function<std::unique_ptr<QObject>()> make) {
    testClasses().push_back(std::move(make));
}

int main(int argc, char** argv) {
    Application app(argc, argv);
    // Qt's crash handler would start a debugger on a crash; a crash should just end the run.
    QStringList arguments = QCoreApplication::arguments();
    arguments.insert(1, QStringLiteral("-nocrashhandler"));
    int failures = 0;
    for (const auto& make : testClasses()) {
        const std::unique_ptr<QObject> test = make();
        failures += QTest::qExec(test.get(), arguments);
    }
    return failures == 0 ? 0 : 1;
}
