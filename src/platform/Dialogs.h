#pragma once

#include <QString>

// The system's message boxes, all titled "Drawkeep". Nothing else shows a QMessageBox.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A notice with only an OK button and no icon ("Line Saved...").
    virtual void notice(const QString& text) = 0;
    // A Yes/No question, Yes the default button; true for Yes.
    virtual bool confirm(const QString& text) = 0;
    // The error report's OK box: " <number> <description>".
    virtual void error(const QString& text) = 0;
};

class QtDialogs : public Dialogs {
public:
    void notice(const QString& text) override;
    bool confirm(const QString& text) override;
    void error(const QString& text) override;
};

inline const QString AppTitle = QStringLiteral("Drawkeep");
