#pragma once

#include "GeneratedData.h"

#include <memory>

class MainWindow;
class RunningApp;

// The whole program started with scripted services on a copy of a generated data file, as far as
// its main window, for the benchmarks that time what a user waits on.
class BenchApp {
public:
    explicit BenchApp(DataSize size);
    ~BenchApp();

    MainWindow* main() const;
    // Shows page index of the tab control, which enters it.
    void showTab(int index) const;
    // The data file the program has open.
    QString dataPath() const;

private:
    std::unique_ptr<RunningApp> run_;
};

// Handles the events already posted, as the event loop would before the user sees the result.
void settle();
