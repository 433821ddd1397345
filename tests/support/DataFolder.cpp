/*
 * Runs the tests' SQL on a connection opened and closed for each call, so it shares no transaction
 * with the program's own connection and sees what that one has committed. Setup and checks go
 * through one helper that prepares, binds, steps and joins the columns; an engine error is
 * recorded as a test failure.
 */
#include "support/DataFolder.h"

#include "store/AppFiles.h"
#include "store/NewDataFile.h"

#include <QTest>
#include <sqlite3.h>

namespace {

// Runs statement and collects its rows; fails the test on an engine error.
QStringList run(const QString& path, const QString& statement, const QVariantList& values) {
    sqlite3* db = nullptr;
    QStringList rows;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        // qFail records the failure but need not leave this function, hence the return. A handle
        // from a failed open must still be closed.
        QTest::qFail(sqlite3_errmsg(db), __FILE__, __LINE__);
        sqlite3_close(db);
        return rows;
    }
    sqlite3_busy_timeout(db, 2000);
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, statement.toUtf8().constData(), -1, &s, nullptr) != SQLITE_OK) {
        QTest::qFail(sqlite3_errmsg(db), __FILE__, __LINE__);
        sqlite3_close(db);
        return rows;
    }
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& v = values.at(i);
        // Any null value, a null QString too, is stored as NULL; what is neither null nor text
        // goes in as a 64-bit integer.
        if (v.isNull())
            sqlite3_bind_null(s, i + 1);
        else if (v.metaType() == QMetaType::fromType<QString>())
            sqlite3_bind_text(s, i + 1, v.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
        else
            sqlite3_bind_int64(s, i + 1, v.toLongLong());
    }
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        QStringList columns;
        // A NULL column reads as empty text: the row 1, NULL, 'a' becomes "1||a".
        for (int c = 0; c < sqlite3_column_count(s); ++c)
            columns << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, c)));
        rows << columns.join(u'|');
    }
    if (rc != SQLITE_DONE)
        QTest::qFail(sqlite3_errmsg(db), __FILE__, __LINE__);
    sqlite3_finalize(s);
    sqlite3_close(db);
    return rows;
}

} // namespace

DataFolder::DataFolder(Content content) {
    if (content == Content::NewDataFile)
        createDataFile(dataPath());
}

QString DataFolder::dataPath() const {
    return AppFiles::inFolder(path()).DataPath;
}

void DataFolder::sql(const QString& statement, const QVariantList& values) const {
    run(dataPath(), statement, values);
}

QStringList DataFolder::query(const QString& statement, const QVariantList& values) const {
    return run(dataPath(), statement, values);
}
