#pragma once

#include "app/RepairAndCompact.h"
#include "pagebase/Tab.h"

#include <QMainWindow>
#include <QPointer>
#include <array>

struct AppContext;
class AnalysisPage;
class DrawsPage;
class Help;
class OptionsPage;
class QAction;
class QMenu;
class StatisticsWindow;
class MembersWindow;
class SyndicatePage;
class TabControl;
class TabPage;
class WinningsPage;

// The main window: the tab control SSTab1 with its five pages, and the menus.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(AppContext& context, Help& help);
    ~MainWindow() override;

    // The window's load: help, tab "Main" with its check mark, centring, the options.
    void load();

    // The tab-entry routine: rebuilds the page of the current tab. previousTab is not used.
    void SSTab1_Click(int previousTab);
    void UncheckTabMenus();

    TabControl* SSTab1 = nullptr;
    OptionsPage* optionsPage = nullptr;
    DrawsPage* drawsPage = nullptr;
    SyndicatePage* syndicatePage = nullptr;
    WinningsPage* winningsPage = nullptr;
    AnalysisPage* analysisPage = nullptr;

    QMenu* mnuDatabase = nullptr;
    QAction* mnuRepair = nullptr;
    QAction* mnuBackup = nullptr;
    QAction* mnuRestore = nullptr;
    QAction* mnuSaveReportPdf = nullptr;
    QAction* mnuPrintPreview = nullptr;
    QAction* mnuImportDraws = nullptr;
    QAction* mnuExportDraws = nullptr;
    QAction* mnuExit = nullptr;
    QMenu* mnuOptions = nullptr;
    QAction* mnuMain = nullptr;
    QAction* mnuDraws = nullptr;
    QAction* mnuSyndicate = nullptr;
    QAction* mnuWinnings = nullptr;
    QAction* mnuAnalysis = nullptr;
    QAction* mnuStatistics = nullptr;
    QAction* mnuMembers = nullptr;
    QAction* mnuBackups = nullptr;
    QMenu* mnuHelpOption = nullptr;
    QAction* mnuHelp = nullptr;
    QAction* mnuTechnicalSupport = nullptr;
    QAction* mnuAbout = nullptr;

    // Whether a page holds work the user has not stored, which closing the window would lose.
    bool hasUnsavedWork() const;

    // The one Statistics window while it is open.
    StatisticsWindow* statisticsWindow() const;
    // The one Members window while it is open.
    MembersWindow* membersWindow() const;

    // Tests fail or stop the repair command after one of its steps; empty in the program.
    RepairStepHook repairStepHook;

Q_SIGNALS:
    // The window has been unloaded: help told to close, data file closed, lock files deleted.
    void unloaded();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildMenus();
    void chooseTab(int index);
    // After a restore: the options and the page shown, from the restored file.
    void enterRestoredData();
    void showAbout();
    void showStatistics();
    void showMembers();
    void unload();
    // True when no page holds unsaved work, or the user lets it go.
    bool mayDiscardUnsavedWork();
    std::array<QAction*, TabCount> tabMenus() const;
    std::array<TabPage*, TabCount> pages() const;

    AppContext& context_;
    Help& help_;
    int currentTab_ = 0;
    bool unloaded_ = false;
    QPointer<StatisticsWindow> statistics_;
    QPointer<MembersWindow> members_;
};
