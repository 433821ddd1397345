#pragma once

#include <QString>

class Database;

// A piece of work done whole inside whatever transaction is running: left without release(),
// everything written since it began is undone.
class Savepoint {
public:
    Savepoint(Database& db, QString name);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    void release();

private:
    Database& db_;
    QString name_;
    qsizetype changesNoted_;
    bool released_ = false;
};
