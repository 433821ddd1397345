/*
 * Owns the program from construction to teardown and runs the event loop until the two states
 * tests wait for: an active main window, and the ended flag that the Application's signal sets.
 * start() and exit() each give up after five seconds. The destructor calls exit() itself if a main
 * window is there and the program has not ended. It looks at the queues and the pointer only after
 * the application is destroyed, so what happens during teardown counts too.
 */
#include "support/RunningApp.h"

#include "app/MainWindow.h"

#include <QApplication>
#include <QWidget>
#include <utility>

RunningApp::RunningApp(const QString& folder) : RunningApp(AppFiles::inFolder(folder)) {}

// The class declares scripted before app, so the services exist before the application is built on
// them and until after it is gone.
RunningApp::RunningApp(const AppFiles& files)
    : app(std::make_unique<Application>(scripted.services(), files)) {
    QObject::connect(app.get(), &Application::ended, [this] { ended = true; });
}

RunningApp::~RunningApp() {
    if (app && app->mainWindow() && !ended && !exit())
        QTest::qFail("the program did not end", __FILE__, __LINE__);
    app.reset();
    standIns_.clear();
    if (scripted.dialogs.pending() > 0)
        QTest::qFail(qPrintable(QStringLiteral("%1 answer(s) queued for boxes that never came")
                                    .arg(scripted.dialogs.pending())),
                     __FILE__, __LINE__);
    if (!scripted.printDialog.answers.isEmpty())
        QTest::qFail("a choice was queued for a print dialog that never came", __FILE__, __LINE__);
    if (!scripted.files.answers.isEmpty())
        QTest::qFail("a file name was queued for a chooser that never came", __FILE__, __LINE__);
    if (scripted.pointer.isBusy)
        QTest::qFail("the pointer was left busy", __FILE__, __LINE__);
    checkNothingLeftBehind();
}

bool RunningApp::start() {
    app->start();
    // The start-up ends with the main window active, which sets the pointer back to normal.
    return QTest::qWaitFor([this] { return main() && main()->isActiveWindow(); }, 5000);
}

bool RunningApp::exit() {
    // Work a test leaves on a page is let go, as the user lets it go when the program asks, and
    // that answer is the only one.
    if (main() && main()->hasUnsavedWork())
        scripted.dialogs.expect(ScriptedDialogs::Answer::Yes);
    // The hook is set aside while the window closes and put back afterwards. This also runs from
    // the destructor, when locals of the test that the hook captured may already be gone.
    const auto onBox = std::exchange(scripted.dialogs.onBox, nullptr);
    if (main())
        main()->close();
    scripted.dialogs.onBox = onBox;
    // Closing need not end the program before close() returns, so events are processed until the
    // flag is set.
    return QTest::qWaitFor([this] { return ended; }, 5000);
}

MainWindow* RunningApp::main() const {
    return app ? app->mainWindow() : nullptr;
}

void RunningApp::missing(const QString& name) const {
    QTest::qFail(qPrintable(QStringLiteral("no control named %1").arg(name)), __FILE__, __LINE__);
}

void checkNothingLeftBehind() {
    if (QApplication::overrideCursor())
        QTest::qFail("an override cursor was left behind", __FILE__, __LINE__);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible())
            QTest::qFail(qPrintable(QStringLiteral("window %1 was left open").arg(w->objectName())),
                         __FILE__, __LINE__);
    }
}
