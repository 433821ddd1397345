#include "store/Database.h"

#include "common/Failures.h"
#include "common/Money.h"
#include "store/EngineFailure.h"
#include "store/Recordset.h"
#include "store/WriteAccess.h"

#include <QDate>
#include <QFileInfo>
#include <sqlite3.h>

namespace {

// How long a statement waits for another program's lock before it fails. Another program's
// write is over in a moment; one that holds the file longer is reported rather than waited out,
// since the user is waiting and the pointer may not be busy.
constexpr int lockWaitMs = 2000;

} // namespace

Database::~Database() {
    close();
}

void Database::open(const QString& path, const QString& vfs) {
    // Used from the one thread of the user interface only: the engine need not lock the
    // connection around each call into it, which a draw's thousand rows make many.
    openWith(path, vfs, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    // The members record's keys hold only while the engine is told to keep them.
    execute(QStringLiteral("PRAGMA foreign_keys = ON"));
}

void Database::openDamaged(const QString& path) {
    openWith(path, {}, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, "PRAGMA writable_schema = ON");
}

void Database::openWith(const QString& path, const QString& vfs, int flags,
                        const char* firstStatement) {
    close();
    if (!QFileInfo(path).isFile())
        throw failures::fileNotFound(path);
    sqlite3* db = nullptr;
    const QByteArray layer = vfs.toUtf8();
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags,
                             layer.isEmpty() ? nullptr : layer.constData());
    if (rc == SQLITE_OK && firstStatement)
        rc = sqlite3_exec(db, firstStatement, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const Failure failure = engineFailure(db);
        sqlite3_close(db);
        throw failure;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, lockWaitMs);
    db_ = db;
    path_ = path;
    ++generation_;
    // A file opened as damaged is read for whatever can still be read, its schema included.
    if (flags & SQLITE_OPEN_READONLY)
        return;
    try {
        // Opening reads nothing; reading the schema tells a damaged or foreign file at once.
        execute(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } catch (const Failure&) {
        close();
        throw;
    }
}

void Database::openDataFile(const QString& path, const QString& vfs) {
    open(path, vfs);
    bool dataTables = false;
    try {
        sqlite3_stmt* s =
            statement(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
        int rc = SQLITE_OK;
        while (!dataTables && (rc = sqlite3_step(s)) == SQLITE_ROW) {
            const TableDef* table = findTable(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))));
            dataTables = table && !table->isView();
        }
        finish(s, dataTables ? SQLITE_DONE : rc);
    } catch (const Failure&) {
        close();
        throw;
    }
    if (!dataTables) {
        close();
        throw failures::notDataFile(path, QStringLiteral("it holds none of its tables."));
    }
}

void Database::close() {
    if (!db_)
        return;
    for (sqlite3_stmt* s : std::as_const(statements_))
        sqlite3_finalize(s);
    statements_.clear();
    sqlite3_close_v2(db_);
    db_ = nullptr;
    workDepth_ = 0;
    workOpen_ = false;
    workResumes_ = false;
    pendingChanges_.clear();
    ++generation_;
    ++transactionsEnded_;
}

Recordset Database::openRecordset(const QString& name) {
    handle();
    const TableDef* table = findTable(name);
    if (!table)
        throw failures::unknownTable(name);
    return Recordset(this, table);
}

void Database::beginWork() {
    // Counted only once begun: a begin another program refuses leaves no work to end.
    if (workDepth_ == 0 && db_)
        beginTransaction();
    ++workDepth_;
}

void Database::endWork() {
    if (workDepth_ == 0 || --workDepth_ > 0)
        return;
    workResumes_ = false;
    commitWork();
}

void Database::abandonWork() {
    if (workDepth_ == 0)
        return;
    --workDepth_;
    rollbackWork();
    workResumes_ = workDepth_ > 0;
}

void Database::commitPendingWork() {
    if (workDepth_ == 0)
        return;
    commitWork();
    // Begun only when there is more to do: a notice at the end of a handler waits for no lock,
    // and a lock it cannot have is reported by the statement that needs it.
    workResumes_ = true;
}

void Database::rollbackPendingWork() {
    if (workDepth_ == 0)
        return;
    rollbackWork();
    workResumes_ = true;
}

void Database::beginTransaction() {
    if (sqlite3_get_autocommit(db_)) {
        check(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
        workOpen_ = true;
    }
}

void Database::joinWork() {
    if (workResumes_) {
        workResumes_ = false;
        beginTransaction();
    } else if (workOpen_ && sqlite3_get_autocommit(db_)) {
        // The engine rolled the work back after a failure: a statement run now would be
        // committed on its own, beside none of the work before it.
        throw failures::workUndone();
    }
}

void Database::noteChange(Change change) {
    pendingChanges_.push_back(std::move(change));
    if (workDepth_ == 0) {
        beginWork();
        endWork();
    }
}

void Database::dropChangesAfter(qsizetype noted) {
    if (noted < changesNoted())
        pendingChanges_.resize(std::size_t(noted));
}

void Database::appendNotedChanges() {
    const std::vector<Change> changes = std::move(pendingChanges_);
    pendingChanges_.clear();
    if (!keepsHistory(*this))
        return;
    QDateTime at = changeClock_ ? changeClock_() : QDateTime::currentDateTime();
    at = at.addMSecs(-at.time().msec());
    appendHistory(*this, changes, at);
}

void Database::commitWork() {
    if (!db_)
        return;
    if (!pendingChanges_.empty()) {
        // The entries are part of the work: one that cannot be written takes the work back.
        try {
            appendNotedChanges();
        } catch (const Failure&) {
            rollbackWork();
            throw;
        }
    }
    if (!workOpen_)
        return;
    workOpen_ = false;
    ++transactionsEnded_;
    if (sqlite3_get_autocommit(db_)) {
        ++changes_;
        ++undone_;
        throw failures::workUndone();
    }
    const int rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        const Failure failure = lastFailure(rc);
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        ++changes_;
        ++undone_;
        throw failure;
    }
}

