/*
 * Builds the main window and steers everything that is reached from it: five tab pages, the menus,
 * and the Statistics and Members windows. A tab change, a page's request to be entered again, an
 * import and a restore all end in SSTab1_Click, which rebuilds the page shown. Pages, tab menu
 * items and help topics are matched by position alone, so their orders must agree. Work that may
 * fail runs through guarded, and the code after it still runs. Closing asks about unsaved work
 * first, then unload closes the other windows, the help and the data file, in that order.
 */
#include "app/MainWindow.h"

#include "analysis/AnalysisPage.h"
#include "app/AutomaticBackups.h"
#include "app/BackupCommands.h"
#include "app/BackupsWindow.h"
#include "app/BannerBox.h"
#include "app/CentreForm.h"
#include "app/DrawsTransfer.h"
#include "app/Help.h"
#include "app/Hints.h"
#include "app/PageKeys.h"
#include "app/RepairAndCompact.h"
#include "app/TabControl.h"
#include "common/Failures.h"
#include "common/Program.h"
#include "draws/DrawsPage.h"
#include "members/MembersWindow.h"
#include "options/OptionsPage.h"
#include "pagebase/AppContext.h"
#include "pagebase/ErrorReport.h"
#include "pagebase/WindowPlaces.h"
#include "platform/Dialogs.h"
#include "platform/Pointer.h"
#include "statistics/StatisticsWindow.h"
#include "syndicate/SyndicatePage.h"
#include "widgets/LayoutFont.h"
#include "widgets/Twips.h"
#include "winnings/WinningsPage.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>
#include <QTabBar>
#include <algorithm>

namespace {

// The tab control's place in the window; the window is sized around it.
constexpr QRect tabControlTwips(120, 120, 9840, 5880);
// Leaves 120 twips on every side of the tab control: 120 + 9840 + 120 = 10080 across and 120 +
// 5880 + 120 = 6120 down. Change both constants together.
constexpr QSize clientTwips(10080, 6120);

} // namespace

// The flags leave out the maximise button, as the window has one fixed size. The order below
// matters: the pages come before buildMenus, which connects two items to winningsPage, and before
// the loops that call pages().
MainWindow::MainWindow(AppContext& context, Help& help)
    : QMainWindow(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                               Qt::WindowCloseButtonHint),
      context_(context), help_(help) {
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(ProgramTitle);
    // The layout's sizes were made for this face; controls that need another set their own.
    setFont(windowFont());

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("MainClient"));
    client->setFixedSize(clientTwips.width() / TwipsPerPixel, clientTwips.height() / TwipsPerPixel);
    setCentralWidget(client);

    SSTab1 = new TabControl(client);
    placeTwips(SSTab1, tabControlTwips.x(), tabControlTwips.y(), tabControlTwips.width(),
               tabControlTwips.height());
    // Made inside the tab control, so each control takes the window's font as it is made instead
    // of every control of a page taking it again when the page is put in its place.
    optionsPage = new OptionsPage(context_, SSTab1);
    // The draws page asks the options page at each call instead of keeping a copy, so it gets the
    // choice as it stands at that moment.
    drawsPage = new DrawsPage(
        context_, [this] { return optionsPage->drawsChosen(); }, SSTab1);
    syndicatePage = new SyndicatePage(context_, SSTab1);
    winningsPage = new WinningsPage(context_, SSTab1);
    analysisPage = new AnalysisPage(context_, SSTab1);
    // The order of these calls sets the tab indexes. It must match pages(), tabMenus(),
    // PageHelpTopics and the values of indexOf.
    SSTab1->addTab(optionsPage, QStringLiteral("Main"));
    SSTab1->addTab(drawsPage, QStringLiteral("Draws"));
    SSTab1->addTab(syndicatePage, QStringLiteral("Syndicate"));
    SSTab1->addTab(winningsPage, QStringLiteral("Winnings"));
    SSTab1->addTab(analysisPage, QStringLiteral("Analysis"));
    for (TabPage* page : pages()) {
        // A page asks to be entered again through this signal. It is connected before the
        // Statistics and Members windows exist, so the page is rebuilt first and their refresh
        // follows.
        connect(page, &TabPage::reenterRequested, this, [this] { SSTab1_Click(currentTab_); });
        connect(page, &TabPage::showTabRequested, this,
                [this](Tab tab) { SSTab1->setCurrentIndex(indexOf(tab)); });
        connect(page, &TabPage::statusMessage, this,
                [this](const QString& text) { statusBar()->showMessage(text); });
    }

    buildMenus();
    // Connected only after the tabs are in, because adding the first tab already emits
    // currentChanged and would enter a page before load has run.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int index) {
        const int previous = currentTab_;
        currentTab_ = index;
        SSTab1_Click(previous);
    });
    const auto all = pages();
    new Hints(context_, client, SSTab1, {all.begin(), all.end()}, this);
    new PageKeys(this, [this] { return pages()[SSTab1->currentIndex()]; });
    // F1 opens the help at the topic of the page shown.
    auto* pageHelp = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(pageHelp, &QShortcut::activated, this,
            [this] { help_.ShowHelpTopic(PageHelpTopics[SSTab1->currentIndex()]); });
    // The status line carries passing words; the window is sized with it.
    statusBar()->setObjectName(QStringLiteral("StatusLine"));
    statusBar()->setSizeGripEnabled(false);
    // The size is fixed last, when the menu bar and the status line are in place and count towards
    // the size hint.
    adjustSize();
    setFixedSize(sizeHint());
}

