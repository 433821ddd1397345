/*
 * Creates the Qt application and the services, hands them to one Application object and runs the
 * event loop until that object's ended signal supplies the exit code.
 */
#include "app/Application.h"
#include "app/HelpWindow.h"
#include "common/Program.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/FileDialogs.h"
#include "platform/Pointer.h"
#include "platform/PrintDialog.h"
#include "platform/QtPrinter.h"
#include "platform/RandomSource.h"
#include "store/DataFolderChoice.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    QApplication::setApplicationName(ProgramTitle);
    QApplication::setDesktopFileName(QStringLiteral("org.drawkeep.Drawkeep"));
    // With this off, closing the last window does not end the loop; the ended signal connected
    // below does.
    QApplication::setQuitOnLastWindowClosed(false);

    // Declared before app, so they are destroyed after it.
    QtDialogs dialogs;
    QtPrinter printer;
    HelpWindow help;
    SystemClock clock;
    ClockSeededRandom random;
    QtPointer pointer;
    QtFileDialogs files;
    QtPrintDialog printDialog;
    Application app({dialogs, printer, help, clock, random, pointer, files, printDialog},
                    chooseAppFiles(QApplication::applicationDirPath(), userDataFolder()));
    QObject::connect(&app, &Application::ended, &qt, &QApplication::exit);
    app.start();
    return QApplication::exec();
}