DataStamp Database::dataStamp() {
    // The engine's data version tells only of other connections' commits; the program's own
    // writes are the rows its connection has changed.
    sqlite3_stmt* s = statement(QStringLiteral("PRAGMA data_version"));
    const int rc = sqlite3_step(s);
    const qint64 version = rc == SQLITE_ROW ? sqlite3_column_int64(s, 0) : 0;
    finish(s, rc);
    return {generation_, sqlite3_total_changes64(db_), undone_, version};
}

void Database::rollbackWork() {
    pendingChanges_.clear();
    if (!workOpen_ || !db_)
        return;
    workOpen_ = false;
    ++transactionsEnded_;
    ++changes_;
    ++undone_;
    // Already rolled back when the engine did it itself after a failure.
    if (!sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

sqlite3_stmt* Database::statement(const QString& sql) {
    sqlite3* db = handle();
    joinWork();
    sqlite3_stmt*& cached = statements_[sql];
    if (!cached) {
        const int rc = sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &cached, nullptr);
        if (rc != SQLITE_OK) {
            statements_.remove(sql);
            check(rc);
        }
    }
    sqlite3_reset(cached);
    sqlite3_clear_bindings(cached);
    return cached;
}

void Database::bind(sqlite3_stmt* s, int index, const QVariant& value) {
    int rc = SQLITE_OK;
    if (value.isNull()) {
        rc = sqlite3_bind_null(s, index);
    } else if (value.metaType() == QMetaType::fromType<Money>()) {
        rc = sqlite3_bind_int64(s, index, value.value<Money>().units());
    } else if (value.metaType() == QMetaType::fromType<QDate>()) {
        const QByteArray text = value.toDate().toString(Qt::ISODate).toUtf8();
        rc = sqlite3_bind_text(s, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    } else if (value.metaType() == QMetaType::fromType<bool>()) {
        rc = sqlite3_bind_int64(s, index, value.toBool() ? -1 : 0);
    } else if (value.metaType() == QMetaType::fromType<double>()) {
        rc = sqlite3_bind_double(s, index, value.toDouble());
    } else if (value.metaType() == QMetaType::fromType<QString>()) {
        // In the engine's own encoding: a text of another is converted again at each row that
        // a condition compares it with.
        const QByteArray text = value.toString().toUtf8();
        rc = sqlite3_bind_text(s, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    } else {
        rc = sqlite3_bind_int64(s, index, value.toLongLong());
    }
    check(rc);
}

void Database::execute(const QString& sql, const QVariantList& values) {
    sqlite3_stmt* s = statement(sql);
    for (int i = 0; i < values.size(); ++i)
        bind(s, i + 1, values.at(i));
    run(s);
}

void Database::run(sqlite3_stmt* s) {
    // A statement prepared before the running handler committed what it had done joins the
    // handler's next transaction, as one from statement() does.
    joinWork();
    if (!sqlite3_stmt_readonly(s))
        ++changes_;
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(s);
    finish(s, rc);
}

void Database::finish(sqlite3_stmt* s, int rc) const {
    if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) {
        sqlite3_reset(s);
        return;
    }
    const Failure failure = lastFailure(rc);
    sqlite3_reset(s);
    throw failure;
}

void Database::check(int rc) const {
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw lastFailure(rc);
}

Failure Database::lastFailure(int rc) const {
    const int code = db_ ? sqlite3_extended_errcode(db_) : rc;
    // The engine cannot write the file, or make the journal that every write needs beside it.
    const QFileInfo file(path_);
    const bool mayNotWrite = !file.isWritable() || !QFileInfo(file.absolutePath()).isWritable();
    if (db_ && ((code & 0xff) == SQLITE_CANTOPEN || (code & 0xff) == SQLITE_READONLY) &&
        mayNotWrite)
        return readOnlyDataFailure(path_);
    // The engine's own words ("database is locked") do not tell the user what holds the file.
    if (db_ && (code & 0xff) == SQLITE_BUSY)
        return failures::engineBusy(code, path_);
    return db_ ? engineFailure(db_) : failures::engine(rc, QString::fromUtf8(sqlite3_errstr(rc)));
}

sqlite3* Database::handle() const {
    if (!db_)
        throw failures::notOpen();
    return db_;
}