MainWindow::~MainWindow() = default;

// The helper gives each item its object name, the same as the member that holds it. Items that end
// in dots open a box or window first; the five tab items are wired together in a loop.
void MainWindow::buildMenus() {
    const auto action = [this](QMenu* menu, const char* name, const QString& caption) {
        QAction* item = menu->addAction(caption);
        item->setObjectName(QString::fromLatin1(name));
        return item;
    };
    mnuDatabase = menuBar()->addMenu(QStringLiteral("&Database"));
    mnuDatabase->setObjectName(QStringLiteral("mnuDatabase"));
    mnuRepair = action(mnuDatabase, "mnuRepair", QStringLiteral("&Repair And Compact"));
    // No transaction can span the command: it closes the data file.
    connect(mnuRepair, &QAction::triggered, this, [this] {
        // The backup is made before the repair touches the file. RepairAndCompact throws its
        // failures on after trying to open the data file again, so it needs guarded around it.
        backUpBeforeCommand(context_);
        guarded(context_.services, [this] { RepairAndCompact(context_, repairStepHook); });
    });
    mnuBackup = action(mnuDatabase, "mnuBackup", QStringLiteral("&Back Up..."));
    connect(mnuBackup, &QAction::triggered, this, [this] { BackUpDataFile(context_); });
    mnuRestore = action(mnuDatabase, "mnuRestore", QStringLiteral("Res&tore..."));
    // A false result leaves the pages alone; only a completed restore has new data to show.
    connect(mnuRestore, &QAction::triggered, this, [this] {
        if (RestoreDataFile(context_, this))
            enterRestoredData();
    });
    mnuSaveReportPdf =
        action(mnuDatabase, "mnuSaveReportPdf", QStringLiteral("Save Report As &PDF..."));
    connect(mnuSaveReportPdf, &QAction::triggered, winningsPage, &WinningsPage::saveReportAsPdf);
    mnuPrintPreview = action(mnuDatabase, "mnuPrintPreview", QStringLiteral("Print Pre&view..."));
    connect(mnuPrintPreview, &QAction::triggered, winningsPage, &WinningsPage::previewReport);
    mnuImportDraws = action(mnuDatabase, "mnuImportDraws", QStringLiteral("&Import Draws..."));
    connect(mnuImportDraws, &QAction::triggered, this, [this] {
        // The draws' list and whatever the current page shows of them follow the new rows. A
        // failed import stored nothing, and its report is the one box the user sees.
        if (ImportDraws(context_, this))
            SSTab1_Click(currentTab_);
    });
    mnuExportDraws = action(mnuDatabase, "mnuExportDraws", QStringLiteral("E&xport Draws..."));
    connect(mnuExportDraws, &QAction::triggered, this, [this] { ExportDraws(context_); });
    mnuDatabase->addSeparator();
    mnuExit = action(mnuDatabase, "mnuExit", QStringLiteral("&Exit"));
    // Goes through close, so Exit asks about unsaved work just as the title bar's button does.
    connect(mnuExit, &QAction::triggered, this, &QWidget::close);

    mnuOptions = menuBar()->addMenu(QStringLiteral("&Options"));
    mnuOptions->setObjectName(QStringLiteral("mnuOptions"));
    mnuMain = action(mnuOptions, "mnuMain", QStringLiteral("&Main"));
    mnuDraws = action(mnuOptions, "mnuDraws", QStringLiteral("&Draws"));
    mnuSyndicate = action(mnuOptions, "mnuSyndicate", QStringLiteral("&Syndicate"));
    mnuWinnings = action(mnuOptions, "mnuWinnings", QStringLiteral("&Winnings"));
    mnuAnalysis = action(mnuOptions, "mnuAnalysis", QStringLiteral("&Analysis"));
    // One item of the five is the current tab's: the others show no mark at all.
    auto* tabItems = new QActionGroup(this);
    tabItems->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    const auto menus = tabMenus();
    // The position i is both the menu item and the tab index, copied into each lambda. Listening
    // to triggered and not toggled matters: setChecked from code emits only toggled, so moving the
    // mark never calls chooseTab.
    for (int i = 0; i < int(menus.size()); ++i) {
        menus[i]->setCheckable(true);
        tabItems->addAction(menus[i]);
        connect(menus[i], &QAction::triggered, this, [this, i] { chooseTab(i); });
    }
    mnuOptions->addSeparator();
    mnuStatistics = action(mnuOptions, "mnuStatistics", QStringLiteral("S&tatistics..."));
    connect(mnuStatistics, &QAction::triggered, this, &MainWindow::showStatistics);
    mnuMembers = action(mnuOptions, "mnuMembers", QStringLiteral("Mem&bers..."));
    connect(mnuMembers, &QAction::triggered, this, &MainWindow::showMembers);
    mnuBackups = action(mnuOptions, "mnuBackups", QStringLiteral("Bac&kups..."));
    // Made afresh for each use and gone when exec returns, unlike the Statistics and Members
    // windows, which stay open beside this one.
    connect(mnuBackups, &QAction::triggered, this, [this] {
        BackupsWindow backups(context_, this);
        CentreForm(&backups);
        backups.exec();
    });

    mnuHelpOption = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelpOption->setObjectName(QStringLiteral("mnuHelpOption"));
    mnuHelp = action(mnuHelpOption, "mnuHelp", QStringLiteral("&Help"));
    mnuTechnicalSupport =
        action(mnuHelpOption, "mnuTechnicalSupport", QStringLiteral("&Technical Support"));
    mnuHelpOption->addSeparator();
    mnuAbout = action(mnuHelpOption, "mnuAbout", QStringLiteral("&About"));
    connect(mnuHelp, &QAction::triggered, this, [this] { help_.ShowHelpContents(); });
    connect(mnuTechnicalSupport, &QAction::triggered, this,
            [this] { help_.ShowHelpTopic(TechnicalSupportTopic); });
    connect(mnuAbout, &QAction::triggered, this, &MainWindow::showAbout);
}

