#include "BenchApp.h"

#include "app/TabControl.h"
#include "support/RunningApp.h"

#include <QApplication>

BenchApp::BenchApp(DataSize size) : run_(std::make_unique<RunningApp>(generatedDataFolder(size))) {
    run_->start();
}

BenchApp::~BenchApp() = default;

MainWindow* BenchApp::main() const {
    return run_->main();
}

void BenchApp::showTab(int index) const {
    main()->SSTab1->setCurrentIndex(index);
    settle();
}

void settle() {
    QApplication::processEvents();
    QApplication::sendPostedEvents();
}
