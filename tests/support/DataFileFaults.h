#pragma once

#include "store/Database.h"
#include "support/DataFolder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <sqlite3.h>
#include <thread>
#include <unistd.h>

// Data files with rows in them, and the faults a data file meets on a user's disk: damage,
// truncation, foreign content, read-only files and folders, another program's lock.
namespace faults {

inline const QStringList tables = {QStringLiteral("Draws"),         QStringLiteral("Lines"),
                                   QStringLiteral("Winnings"),      QStringLiteral("Options"),
                                   QStringLiteral("DrawGraph"),     QStringLiteral("BonusGraph"),
                                   QStringLiteral("SyndicateGraph")};

// Rows in every table, the counts agreeing with the draws. Some rows are deleted again, so the
// file has free pages to give back and the table order has gaps that must survive.
inline void fillWithRows(const DataFolder& folder, int lines = 600) {
    folder.sql(QStringLiteral("INSERT INTO Options (Draws, \"1Nos\", \"2Nos\", \"3Nos\", \"4Nos\", "
                              "\"5Nos\", \"6Nos\", Bonus, ToolTips) "
                              "VALUES (3, 0, 0, 100000, 1000000, 10000000, 90000000000, "
                              "100000000, -1)"));
    const QStringList dates = {QStringLiteral("1999-05-01"), QStringLiteral("1999-05-05"),
                               QStringLiteral("1999-05-08"), QStringLiteral("1999-05-12")};
    for (int d = 0; d < dates.size(); ++d) {
        folder.sql(QStringLiteral("INSERT INTO Draws (DrawDate, Ball1, Ball2, Ball3, Ball4, "
                                  "Ball5, Ball6, Bonus) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {dates.at(d), d + 1, d + 8, d + 15, d + 22, d + 29, d + 36, d + 43});
    }
    folder.sql(QStringLiteral(
        "UPDATE DrawGraph SET Occurences = (SELECT count(*) FROM Draws WHERE Number IN "
        "(Ball1, Ball2, Ball3, Ball4, Ball5, Ball6))"));
    folder.sql(QStringLiteral(
        "UPDATE BonusGraph SET Occurences = (SELECT count(*) FROM Draws WHERE Number = Bonus)"));
    folder.sql(QStringLiteral(
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                   "INSERT INTO Lines (Name, Ball1, Ball2, Ball3, Ball4, Ball5, Ball6) "
                   "SELECT 'Line ' || i, 1 + i % 7, 10 + i % 5, 20, 30 + i % 3, 40, 49 FROM n"),
               {lines});
    folder.sql(QStringLiteral(
        "INSERT INTO Winnings (DrawDate, DrawnBall1, DrawnBall2, DrawnBall3, DrawnBall4, "
        "DrawnBall5, DrawnBall6, DrawnBonus, Line1, Line2, Line3, Line4, Line5, Line6, LineName, "
        "Matches, Amount) SELECT '1999-05-01', 1, 8, 15, 22, 29, 36, 43, Ball1, Ball2, Ball3, "
        "Ball4, Ball5, Ball6, Name, ' 3', 100000 FROM Lines WHERE OrderKey % 10 = 0"));
    folder.sql(
        QStringLiteral("DELETE FROM Lines WHERE OrderKey % 3 = 1 OR OrderKey BETWEEN ? AND ?"),
        {lines / 3, 2 * lines / 3});
}

// Every row of every table with its OrderKey, in table order.
inline QStringList allRows(const DataFolder& folder) {
    QStringList rows;
    for (const QString& table : tables) {
        for (const QString& row :
             folder.query(QStringLiteral("SELECT * FROM \"%1\" ORDER BY OrderKey").arg(table)))
            rows << table + u':' + row;
    }
    return rows;
}

inline QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The engine's own verdict on a file, read beside the system: "ok" for a sound one.
inline QString integrityOf(const QString& path) {
    sqlite3* db = nullptr;
    QString verdict;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            verdict = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
    }
    if (verdict.isEmpty())
        verdict = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_close(db);
    return verdict;
}

// A full disk for the program's own connection: the file cannot grow by a page from now on, so
// a write that needs one fails as on a disk with no room left, and the engine rolls back the
// transaction it was in.
inline void leaveNoRoom(Database& db) {
    db.execute(QStringLiteral("PRAGMA max_page_count = 1"));
}
inline void giveRoom(Database& db) {
    db.execute(QStringLiteral("PRAGMA max_page_count = 1073741823"));
}

enum class Fault { DamagedPage, Truncated, NotADatabase, Empty, Missing };

// Spoils the data file of folder (filled with rows) the way fault says.
inline void apply(Fault fault, const DataFolder& folder) {
    const QString path = folder.dataPath();
    QByteArray bytes = bytesOf(path);
    const int pageSize = folder.query(QStringLiteral("PRAGMA page_size")).value(0).toInt();
    switch (fault) {
    case Fault::DamagedPage: {
        // The middle of the fullest page of lines, where cells lie.
        const int page = folder
                             .query(QStringLiteral("SELECT pageno FROM dbstat WHERE name = "
                                                   "'Lines' AND pagetype = 'leaf' "
                                                   "ORDER BY ncell DESC LIMIT 1"))
                             .value(0)
                             .toInt();
        QVERIFY(page > 1);
        bytes.replace((page - 1) * pageSize + pageSize / 2, 64, QByteArray(64, '\xAB'));
        break;
    }
    case Fault::Truncated:
        bytes.truncate(bytes.size() / 2);
        break;
    case Fault::NotADatabase:
        bytes = QByteArray("Dear diary, today I won nothing again.\n").repeated(200);
        break;
    case Fault::Empty:
        bytes.clear();
        break;
    case Fault::Missing:
        QVERIFY(QFile::remove(path));
        return;
    }
    writeBytes(path, bytes);
}

// A file or folder made read-only for the test's length. Root ignores permission bits, so for
// root it is made immutable instead; made() tells whether writing really is refused.
class ReadOnlyPath {
public:
    explicit ReadOnlyPath(const QString& path) : path_(path) {
        if (::geteuid() != 0) {
            permissions_ = QFile::permissions(path);
            QFile::setPermissions(path, permissions_ & ~(QFile::WriteOwner | QFile::WriteUser |
                                                         QFile::WriteGroup | QFile::WriteOther));
            how_ = How::Permissions;
        } else if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), path}) == 0) {
            how_ = How::Immutable;
        }
    }
    ~ReadOnlyPath() {
        if (how_ == How::Permissions)
            QFile::setPermissions(path_, permissions_);
        else if (how_ == How::Immutable)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), path_});
    }
    ReadOnlyPath(const ReadOnlyPath&) = delete;
    ReadOnlyPath& operator=(const ReadOnlyPath&) = delete;

    bool made() const {
        if (how_ == How::None)
            return false;
        if (QFileInfo(path_).isDir()) {
            QFile probe(QDir(path_).filePath(QStringLiteral("probe")));
            const bool created = probe.open(QIODevice::WriteOnly);
            if (created)
                probe.remove();
            return !created;
        }
        const int fd = ::open(QFile::encodeName(path_).constData(), O_WRONLY);
        if (fd >= 0)
            ::close(fd);
        return fd < 0;
    }
    QString how() const {
        return how_ == How::Immutable ? QStringLiteral("immutable") : QStringLiteral("permissions");
    }

