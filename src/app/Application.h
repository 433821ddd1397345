#pragma once

#include "pagebase/AppContext.h"
#include "pagebase/CommittingDialogs.h"

#include <QIcon>
#include <QObject>
#include <memory>
#include <optional>

class BannerBox;
class Help;
class MainWindow;
class StartupWindow;

// The life of the process: start-up through the splash box to the main window, and the end
// once the main window is unloaded.
class Application : public QObject {
    Q_OBJECT
public:
    // files: where the program and its data file are (chooseAppFiles).
    Application(Services services, AppFiles files);
    ~Application() override;

    // The program's icon, which every window of it shows.
    static QIcon programIcon();

    // Takes the data file for this copy of the program, then loads the start-up window, which
    // opens the data file and shows the splash box, or itself when the data file cannot be
    // opened. A data file that another copy works on is left alone: the program says so and
    // ends.
    void start();

    AppContext& context() { return context_; }
    StartupWindow* startup() const { return startup_.get(); }
    BannerBox* splash() const { return splash_.get(); }
    MainWindow* mainWindow() const { return main_.get(); }
    Help& help() { return *help_; }

Q_SIGNALS:
    // Every window is gone; the process may exit with exitCode.
    void ended(int exitCode);

private:
    bool takeCopyLock();
    // Opens the data file as a start does, telling what it finds; false when it cannot be opened.
    bool openAtStart();
    void offerDataFile();
    void tellWhatWasFound(const std::optional<Failure>& writeProblem);
    void showSplash();
    void handOverOnceDrawn();
    void handOver();
    void end(int exitCode = 0);

    CommittingDialogs dialogs_;
    AppContext context_;
    std::unique_ptr<Help> help_;
    std::unique_ptr<StartupWindow> startup_;
    std::unique_ptr<BannerBox> splash_;
    std::unique_ptr<MainWindow> main_;
    bool handedOver_ = false;
};
