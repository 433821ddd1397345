#pragma once

#include <QObject>
#include <functional>
#include <memory>

// Each test class registers itself; a subsystem's executable runs every class linked into it,
// under the offscreen platform and with British English as the locale.
using TestFactory = std::function<std::unique_ptr<QObject>()>;
int registerTest(const char* name, TestFactory factory);

#define DRAWKEEP_TEST(TestClass)                                                                   \
    static const int TestClass##Registered =                                                       \
        registerTest(#TestClass, [] { return std::make_unique<TestClass>(); });