private:
    enum class How { None, Permissions, Immutable };
    QString path_;
    How how_ = How::None;
    QFile::Permissions permissions_;
};

// Another program using the file through its own connection, until it is destroyed: reading
// (a read transaction open), writing (a write transaction open, with a row added) or idle (open,
// with nothing under way, its statements committing at once and never waiting for a lock).
class OtherProgram {
public:
    enum class Activity { Reading, Writing, Idle };
    OtherProgram(const QString& path, Activity activity) {
        if (sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK)
            return;
        const char* work = "SELECT count(*) FROM Lines";
        if (activity == Activity::Reading)
            work = "BEGIN; SELECT count(*) FROM Lines";
        else if (activity == Activity::Writing)
            work = "BEGIN IMMEDIATE; INSERT INTO Lines (Name, Ball1, Ball2, Ball3, Ball4, Ball5, "
                   "Ball6) VALUES ('Other', 1, 2, 3, 4, 5, 6)";
        held_ = sqlite3_exec(db_, work, nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~OtherProgram() {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    bool held() const { return held_; }
    // The engine's result code of sql.
    int run(const char* sql) const { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
    // The first column of the first row of sql, as this program reads it.
    QString value(const char* sql) const {
        sqlite3_stmt* s = nullptr;
        QString first;
        if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            first = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
        return first;
    }

private:
    sqlite3* db_ = nullptr;
    bool held_ = false;
};

// Another program that takes the write lock, runs work under it and commits holdMs later, on a
// thread of its own while the test goes on. The constructor returns once the lock is held.
class BriefWriter {
public:
    BriefWriter(const QString& path, const QString& work, int holdMs) {
        std::promise<bool> locked;
        std::future<bool> lockTaken = locked.get_future();
        thread_ = std::thread([this, path, work, holdMs, locked = std::move(locked)]() mutable {
            sqlite3* db = nullptr;
            bool ok =
                sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
                    SQLITE_OK &&
                sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK &&
                sqlite3_exec(db, work.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
            locked.set_value(ok);
            std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
            committed_ = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
            sqlite3_close(db);
        });
        held_ = lockTaken.get();
    }
    ~BriefWriter() {
        if (thread_.joinable())
            thread_.join();
    }
    BriefWriter(const BriefWriter&) = delete;
    BriefWriter& operator=(const BriefWriter&) = delete;

    bool held() const { return held_; }
    // Whether the work was committed; waits for the end of the hold.
    bool committed() {
        if (thread_.joinable())
            thread_.join();
        return committed_;
    }

private:
    std::thread thread_;
    bool held_ = false;
    bool committed_ = false;
};

} // namespace faults
