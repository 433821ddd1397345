#pragma once

#include "app/Application.h"
#include "app/MainWindow.h"
#include "support/ScriptedServices.h"

#include <QTest>
#include <memory>
#include <type_traits>
#include <vector>

// The whole system started on a folder (program and data file in one, as a portable copy) or on
// the files of an installed program, with scripted services, as far as its main window. When it
// goes, every test is held to the same end: the program exited, no answer left queued for a box
// that never came, the pointer normal and no window left open.
class RunningApp {
public:
    explicit RunningApp(const QString& folder);
    explicit RunningApp(const AppFiles& files);
    ~RunningApp();

    // Starts and waits until the main window is shown and active; false when it never was.
    bool start();
    // Closes the main window, letting go of any work left unsaved, and waits for the end of the
    // program.
    bool exit();

    ScriptedServices scripted;
    std::unique_ptr<Application> app;
    bool ended = false;

    MainWindow* main() const;
    // The control of the main window with that object name. A missing one fails the running test
    // and gives a stand-in that takes clicks harmlessly, so the test ends instead of crashing.
    template <class T> T* find(const QString& name) const;

private:
    void missing(const QString& name) const;
    mutable std::vector<std::unique_ptr<QObject>> standIns_;
};

template <class T> T* RunningApp::find(const QString& name) const {
    if (main()) {
        if (T* found = main()->template findChild<T*>(name))
            return found;
    }
    missing(name);
    if constexpr (std::is_default_constructible_v<T>) {
        auto standIn = std::make_unique<T>();
        T* raw = standIn.get();
        standIns_.push_back(std::move(standIn));
        return raw;
    } else {
        return nullptr;
    }
}

// Fails the running test unless no override cursor and no visible top-level window is left.
void checkNothingLeftBehind();
