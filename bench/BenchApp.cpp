/*
 * Starts the program on its own copy of a generated data file and gives benchmarks its window,
 * tabs and data path.
 */
#include "BenchApp.h"

#include "app/TabControl.h"
#include "support/RunningApp.h"

#include <QApplication>

BenchApp::BenchApp(DataSize size) : run_(std::make_unique<RunningApp>(generatedDataCopy(size))) {
    run_->start();
}

// Defined here because unique_ptr needs the complete RunningApp to delete it, and the header only
// declares that class.
BenchApp::~BenchApp() = default;

MainWindow* BenchApp::main() const {
    return run_->main();
}

void BenchApp::showTab(int index) const {
    main()->SSTab1->setCurrentIndex(index);
    settle();
}

QString BenchApp::dataPath() const {
    return run_->app->context().AppDatabase.path();
}

void settle() {
    QApplication::processEvents();
    QApplication::sendPostedEvents();
}
