#include "store/Salvage.h"

#include "common/Failures.h"
#include "store/Database.h"
#include "store/MembersSchema.h"
#include "store/NewDataFile.h"
#include "store/Schema.h"
#include "store/SyncToDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <unistd.h>

namespace {

// Keys tried one by one past the last one read, where the table's end cannot be found.
constexpr qint64 blindProbes = 4096;

QString text(sqlite3_stmt* s, int column) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, column)));
}

// Tables of the damaged file as its schema still lists them, with the statement that made each;
// the schema's own where the list cannot be read.
QList<QPair<QString, QString>> tablesOf(Database& damaged) {
    QList<QPair<QString, QString>> listed;
    for (const QString& object : schemaObjects()) {
        if (object.startsWith(QLatin1String("table ")))
            listed.append({object.mid(6), QString()});
    }
    try {
        sqlite3_stmt* s = damaged.statement(QStringLiteral(
            "SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
            "'sqlite_%' ORDER BY rowid"));
        int rc = SQLITE_OK;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
            const QString name = text(s, 0);
            // The members record's tables are in every new file: their rows alone are copied.
            if (membersTables().contains(name, Qt::CaseInsensitive))
                listed.append({name, QString()});
            else if (!findTable(name))
                listed.append({name, text(s, 1)});
        }
        sqlite3_reset(s);
    } catch (const Failure&) {
    }
    return listed;
}

// Copies the rows of one table, by their keys in ascending order. A scan that breaks off on
// damage is taken up again from the far end, and the keys between are tried one by one.
class TableCopy {
public:
    TableCopy(Database& from, sqlite3* to, const QString& table) : from_(from), to_(to) {
        const QString name = quoted(table);
        forward_ = QStringLiteral("SELECT _rowid_, * FROM %1 WHERE _rowid_ > ? ORDER BY _rowid_")
                       .arg(name);
        backward_ = QStringLiteral("SELECT _rowid_, * FROM %1 WHERE _rowid_ < ? ORDER BY _rowid_ "
                                   "DESC")
                        .arg(name);
        one_ = QStringLiteral("SELECT _rowid_, * FROM %1 WHERE _rowid_ = ?").arg(name);
        table_ = name;
        outcome_.name = table;
    }

    SalvagedTable run() {
        qint64 low = 0;
        if (scan(forward_, 0, low))
            return outcome_;
        constexpr qint64 top = std::numeric_limits<qint64>::max();
        qint64 high = top;
        if (!scan(backward_, top, high, low))
            probe(low, high == top ? std::nullopt : std::optional<qint64>(high));
        return outcome_;
    }

private:
    // Reads rows from the statement sql, bound to start, copying each; last is the key of the last
    // row read. False when the scan broke off on damage. A backward scan stops at stopAt.
    bool scan(const QString& sql, qint64 start, qint64& last,
              std::optional<qint64> stopAt = std::nullopt) {
        try {
            sqlite3_stmt* s = from_.statement(sql);
            sqlite3_bind_int64(s, 1, start);
            int rc = SQLITE_OK;
            while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
                const qint64 key = sqlite3_column_int64(s, 0);
                if (stopAt && key <= *stopAt)
                    break;
                copyRow(s);
                last = key;
            }
            const bool ended = rc == SQLITE_DONE || rc == SQLITE_ROW;
            sqlite3_reset(s);
            return ended;
        } catch (const Failure&) {
            return false;
        }
    }

    // The keys after low, up to the end where one is known, read one at a time.
    void probe(qint64 low, std::optional<qint64> end) {
        qint64 misses = 0;
        for (qint64 key = low + 1; end ? key < *end : misses < blindProbes; ++key) {
            try {
                sqlite3_stmt* s = from_.statement(one_);
                sqlite3_bind_int64(s, 1, key);
                const int rc = sqlite3_step(s);
                if (rc == SQLITE_ROW) {
                    copyRow(s);
                    misses = 0;
                } else if (rc == SQLITE_DONE) {
                    // Between two rows read on either side of the damage a key without its row
                    // is taken as lost there; one a user deleted before cannot be told apart.
                    if (end)
                        ++outcome_.unreadable;
                    ++misses;
                } else {
                    ++outcome_.unreadable;
                    ++misses;
                }
                sqlite3_reset(s);
            } catch (const Failure&) {
                ++outcome_.unreadable;
                ++misses;
            }
        }
    }

    void copyRow(sqlite3_stmt* row) {
        // The key read is the rowid; the row's own columns hold the table's key where it has one,
        // and rows added in ascending order keep their order where it has none.
        const int columns = sqlite3_column_count(row) - 1;
        // A page the file no longer holds reads as zeros: cells of nothing but empty values, no
        // row that was ever written.
        bool empty = true;
        for (int c = 2; c <= columns && empty; ++c)
            empty = sqlite3_column_type(row, c) == SQLITE_NULL;
        if (empty && columns > 1) {
            ++outcome_.unreadable;
            return;
        }
        if (!insert_) {
            QStringList marks;
            QStringList names;
            for (int c = 1; c <= columns; ++c) {
                marks << QStringLiteral("?");
                names << quoted(QString::fromUtf8(sqlite3_column_name(row, c)));
            }
            const QByteArray sql = QStringLiteral("INSERT OR IGNORE INTO %1 (%2) VALUES (%3)")
                                       .arg(table_, names.join(u','), marks.join(u','))
                                       .toUtf8();
            if (sqlite3_prepare_v2(to_, sql.constData(), -1, &insert_, nullptr) != SQLITE_OK)
                throw failures::engine(sqlite3_extended_errcode(to_),
                                       QString::fromUtf8(sqlite3_errmsg(to_)));
        }
        for (int c = 1; c <= columns; ++c)
            sqlite3_bind_value(insert_, c, sqlite3_column_value(row, c));
        const int rc = sqlite3_step(insert_);
        sqlite3_reset(insert_);
        if (rc != SQLITE_DONE)
            throw failures::engine(sqlite3_extended_errcode(to_),
                                   QString::fromUtf8(sqlite3_errmsg(to_)));
        outcome_.saved += sqlite3_changes(to_);
    }

