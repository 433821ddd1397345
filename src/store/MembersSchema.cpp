/*
 * Holds the SQL that adds the members record to a data file and the test of how much of it a file
 * already has. The statements are to be run one by one in list order, since each index and each
 * INSERT names a table created earlier in the list. The table names are listed apart from the
 * CREATE TABLE statements and the test counts against that list, so a table added to one must be
 * added to the other.
 */
#include "store/MembersSchema.h"

#include "store/Database.h"

#include <sqlite3.h>

// A table left out here goes uncounted, so a file lacking it would still pass as whole; a name
// here with no CREATE TABLE would make a new file partial.
QStringList membersTables() {
    return {QStringLiteral("SchemaVersion"), QStringLiteral("Members"),
            QStringLiteral("MemberLines"),   QStringLiteral("RosterRows"),
            QStringLiteral("Seals"),         QStringLiteral("Amendments"),
            QStringLiteral("Payments"),      QStringLiteral("MembersSettings"),
            QStringLiteral("ChangeHistory")};
}

// LeftOn may be null, as SQLite lets a CHECK that yields null pass, and ISO dates compare as text
// in date order: '2024-03-01' >= '2024-02-28' holds. MembersByName folds ASCII letters only, so
// Ann and ANN clash but é and É do not. The opening stake of 10000 is 1.0000 in ten-thousandths.
// No statement says IF NOT EXISTS, so a second run on the same file fails at the first one.
QStringList membersSchemaStatements() {
    // Dates are ISO text, times ISO text to the second, money ten-thousandths, ticks 1 or 0.
    // A line is named by its name and its six numbers, as the Lines table finds it.
    return {
        QStringLiteral("CREATE TABLE SchemaVersion (Id INTEGER PRIMARY KEY CHECK (Id = 1), "
                       "Version INTEGER NOT NULL)"),
        QStringLiteral("CREATE TABLE Members (MemberId INTEGER PRIMARY KEY, "
                       "Name TEXT NOT NULL CHECK (length(Name) BETWEEN 1 AND 30), "
                       "Shares INTEGER NOT NULL CHECK (Shares BETWEEN 1 AND 99), "
                       "JoinedOn TEXT NOT NULL, LeftOn TEXT CHECK (LeftOn >= JoinedOn), "
                       "Note TEXT NOT NULL DEFAULT '')"),
        QStringLiteral("CREATE UNIQUE INDEX MembersByName ON Members (Name COLLATE NOCASE)"),
        QStringLiteral("CREATE TABLE MemberLines (MemberLineId INTEGER PRIMARY KEY, "
                       "MemberId INTEGER NOT NULL REFERENCES Members (MemberId), "
                       "Name TEXT NOT NULL, Ball1 INTEGER NOT NULL, Ball2 INTEGER NOT NULL, "
                       "Ball3 INTEGER NOT NULL, Ball4 INTEGER NOT NULL, Ball5 INTEGER NOT NULL, "
                       "Ball6 INTEGER NOT NULL)"),
        QStringLiteral("CREATE UNIQUE INDEX MemberLinesByLine ON MemberLines "
                       "(Name, Ball1, Ball2, Ball3, Ball4, Ball5, Ball6)"),
        QStringLiteral("CREATE INDEX MemberLinesByMember ON MemberLines (MemberId)"),
        QStringLiteral("CREATE TABLE RosterRows (RosterRowId INTEGER PRIMARY KEY, "
                       "DrawDate TEXT NOT NULL, "
                       "MemberId INTEGER NOT NULL REFERENCES Members (MemberId), "
                       "MemberName TEXT NOT NULL, IsIn INTEGER NOT NULL DEFAULT 0, "
                       "Paid INTEGER NOT NULL DEFAULT 0, "
                       "CoveredBy INTEGER REFERENCES Members (MemberId), "
                       "LinesPlayed TEXT NOT NULL DEFAULT '', "
                       "LineCount INTEGER NOT NULL DEFAULT 0)"),
        QStringLiteral("CREATE UNIQUE INDEX RosterRowsByDraw ON RosterRows (DrawDate, MemberId)"),
        QStringLiteral("CREATE INDEX RosterRowsByMember ON RosterRows (MemberId)"),
        QStringLiteral("CREATE INDEX RosterRowsByCover ON RosterRows (CoveredBy)"),
        QStringLiteral("CREATE TABLE Seals (SealId INTEGER PRIMARY KEY, "
                       "DrawDate TEXT NOT NULL UNIQUE, SealedAt TEXT NOT NULL, "
                       "Reason TEXT NOT NULL DEFAULT '', StakePerLine INTEGER NOT NULL, "
                       "Previous TEXT NOT NULL, Fingerprint TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE Amendments (AmendmentId INTEGER PRIMARY KEY, "
                       "DrawDate TEXT NOT NULL REFERENCES Seals (DrawDate), "
                       "AmendedAt TEXT NOT NULL, Reason TEXT NOT NULL CHECK (Reason <> ''), "
                       "RowsBefore TEXT NOT NULL, RowsAfter TEXT NOT NULL)"),
        QStringLiteral("CREATE INDEX AmendmentsByDraw ON Amendments (DrawDate)"),
        QStringLiteral("CREATE TABLE Payments (PaymentId INTEGER PRIMARY KEY, "
                       "MemberId INTEGER NOT NULL REFERENCES Members (MemberId), "
                       "PaidOn TEXT NOT NULL, Amount INTEGER NOT NULL CHECK (Amount > 0), "
                       "Note TEXT NOT NULL DEFAULT '')"),
        QStringLiteral("CREATE INDEX PaymentsByMember ON Payments (MemberId)"),
        QStringLiteral("CREATE TABLE MembersSettings (Id INTEGER PRIMARY KEY CHECK (Id = 1), "
                       "StakePerLine INTEGER NOT NULL CHECK (StakePerLine >= 0))"),
        // One entry per writing command, each hashing its content with the hash before it.
        QStringLiteral("CREATE TABLE ChangeHistory (EntryId INTEGER PRIMARY KEY, "
                       "ChangedAt TEXT NOT NULL, Kind TEXT NOT NULL, Command TEXT NOT NULL, "
                       "Before TEXT NOT NULL, After TEXT NOT NULL, Previous TEXT NOT NULL, "
                       "Hash TEXT NOT NULL)"),
        QStringLiteral("CREATE INDEX ChangeHistoryByKind ON ChangeHistory (Kind, EntryId)"),
        QStringLiteral("INSERT INTO SchemaVersion (Id, Version) VALUES (1, %1)")
            .arg(MembersRecordVersion),
        QStringLiteral("INSERT INTO MembersSettings (Id, StakePerLine) VALUES (1, 10000)"),
    };
}

// Judges by the number of the nine names found: 0 is None, 9 is Whole, 1 to 8 is Partial. Only
// names are compared, so a missing index, column or version row does not show.
MembersRecord membersRecordIn(Database& db) {
    sqlite3_stmt* s =
        db.statement(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    const QStringList wanted = membersTables();
    int found = 0;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        const QString name =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        // SQLite takes table names as equal whatever their case, so members is Members. For the
        // same reason no name can be found twice and the count cannot pass nine.
        if (wanted.contains(name, Qt::CaseInsensitive))
            ++found;
    }
    // The loop ends on an error as well as at the last row, so finish is given the code it ended
    // on.
    db.finish(s, rc);
    if (found == 0)
        return MembersRecord::None;
    return found == wanted.size() ? MembersRecord::Whole : MembersRecord::Partial;
}
