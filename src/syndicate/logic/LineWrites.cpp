#include "syndicate/logic/LineWrites.h"

#include "store/Database.h"
#include "store/Recordset.h"
#include "store/Schema.h"
#include "syndicate/logic/ListedLine.h"

namespace {

// Name and Ball1 to Ball6, between addNew/edit and update.
void writeLine(Recordset& lines, const QString& name, const SixNumbers& balls) {
    lines.setValue(QStringLiteral("Name"), name);
    for (int i = 0; i < 6; ++i)
        lines.setValue(QStringLiteral("Ball%1").arg(i + 1), balls[i]);
}

} // namespace

void addLine(Database& db, const QString& name, const SixNumbers& balls) {
    Recordset lines = db.openRecordset(tableName::Lines);
    lines.addNew();
    writeLine(lines, name, balls);
    lines.update();
    lines.close();
}

bool modifyLine(Database& db, const QString& listedRow, const QString& name,
                const SixNumbers& balls) {
    Recordset lines = db.openRecordset(tableName::Lines);
    if (!findListedLine(lines, listedRow))
        return false;
    lines.edit();
    writeLine(lines, name, balls);
    lines.update();
    lines.close();
    return true;
}

bool deleteLine(Database& db, const QString& listedRow) {
    Recordset lines = db.openRecordset(tableName::Lines);
    if (!findListedLine(lines, listedRow))
        return false;
    lines.deleteRow();
    lines.close();
    return true;
}