// Entry n belongs to tab n, as in pages(); a new tab needs a place in both.
std::array<QAction*, TabCount> MainWindow::tabMenus() const {
    return {mnuMain, mnuDraws, mnuSyndicate, mnuWinnings, mnuAnalysis};
}

std::array<TabPage*, TabCount> MainWindow::pages() const {
    return {optionsPage, drawsPage, syndicatePage, winningsPage, analysisPage};
}

// Runs once the window is built. Choosing a tab that is already current emits no currentChanged,
// so the check mark and the options are set here directly and not left to SSTab1_Click.
void MainWindow::load() {
    guarded(context_.services, [this] {
        help_.SetUpHelp(this, context_.files.AppFolder);
        SSTab1->setCurrentIndex(indexOf(Tab::Main));
        mnuMain->setChecked(true);
        CentreForm(this);
        optionsPage->loadOptions();
    });
    // Outside guarded, so the focus is set even when loading the options failed.
    optionsPage->firstControl()->setFocus();
}

// The options are loaded first, since the draws page reads its choice from them when it is
// entered. Calling SSTab1_Click directly emits no signal, so the Statistics window has to be
// refreshed by hand.
void MainWindow::enterRestoredData() {
    guarded(context_.services, [this] { optionsPage->loadOptions(); });
    SSTab1_Click(currentTab_);
    if (statistics_)
        statistics_->refresh();
}

// Reads the tab from SSTab1 and not from its argument, so any caller can use it to rebuild the
// page shown.
void MainWindow::SSTab1_Click(int /*previousTab*/) {
    UncheckTabMenus();
    const int tab = SSTab1->currentIndex();
    // A page of thousands of rows takes a moment to list.
    context_.services.pointer.busy();
    // A failure ends inside guarded, so the pointer goes back to normal on the next line either
    // way.
    guarded(context_.services, [&] { pages()[tab]->enter(); });
    context_.services.pointer.normal();
    // The check mark follows the tab even when the page could not be built in full.
    tabMenus()[tab]->setChecked(true);
    // With the focus on the tab bar the arrow keys go on moving between tabs. The Main page is
    // left out and keeps its own focus.
    if (tab != indexOf(Tab::Main))
        SSTab1->tabBar()->setFocus();
}

