#pragma once

#include <QString>
#include <QStringList>

// The system's message boxes, all titled "Drawkeep". Nothing else shows a QMessageBox.
// Thrown by Dialogs::confirm when the question is put away unanswered (Escape, or the box's title
// bar): the handler that asked stops there, having done nothing the question was about, and the
// handler guard lets it go without a report.
struct QuestionDismissed {};

// The boxes a page is handed commit the running handler's work so far before a notice or a
// question, and roll it back before an error report (see pagebase/CommittingDialogs.h): what a
// notice or question tells the user is what the data file holds while the box waits, and a
// commit the engine refuses is thrown in place of the box.
class Dialogs {
public:
    enum class DefaultAnswer { Yes, No };

    virtual ~Dialogs() = default;
    // A notice with only an OK button and no icon ("Line Saved...").
    virtual void notice(const QString& text) = 0;
    // A Yes/No question, Yes the default button unless No is given; true for Yes.
    virtual bool confirm(const QString& text, DefaultAnswer answer = DefaultAnswer::Yes) = 0;
    // The error report's OK box: " <number> <description>".
    virtual void error(const QString& text) = 0;
    // A box with one button per choice, the first the default; the index of the button pressed,
    // or escapeChoice when the box is closed or Escape pressed.
    virtual int choose(const QString& text, const QStringList& choices, int escapeChoice) = 0;
};

class QtDialogs : public Dialogs {
public:
    void notice(const QString& text) override;
    bool confirm(const QString& text, DefaultAnswer answer = DefaultAnswer::Yes) override;
    void error(const QString& text) override;
    int choose(const QString& text, const QStringList& choices, int escapeChoice) override;
};
