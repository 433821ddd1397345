#include "app/Application.h"
#include "app/HelpWindow.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Pointer.h"
#include "platform/QtPrinter.h"
#include "platform/RandomSource.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Drawkeep"));
    QApplication::setQuitOnLastWindowClosed(false);

    QtDialogs dialogs;
    QtPrinter printer;
    HelpWindow help;
    SystemClock clock;
    ClockSeededRandom random;
    QtPointer pointer;
    Application app({dialogs, printer, help, clock, random, pointer},
                    QApplication::applicationDirPath());
    QObject::connect(&app, &Application::ended, &qt, &QApplication::exit);
    app.start();
    return QApplication::exec();
}
