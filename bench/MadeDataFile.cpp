/*
 * Builds each made file on its first request in a temporary folder shared by the whole run, and
 * answers later requests with a plain file copy.
 */
#include "MadeDataFile.h"

#include "store/Database.h"
#include "store/NewDataFile.h"
#include "store/WorkScope.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

QTemporaryDir& benchFolder() {
    static QTemporaryDir dir;
    return dir;
}

} // namespace

QString madeDataFileCopy(const QString& madeName, const QString& name,
                         const std::function<void(Database&)>& fill) {
    const QString made = benchFolder().filePath(madeName);
    // The name alone decides: a later call with the same madeName skips its own fill.
    if (!QFile::exists(made)) {
        createDataFile(made);
        Database db;
        db.open(made);
        WorkScope work(db);
        db.execute(QStringLiteral("INSERT INTO Options (Draws, \"1Nos\", \"2Nos\", \"3Nos\", "
                                  "\"4Nos\", \"5Nos\", \"6Nos\", Bonus, ToolTips) VALUES (3, 0, "
                                  "0, 100000, 1000000, 10000000, 90000000000, 100000000, -1)"));
        fill(db);
        work.commit();
    }
    const QString path = benchFolder().filePath(name);
    // QFile::copy won't overwrite, so an earlier copy must go first.
    QFile::remove(path);
    QFile::copy(made, path);
    return path;
}
