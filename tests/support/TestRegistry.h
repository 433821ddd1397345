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

// A routine a test runs in a process of its own: the test executable started again with
// DRAWKEEP_CHILD set to its name runs it, under the same application, instead of the tests, and
// exits with what it returns. A fresh process, since a fork of one whose threads have run (Qt's
// painting keeps a pool of them) may wait for ever on a thread that is not there.
using ChildRoutine = std::function<int()>;
int registerChild(const char* name, ChildRoutine routine);

#define DRAWKEEP_CHILD(name, routine)                                                              \
    static const int name##ChildRegistered = registerChild(#name, routine);
