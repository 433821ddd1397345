#pragma once

#include "pagebase/Tab.h"

#include <QString>
#include <array>

class HelpViewer;
class QWidget;

// The help routines: every call hands the viewer the owner window and the help file.
class Help {
public:
    explicit Help(HelpViewer& viewer) : viewer_(viewer) {}

    // The help file is the one beside the program, else the installed one of the share folder;
    // with neither, the name beside the program, so the viewer reports it missing.
    void SetUpHelp(QWidget* mainWindow, const QString& appFolder);
    void ShowHelpContents();
    void ShowHelpTopic(qint32 context);
    void CloseHelp();

    QWidget* HelpWindow = nullptr;
    QString HelpFilePath;

private:
    HelpViewer& viewer_;
};

// The help file's name beside the program: the folder and the file, with a separator put between
// them only when the folder (its blanks trimmed) does not already end with one.
QString helpFilePathFor(const QString& appFolder);

inline const QString HelpFileName = QStringLiteral("DRAWKEEP.HLP");
inline constexpr qint32 TechnicalSupportTopic = 550;

// The topic of each page of the main window, by tab: F1 opens the one of the page shown.
inline constexpr std::array<qint32, TabCount> PageHelpTopics = {100, 200, 300, 400, 500};
