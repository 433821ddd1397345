#pragma once

class Database;

// One transaction around a writing handler's run. commit() ends it and may throw; a scope left
// without commit (a crash, a throw past it) rolls nothing back itself: closing the file does.
class WorkScope {
public:
    explicit WorkScope(Database& db);
    ~WorkScope();
    WorkScope(const WorkScope&) = delete;
    WorkScope& operator=(const WorkScope&) = delete;

    void commit();

private:
    Database& db_;
    bool open_ = true;
};