void MainWindow::UncheckTabMenus() {
    for (QAction* item : tabMenus())
        item->setChecked(false);
}

// Choosing another tab emits currentChanged, which enters its page through SSTab1_Click. Choosing
// the current one emits nothing: the page is not rebuilt and only the mark is set again.
void MainWindow::chooseTab(int index) {
    UncheckTabMenus();
    tabMenus()[index]->setChecked(true);
    SSTab1->setCurrentIndex(index);
}

void MainWindow::showAbout() {
    BannerBox about(BannerBox::Kind::About, this);
    about.showDataFile(context_.files.DataPath);
    about.exec();
}

// Null before the first showStatistics and again once the window is destroyed, since the QPointer
// clears itself.
StatisticsWindow* MainWindow::statisticsWindow() const {
    return statistics_;
}

// Creates the window, its connections and its place only when there is none; later calls just
// bring it to the front. The connections end with the window, so making a new one does not double
// them.
void MainWindow::showStatistics() {
    if (!statistics_) {
        statistics_ = new StatisticsWindow(context_, this);
        // Every write ends by entering its page again, so the figures follow the data.
        for (TabPage* page : pages())
            connect(page, &TabPage::reenterRequested, statistics_, &StatisticsWindow::refresh);
        connect(SSTab1, &QTabWidget::currentChanged, statistics_, &StatisticsWindow::refresh);
        // Centred only when no saved place could be restored.
        if (!restoreWindowPlace(statistics_->objectName(), statistics_))
            CentreForm(statistics_);
    }
    statistics_->show();
    // Its frame is known now: the whole of it on the screen, title bar and all.
    keepOnScreen(statistics_);
    statistics_->raise();
    statistics_->activateWindow();
}

MembersWindow* MainWindow::membersWindow() const {
    return members_;
}

// The check comes only before the window is made; when it fails, nothing opens and the next call
// tries again. Unlike Statistics, the window does not refresh on a mere tab change.
void MainWindow::showMembers() {
    if (!members_) {
        if (!membersRecordReady(context_))
            return;
        members_ = new MembersWindow(
            context_, [this] { help_.ShowHelpTopic(MembersHelpTopic); }, this);
        // A draw saved seals its roster, a line changed changes who plays it.
        for (TabPage* page : pages())
            connect(page, &TabPage::reenterRequested, members_, &MembersWindow::refresh);
        CentreForm(members_);
    }
    members_->show();
    members_->raise();
    members_->activateWindow();
}

// Once unloaded_ is set, a second close is accepted without asking again, and unload returns at
// once.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (!unloaded_ && !mayDiscardUnsavedWork()) {
        event->ignore();
        return;
    }
    event->accept();
    unload();
}

bool MainWindow::hasUnsavedWork() const {
    const auto all = pages();
    return std::any_of(all.begin(), all.end(),
                       [](const TabPage* p) { return p->hasUnsavedWork(); });
}

// The answer starts as false, so if the question itself fails the window stays open and the work
// is kept.
bool MainWindow::mayDiscardUnsavedWork() {
    if (!hasUnsavedWork())
        return true;
    bool discard = false;
    guarded(context_.services, [this, &discard] {
        discard = context_.services.dialogs.confirm(
            QStringLiteral("Discard the changes you have not saved?"), Dialogs::DefaultAnswer::No);
    });
    return discard;
}

// Coming back to this window, for instance from a box, resets the pointer in case an interrupted
// command left it busy.
void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        context_.services.pointer.normal();
}

// The flag is set before anything else, so a close that arrives while this runs does nothing more.
// Both child windows are closed while the data file is still open.
void MainWindow::unload() {
    if (unloaded_)
        return;
    unloaded_ = true;
    saveWindowPlace(objectName(), this);
    if (statistics_)
        statistics_->close();
    if (members_)
        members_->close();
    guarded(context_.services, [this] {
        help_.CloseHelp();
        context_.AppDatabase.close();
        const QDir folder(context_.files.DataFolder);
        // Done after the database is closed, when this program no longer needs its lock files. The
        // first file that cannot be deleted ends the loop with a failure.
        for (const QString& name : folder.entryList({LockFilePattern}, QDir::Files)) {
            const QString path = folder.filePath(name);
            if (!QFile::remove(path))
                throw failures::fileAccess(QStringLiteral("delete"), path);
        }
    });
    // Emitted outside guarded, so listeners hear of the unload even when closing or deleting
    // failed.
    Q_EMIT unloaded();
}
