#pragma once

class Database;

// One transaction around a writing handler's run, whole or nothing: commit() stores all of it or
// throws and stores none of it, and a scope left without commit() (a failure thrown past it)
// rolls all of it back.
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