public:
    ~TableCopy() { sqlite3_finalize(insert_); }
    TableCopy(const TableCopy&) = delete;
    TableCopy& operator=(const TableCopy&) = delete;

private:
    Database& from_;
    sqlite3* to_;
    QString table_;
    QString forward_;
    QString backward_;
    QString one_;
    sqlite3_stmt* insert_ = nullptr;
    SalvagedTable outcome_;
};

void exec(sqlite3* db, const QString& sql) {
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw failures::engine(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
}

void fill(const QString& damagedPath, const QString& newPath, SalvageOutcome& outcome) {
    Database damaged;
    damaged.openDamaged(damagedPath);
    sqlite3* fresh = nullptr;
    const int rc =
        sqlite3_open_v2(newPath.toUtf8().constData(), &fresh, SQLITE_OPEN_READWRITE, nullptr);
    const auto closeFresh = std::unique_ptr<sqlite3, int (*)(sqlite3*)>(fresh, sqlite3_close_v2);
    if (rc != SQLITE_OK)
        throw failures::fileAccess(QStringLiteral("open"), newPath);
    exec(fresh, QStringLiteral("BEGIN"));
    for (const auto& [name, sql] : tablesOf(damaged)) {
        if (isCountTable(name))
            continue;
        // A table of the file's own beyond the schema's is made as the file made it.
        if (!sql.isEmpty()) {
            try {
                exec(fresh, sql);
            } catch (const Failure&) {
                continue;
            }
        }
        // The new file's own version and settings rows give way to the file's.
        if (membersTables().contains(name, Qt::CaseInsensitive))
            exec(fresh, QStringLiteral("DELETE FROM %1").arg(quoted(name)));
        TableCopy copy(damaged, fresh, name);
        outcome.tables.append(copy.run());
    }
    exec(fresh, QStringLiteral("COMMIT"));
}

} // namespace

const SalvagedTable* SalvageOutcome::table(const QString& name) const {
    for (const SalvagedTable& t : tables) {
        if (t.name == name)
            return &t;
    }
    return nullptr;
}

bool isCountTable(const QString& name) {
    return name == tableName::DrawGraph || name == tableName::BonusGraph ||
           name == tableName::SyndicateGraph;
}

SalvageOutcome salvageDataFile(const QString& dataPath, const QDateTime& now) {
    const QDir folder = QFileInfo(dataPath).absoluteDir();
    SalvageOutcome outcome;
    outcome.damagedPath =
        folder.filePath(QStringLiteral("DRAWKEEP.DAMAGED-%1.DAT")
                            .arg(now.toString(QStringLiteral("yyyyMMdd-HHmmss"))));
    const QString newPath = dataPath + QStringLiteral(".salvage");
    QFile::remove(newPath);
    if (QFileInfo::exists(outcome.damagedPath))
        throw failures::fileExists(outcome.damagedPath);
    try {
        createDataFile(newPath);
        fill(dataPath, newPath, outcome);
        syncToDisk(newPath);
        // The damaged file keeps a name of its own before the new one takes its place: a data
        // file stands under dataPath all the while.
        if (::link(QFile::encodeName(dataPath).constData(),
                   QFile::encodeName(outcome.damagedPath).constData()) != 0)
            throw failures::fileAccess(QStringLiteral("keep"), outcome.damagedPath);
        if (std::rename(QFile::encodeName(newPath).constData(),
                        QFile::encodeName(dataPath).constData()) != 0) {
            QFile::remove(outcome.damagedPath);
            throw failures::fileAccess(QStringLiteral("rename"), newPath);
        }
    } catch (...) {
        QFile::remove(newPath);
        throw;
    }
    syncToDisk(folder.path());
    return outcome;
}
