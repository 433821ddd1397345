#pragma once

#include "app/Application.h"
#include "app/MainWindow.h"
#include "support/ScriptedServices.h"

#include <QLocale>
#include <QTest>
#include <memory>

// The whole system started on a folder with scripted services, as far as its main window.
class RunningApp {
public:
    explicit RunningApp(const QString& folder);
    ~RunningApp();

    // Starts and waits until the main window is shown; false when it never was.
    bool start();
    // Closes the main window and waits for the end of the program.
    bool exit();

    ScriptedServices scripted;
    std::unique_ptr<Application> app;
    bool ended = false;

    MainWindow* main() const;
    template <class T> T* find(const QString& name) const;
};

template <class T> T* RunningApp::find(const QString& name) const {
    T* found = nullptr;
    if (main())
        found = main()->template findChild<T*>(name);
    if (!found)
        QTest::qFail(qPrintable(QStringLiteral("no control named %1").arg(name)), __FILE__,
                     __LINE__);
    return found;
}

// Fails the running test unless no override cursor and no visible top-level window is left.
void checkNothingLeftBehind();
