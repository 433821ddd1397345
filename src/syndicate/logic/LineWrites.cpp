/*
 * Adds, changes and deletes rows of the Lines table and records a change note after each. Changing
 * and deleting first look for the listed row and give false, with nothing written, when it is not
 * found. Both read the old name and balls before touching the row, then pass them to the members'
 * side and to the note.
 */
#include "syndicate/logic/LineWrites.h"

#include "members/logic/LineOwnership.h"
#include "store/ChangeNote.h"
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

// The line the record set stands on, as the members record names it.
LineKey currentLine(const Recordset& lines) {
    LineKey line{lines.text(QStringLiteral("Name")), {}};
    for (int i = 0; i < 6; ++i)
        line.balls[std::size_t(i)] = lines.integer(QStringLiteral("Ball%1").arg(i + 1));
    return line;
}

QJsonObject lineValues(const QString& name, const SixNumbers& balls) {
    return {{QStringLiteral("name"), name}, {QStringLiteral("numbers"), numbersValue(balls)}};
}

QJsonObject lineValues(const LineKey& line) {
    return lineValues(line.name, line.balls);
}

} // namespace

void addLine(Database& db, const QString& name, const SixNumbers& balls) {
    Recordset lines = db.openRecordset(tableName::Lines);
    lines.addNew();
    writeLine(lines, name, balls);
    lines.update();
    lines.close();
    ChangeNote note(db, changeKind::Lines, QStringLiteral("Line added"));
    note.after() = lineValues(name, balls);
    note.done();
}

bool modifyLine(Database& db, const QString& listedRow, const QString& name,
                const SixNumbers& balls) {
    Recordset lines = db.openRecordset(tableName::Lines);
    if (!findListedLine(lines, listedRow))
        return false;
    // Copied before edit(), because once update() has run the row holds the new values and the old
    // ones could no longer be read from it.
    const LineKey before = currentLine(lines);
    lines.edit();
    writeLine(lines, name, balls);
    lines.update();
    lines.close();
    // A line is known there by its name and balls, not by its row, so both the old and the new key
    // are handed over.
    lineChanged(db, before, {name, balls});
    ChangeNote note(db, changeKind::Lines, QStringLiteral("Line changed"));
    note.before() = lineValues(before);
    note.after() = lineValues(name, balls);
    note.done();
    return true;
}

bool deleteLine(Database& db, const QString& listedRow) {
    Recordset lines = db.openRecordset(tableName::Lines);
    if (!findListedLine(lines, listedRow))
        return false;
    // Must come before deleteRow(), which takes away the row these values are read from.
    const LineKey line = currentLine(lines);
    lines.deleteRow();
    lines.close();
    lineDeleted(db, line);
    ChangeNote note(db, changeKind::Lines, QStringLiteral("Line deleted"));
    // Only the state before is filled in, as a deleted line has none after; addLine() does the
    // reverse.
    note.before() = lineValues(line);
    note.done();
    return true;
}
