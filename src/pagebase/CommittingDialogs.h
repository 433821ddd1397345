#pragma once

#include "platform/Dialogs.h"

class Database;

// The message boxes as the system shows them: before a notice or a question, the work the running
// handler has done so far is committed, so what the user is told ("Line Saved...") is what the
// data file holds, whatever happens while the box waits. A commit that fails is thrown in place
// of the notice or question, and the error report then tells it. Before an error report the work
// so far is rolled back instead: a write that failed part-way leaves nothing of itself behind.
class CommittingDialogs : public Dialogs {
public:
    explicit CommittingDialogs(Dialogs& boxes) : boxes_(boxes) {}
    void attach(Database& db) { db_ = &db; }

    void notice(const QString& text) override;
    bool confirm(const QString& text, DefaultAnswer answer = DefaultAnswer::Yes) override;
    void error(const QString& text) override;
    int choose(const QString& text, const QStringList& choices, int escapeChoice) override;

private:
    Dialogs& boxes_;
    Database* db_ = nullptr;
};
