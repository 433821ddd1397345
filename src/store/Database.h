#pragma once

#include "common/Failure.h"
#include "store/ChangeHistory.h"

#include <QHash>
#include <QString>
#include <QVariantList>
#include <functional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
class Recordset;

// What the data file held when it was read, as far as the program can tell: another program's
// commit, a write of the program's own, an undoing or a reopening each makes another stamp.
struct DataStamp {
    quint64 generation = 0;
    qint64 ownChanges = 0;
    quint64 undone = 0;
    qint64 version = 0;
    bool operator==(const DataStamp&) const = default;
};

// The open data file. One object lives for the whole run; it is closed and opened again by the
// repair command, and every record set opened before that fails from then on. It is used from
// one thread at a time.
class Database {
public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens an existing data file, shared, for reading and writing. Never creates one. The file
    // is reached through the engine's file layer named vfs, its default one when that is empty.
    void open(const QString& path, const QString& vfs = {});
    // Opens a damaged file for reading what it still holds: a schema that lists a table past the
    // file's end (a file cut short) is taken as it stands, not refused as a whole.
    void openDamaged(const QString& path);
    // As open, and refuses a file that holds none of the data file's tables (an empty one).
    void openDataFile(const QString& path, const QString& vfs = {});
    void close();
    bool isOpen() const { return db_ != nullptr; }
    const QString& path() const { return path_; }
    // Changes with every open and close, so record sets can tell they outlived their file.
    quint64 generation() const { return generation_; }
    // Counts the statements run that may have changed rows, so record sets know when the rows
    // they have read are stale.
    quint64 changes() const { return changes_; }
    // Counts the transactions ended, committed or rolled back, and the savepoints undone: rows
    // read before may have changed since, by another program or by the undoing.
    quint64 transactionsEnded() const { return transactionsEnded_; }
    // For a savepoint undone.
    void noteUndone() {
        ++transactionsEnded_;
        ++undone_;
    }
    // Rows read under the same stamp as now are the rows the file holds now.
    DataStamp dataStamp();

    // A table in the order its rows were added, or a stored view.
    Recordset openRecordset(const QString& name);

    // One transaction around a handler's whole run; nested calls join the outer one. It takes
    // the write lock at once, so a handler that reads before it writes waits for another
    // program's lock instead of failing on it. While it runs, no statement of the handler is
    // ever committed on its own: once the engine has rolled the transaction back itself (a full
    // disk, an I/O error), every statement and the commit fail with workUndone until the work
    // is ended.
    void beginWork();
    // The outermost call commits the whole work, or throws and stores none of it.
    void endWork();
    // Ends one call of beginWork without its work: the whole transaction is rolled back at once,
    // and an outer call goes on in a new one, begun with the handler's next statement.
    void abandonWork();
    // Commits, or rolls back, what the running handler has done so far and carries on in a new
    // transaction, begun with the handler's next statement.
    void commitPendingWork();
    void rollbackPendingWork();

    // The change history's road: a command's change, noted by its logic function, is appended to
    // the history just before the work that holds it commits, and only if it commits; work rolled
    // back, or a savepoint undone, takes its notes with it. Noted outside any work, it is
    // appended at once. A file without the history table gets no entry.
    void noteChange(Change change);
    // The time each entry is given; the system's clock until one is set.
    void setChangeClock(std::function<QDateTime()> clock) { changeClock_ = std::move(clock); }
    // For savepoints: how many changes are noted, and forgetting those noted after that.
    qsizetype changesNoted() const { return qsizetype(pendingChanges_.size()); }
    void dropChangesAfter(qsizetype noted);
    // For ChangeNote: true for the outermost note, the one the command's entry is made from.
    bool beginChangeNote() { return openNotes_++ == 0; }
    void endChangeNote() { --openNotes_; }

    // For the store itself: a cached statement, reset and with its bindings cleared.
    sqlite3_stmt* statement(const QString& sql);
    void bind(sqlite3_stmt* statement, int index, const QVariant& value);
    void execute(const QString& sql, const QVariantList& values = {});
    // Runs a statement from statement(), or one of the store's own, that the caller has bound,
    // to its end.
    void run(sqlite3_stmt* statement);
    // Throws the engine failure for result code rc unless it is one of the success codes.
    void check(int rc) const;
    // Resets a statement after its last step, throwing the engine failure if rc is one.
    void finish(sqlite3_stmt* statement, int rc) const;
    Failure lastFailure(int rc) const;
    sqlite3* handle() const;

private:
    void openWith(const QString& path, const QString& vfs, int flags, const char* firstStatement);
    void beginTransaction();
    void joinWork();
    void commitWork();
    void rollbackWork();
    void appendNotedChanges();

    sqlite3* db_ = nullptr;
    QString path_;
    quint64 generation_ = 0;
    quint64 changes_ = 1;
    quint64 transactionsEnded_ = 0;
    quint64 undone_ = 0;
    int workDepth_ = 0;
    bool workOpen_ = false;
    bool workResumes_ = false;
    QHash<QString, sqlite3_stmt*> statements_;
    std::vector<Change> pendingChanges_;
    std::function<QDateTime()> changeClock_;
    int openNotes_ = 0;
};
