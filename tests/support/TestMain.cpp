#include "support/TestRegistry.h"

#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <utility>
#include <vector>
#ifdef DRAWKEEP_WIDGET_TESTS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

namespace {

std::vector<std::pair<const char*, TestFactory>>& registry() {
    static std::vector<std::pair<const char*, TestFactory>> tests;
    return tests;
}

std::vector<std::pair<const char*, ChildRoutine>>& children() {
    static std::vector<std::pair<const char*, ChildRoutine>> routines;
    return routines;
}

} // namespace

int registerChild(const char* name, ChildRoutine routine) {
    children().emplace_back(name, std::move(routine));
    return int(children().size());
}

int registerTest(const char* name, TestFactory factory) {
    registry().emplace_back(name, std::move(factory));
    return int(registry().size());
}

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    TestApplication app(argc, argv);
    // The user's settings (the window places) of a test run are its own, never the user's.
    const QTemporaryDir settings;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
#ifdef DRAWKEEP_WIDGET_TESTS
    QApplication::setQuitOnLastWindowClosed(false);
#endif
    const QByteArray child = qgetenv("DRAWKEEP_CHILD");
    if (!child.isEmpty()) {
        for (const auto& [name, routine] : children()) {
            if (child == name)
                return routine();
        }
        qCritical("no child routine named %s", child.constData());
        return 1;
    }
    // The classes linked in, for the build's check that each of them is a test it runs.
    if (!qEnvironmentVariableIsEmpty("DRAWKEEP_LIST_CLASSES")) {
        for (const auto& entry : registry())
            std::printf("%s\n", entry.first);
        return 0;
    }
    // DRAWKEEP_TEST_CLASS=Name runs that class alone, so its functions can be named on the
    // command line.
    const QByteArray only = qgetenv("DRAWKEEP_TEST_CLASS");
    int failed = 0;
    int ran = 0;
    for (const auto& [name, factory] : registry()) {
        if (!only.isEmpty() && only != name)
            continue;
        const std::unique_ptr<QObject> test = factory();
        failed += QTest::qExec(test.get(), argc, argv);
        ++ran;
    }
    // A class that is asked for by name and not linked in must not pass unseen.
    if (ran == 0) {
        qCritical("no test class named %s", only.constData());
        return 1;
    }
    return failed == 0 ? 0 : 1;
}
