/*
 * Spoils the bytes of a filled data file, salvages it and compares its rows at three stages. The
 * main test reads the intact rows first, then what the spoilt file still gives, then what the
 * salvage kept, and the order matters because the damage and the salvage each replace the file
 * under the same path. The first two readings bound the third: no readable row may be missing, and
 * no row may appear that neither reading held. Both readers build their rows with one helper, so
 * rows compare as plain strings.
 */
#include "store/Salvage.h"

#include "common/Failures.h"
#include "support/DataFileFaults.h"
#include "support/DataFolder.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <sqlite3.h>

namespace {

// The names serve as table names in the SQL and as keys of the hashes that hold each table's rows.
const QStringList copiedTables = {QStringLiteral("Draws"), QStringLiteral("Lines"),
                                  QStringLiteral("Winnings"), QStringLiteral("Options")};
// Fixed, because the name of the kept damaged file is made from it: 02:30:15 on 21 December 2026
// gives 20261221-023015.
const QDateTime moment(QDate(2026, 12, 21), QTime(2, 30, 15));

// Writes each column as its text, a colon and SQLite's type code, so a null, NULL:5, differs from
// the text NULL, which gives NULL:3.
QString columnsOf(sqlite3_stmt* s) {
    QStringList columns;
    for (int c = 0; c < sqlite3_column_count(s); ++c) {
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
        columns << (value ? QString::fromUtf8(value) : QStringLiteral("NULL")) + u':' +
                       QString::number(sqlite3_column_type(s, c));
    }
    return columns.join(u'|');
}

// What reading the table one row at a time, by every key it has held, still gets from the file:
// its schema taken as it stands, so a file cut short is read as far as it goes.
QStringList readableRows(const QString& path, const QString& table, qint64 lastKey) {
    // A failure to open or prepare gives an empty list, which the caller takes as nothing
    // readable. The handle is closed on either path, after the statement is finalized, since
    // SQLite will not close a connection that still has one.
    sqlite3* db = nullptr;
    QStringList rows;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK &&
        sqlite3_exec(db, "PRAGMA writable_schema = ON", nullptr, nullptr, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        const QByteArray sql =
            QStringLiteral("SELECT * FROM \"%1\" WHERE OrderKey = ?").arg(table).toUtf8();
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr) == SQLITE_OK) {
            // One lookup for each key keeps a bad page from ending the reading: a key that leads
            // to it gives no row and the loop goes on, where a single scan would stop at the first
            // error. Deleted keys give no row either.
            for (qint64 key = 1; key <= lastKey; ++key) {
                sqlite3_bind_int64(s, 1, key);
                if (sqlite3_step(s) == SQLITE_ROW)
                    rows << columnsOf(s);
                // Needed after a failed step as well as a good one, since SQLite refuses a new
                // binding on a statement that has not been reset.
                sqlite3_reset(s);
            }
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return rows;
}

// Every row of the table, in table order.
QStringList allRowsOf(const QString& path, const QString& table) {
    // The loop ends at the first step without a row, be it the end of the table or an error. It is
    // therefore used only on the file before the damage and after the integrity check has passed.
    sqlite3* db = nullptr;
    QStringList rows;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        const QByteArray sql =
            QStringLiteral("SELECT * FROM \"%1\" ORDER BY OrderKey").arg(table).toUtf8();
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &s, nullptr) == SQLITE_OK) {
            while (sqlite3_step(s) == SQLITE_ROW)
                rows << columnsOf(s);
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return rows;
}

} // namespace

