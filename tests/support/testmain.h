#pragma once

#include <QObject>
#include <functional>
#include <memory>

// Every test class of a folder's program registers itself here; the program's main runs
// them all and fails when any fails.
void registerTestClass(std::function<std::unique_ptr<QObject>()> make);

template <typename T> struct TestClassRegistration {
    TestClassRegistration() {
        registerTestClass([] { return std::make_unique<T>(); });
    }
};

#define TELLAVO_TEST_CLASS(Class) static const TestClassRegistration<Class> registration##Class;
