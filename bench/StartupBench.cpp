// Start-up as the user waits on it, from the program's start to its main window shown, against
// the least a Qt program does to show an empty main window with a tab widget of five pages.
#include "BenchApp.h"
#include "BenchRatios.h"
#include "app/MainWindow.h"
#include "support/RunningApp.h"

#include <QApplication>
#include <QMainWindow>
#include <QTabWidget>
#include <benchmark/benchmark.h>

namespace {

void startUp(benchmark::State& state) {
    const QString folder = generatedDataFolder({5000, 1000, 30000});
    for (auto _ : state) {
        RunningApp run(folder);
        run.app->start();
        while (!run.main() || !run.main()->isVisible())
            settle();
        // Drawn, as the empty window below is.
        settle();
        state.PauseTiming();
        run.exit();
        state.ResumeTiming();
    }
}

void showEmptyMainWindow(benchmark::State& state) {
    for (auto _ : state) {
        QMainWindow window;
        auto* tabs = new QTabWidget(&window);
        for (const char* caption : {"Main", "Draws", "Syndicate", "Winnings", "Analysis"})
            tabs->addTab(new QWidget, QString::fromLatin1(caption));
        window.setCentralWidget(tabs);
        window.show();
        while (!window.isVisible())
            settle();
        settle();
    }
}

} // namespace

BENCHMARK(startUp)->Unit(benchmark::kMillisecond);
BENCHMARK(showEmptyMainWindow)->Unit(benchmark::kMillisecond);
DRAWKEEP_RATIO(startup, "start-up/30000", "startUp", "showEmptyMainWindow", 1.3)