// The salvage of a damaged data file keeps every row that reading the table row by row can still
// get, in table order and as stored, and nothing else; the damaged file is kept beside it.
class SalvageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The page and root kinds use the table and ignore the cut, while a cut uses only the
    // fraction. The test treats a kind it does not know as a cut, so a new kind needs a branch of
    // its own there.
    void everyReadableRowIsKept_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("table");
        QTest::addColumn<double>("cutAt");
        for (const QString& table : copiedTables)
            QTest::newRow(qPrintable(QStringLiteral("a page of %1").arg(table)))
                << "page" << table << 0.0;
        QTest::newRow("two pages of Lines, apart") << "pages"
                                                   << "Lines" << 0.0;
        QTest::newRow("two pages of Winnings, apart") << "pages"
                                                      << "Winnings" << 0.0;
        QTest::newRow("root page of Winnings") << "root"
                                               << "Winnings" << 0.0;
        QTest::newRow("root page of Lines") << "root"
                                            << "Lines" << 0.0;
        for (double cut : {0.5, 0.55, 0.8, 0.97})
            QTest::newRow(qPrintable(QStringLiteral("cut short at %1").arg(cut)))
                << "cut" << QString() << cut;
    }
    void everyReadableRowIsKept() {
        QFETCH(QString, damage);
        QFETCH(QString, table);
        QFETCH(double, cutAt);
        DataFolder folder;
        faults::fillWithRows(folder, 2000);
        const QString path = folder.dataPath();
        QHash<QString, qint64> lastKeys;
        QHash<QString, QStringList> intact;
        for (const QString& t : copiedTables) {
            // Taken while the file is intact, since the highest key may be unreadable later; it is
            // where the row by row reading stops.
            lastKeys[t] = folder.query(QStringLiteral("SELECT max(OrderKey) FROM \"%1\"").arg(t))
                              .value(0)
                              .toLongLong();
            intact[t] = allRowsOf(path, t);
        }
        const int pageSize = folder.query(QStringLiteral("PRAGMA page_size")).value(0).toInt();
        QByteArray bytes = faults::bytesOf(path);
        if (damage == u"page" || damage == u"pages") {
            const QStringList pages = folder.query(
                QStringLiteral("SELECT pageno FROM dbstat WHERE name = ? AND pagetype = 'leaf' "
                               "ORDER BY pageno"),
                {table});
            QVERIFY(!pages.isEmpty());
            QList<int> spoilt{pages.at(pages.size() / 2).toInt()};
            if (damage == u"pages") {
                // With three leaves or more, at least one untouched leaf lies between the two
                // spoilt ones in page order.
                QVERIFY(pages.size() >= 3);
                spoilt = {pages.first().toInt(), pages.last().toInt()};
            }
            // Page numbers start at 1. With pages of 4096 bytes, page 3 starts at byte 8192 and
            // the 200 bytes are overwritten from 9557, so the page keeps its header but loses part
            // of its content.
            for (int page : spoilt)
                bytes.replace((page - 1) * pageSize + pageSize / 3, 200, QByteArray(200, '\xAB'));
        } else if (damage == u"root") {
            const int root = folder
                                 .query(QStringLiteral("SELECT rootpage FROM sqlite_master "
                                                       "WHERE name = ?"),
                                        {table})
                                 .value(0)
                                 .toInt();
            // The whole page goes, header included, so no key of this table can be looked up from
            // its root any more.
            bytes.replace((root - 1) * pageSize, pageSize, QByteArray(pageSize, '\xAB'));
        } else {
            // The extra 123 bytes make the file end inside a page when the fraction falls on a
            // page boundary: 409600 bytes cut at 0.5 leave 204923, which is 50 pages of 4096 bytes
            // and a piece of the next.
            bytes.truncate(qsizetype(bytes.size() * cutAt) + 123);
        }
        faults::writeBytes(path, bytes);
        QHash<QString, QStringList> readable;
        qsizetype readTotal = 0;
        for (const QString& t : copiedTables)
            readable[t] = readableRows(path, t, lastKeys[t]);

        SalvageOutcome outcome;
        try {
            outcome = salvageDataFile(path, moment);
        } catch (const Failure& failure) {
            QFAIL(qPrintable(failure.description()));
        }
        QCOMPARE(outcome.damagedPath,
                 folder.path() + QStringLiteral("/DRAWKEEP.DAMAGED-20261221-023015.DAT"));
        QCOMPARE(faults::bytesOf(outcome.damagedPath), bytes);
        QCOMPARE(faults::integrityOf(path), QStringLiteral("ok"));
        QVERIFY(!QFileInfo::exists(path + QStringLiteral(".salvage")));
        for (const QString& t : copiedTables) {
            // The salvage may keep more than the lookups found, such as rows in leaves below a
            // lost root, so kept rows are also checked against the intact ones. The readable rows
            // count too, because a row read from spoilt bytes can differ from what was first
            // stored.
            const QStringList kept = allRowsOf(path, t);
            for (const QString& row : readable[t])
                QVERIFY2(kept.contains(row), qPrintable(t + u' ' + row));
            // Nothing guessed: each row kept is one that was read from the file as it was.
            for (const QString& row : kept)
                QVERIFY2(intact[t].contains(row) || readable[t].contains(row),
                         qPrintable(t + u' ' + row));
            // In table order.
            QStringList ordered = kept;
            // Sorts by the number before the first colon, the first column's value. Compared as
            // text, 10 would come before 9.
            std::sort(ordered.begin(), ordered.end(), [](const QString& a, const QString& b) {
                return a.section(u':', 0, 0).toLongLong() < b.section(u':', 0, 0).toLongLong();
            });
            QCOMPARE(kept, ordered);
            const SalvagedTable* told = outcome.table(t);
            readTotal += readable[t].size();
            QVERIFY(told);
            QCOMPARE(told->saved, qint64(kept.size()));
        }
        // The file still held rows to save: the test is of something.
        QVERIFY(readTotal > 0);
        // The count tables are the new file's, for the caller to recount.
        QCOMPARE(folder.query(QStringLiteral("SELECT count(*) FROM DrawGraph")),
                 QStringList{QStringLiteral("49")});
    }

    // A table of the file's own beyond the schema's is carried over with its rows.
    void anotherTableOfTheFileIsCarried() {
        DataFolder folder;
        faults::fillWithRows(folder, 50);
        // The key is not called OrderKey, so this table cannot be carried by code that counts on
        // that name. The file is not damaged here.
        folder.sql(QStringLiteral("CREATE TABLE Helpers (MemberKey INTEGER PRIMARY KEY, Name TEXT "
                                  "NOT NULL)"));
        folder.sql(QStringLiteral("INSERT INTO Helpers (Name) VALUES ('Ann'), ('Bob')"));
        salvageDataFile(folder.dataPath(), moment);
        QCOMPARE(folder.query(QStringLiteral("SELECT MemberKey, Name FROM Helpers")),
                 (QStringList{"1|Ann", "2|Bob"}));
    }
};

DRAWKEEP_TEST(SalvageTest)
#include "SalvageTest.moc"
