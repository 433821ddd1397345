#pragma once

#include "store/ChangeHistory.h"

class Database;

// The history entry of one command, made by the logic function that does the command: it fills
// in the values before and after, and done() notes the change for the work's commit. A note made
// while another is open (a draw saved by an import) is part of that command and makes no entry.
class ChangeNote {
public:
    ChangeNote(Database& db, const QString& kind, const QString& command);
    ~ChangeNote();
    ChangeNote(const ChangeNote&) = delete;
    ChangeNote& operator=(const ChangeNote&) = delete;

    QJsonObject& before() { return change_.before; }
    QJsonObject& after() { return change_.after; }
    void done();
    // False for a note inside another's command, whose values nobody reads.
    bool kept() const { return outermost_; }

private:
    Database& db_;
    Change change_;
    bool outermost_;
};
