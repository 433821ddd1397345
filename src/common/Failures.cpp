/*
 * Turns the details of a failure into a numbered Failure with a finished English message and
 * returns it, so the throw is left to the caller. Two private helpers hold wording that is shared
 * between failures. Arguments go into the messages as they come, so callers must pass them already
 * formatted and fitting the sentence around them.
 */
#include "common/Failures.h"

namespace failures {

namespace {

// Shared by dataFileInUse and engineBusy: the user reads the same sentence, while the numbers
// differ.
QString inUseText(const QString& path) {
    return QStringLiteral("Could not use '%1': the file is in use by another program.").arg(path);
}

// Whole sentences, which readOnlyFolder and readOnlyDataFile set after the one that names the
// folder or file.
QString readOnlyAdvice() {
    return QStringLiteral("Drawkeep will show its records but cannot save. Copy the file to a "
                          "folder you can write to, or change its permissions.");
}

} // namespace

Failure overflow() {
    return {Overflow, QStringLiteral("Overflow: the number is too large to be held.")};
}

// kind completes "is not ..." and a full stop follows it, so it brings its own article and no
// stop: "abc" with "a number" gives: Type mismatch: "abc" is not a number.
Failure typeMismatch(const QString& text, const QString& kind) {
    return {TypeMismatch, QStringLiteral("Type mismatch: \"%1\" is not %2.").arg(text, kind)};
}

// Has the same number as typeMismatch, so only the message, which names the field, tells the two
// apart.
Failure typeMismatchIn(const QString& field, const QString& text, const QString& kind) {
    return {TypeMismatch,
            QStringLiteral("Type mismatch: the field %1 holds \"%2\", which is not %3.")
                .arg(field, text, kind)};
}

// what closes the message and no full stop is added after it.
Failure internal(const QString& what) {
    return {Internal, QStringLiteral("Internal error: %1").arg(what)};
}

// what is a bare verb that completes "could not ...": "read" gives: could not read 'path'.
Failure fileAccess(const QString& what, const QString& path) {
    return {FileAccess,
            QStringLiteral("Path/File access error: could not %1 '%2'.").arg(what, path)};
}

Failure nothingToUpdate() {
    return {NothingToUpdate,
            QStringLiteral("No winnings row is open for correction, so nothing was written: the "
                           "row is no longer in the table, or none was chosen. Press Cancel and "
                           "double-click the row again.")};
}

Failure invalidNull(const QString& field) {
    return {InvalidNull, QStringLiteral("Invalid use of Null: the field %1 is empty.").arg(field)};
}

Failure negativePrize(const QString& text) {
    return {NegativePrize,
            QStringLiteral("Invalid amount: \"%1\" is below zero, and a prize is never negative. "
                           "Enter the amount won, or 0.")
                .arg(text)};
}

Failure prizeTooLarge(const QString& text, const QString& largest) {
    return {PrizeTooLarge,
            QStringLiteral("Invalid amount: \"%1\" is more than %2, the largest amount a prize "
                           "can be. Enter a smaller amount.")
                .arg(text, largest)};
}

// Keeps the number of the original failure, so code that tests it still sees the cause, and
// appends a sentence to the description, which should therefore end in a full stop. An empty field
// Prize at row 12 of draws reads: Invalid use of Null: the field Prize is empty. The list of draws
// stops before its row 12.
Failure inListRow(const Failure& failure, const QString& table, qint64 row) {
    return {failure.number(), QStringLiteral("%1 The list of %2 stops before its row %3.")
                                  .arg(failure.description(), table)
                                  .arg(row)};
}

Failure noPrinter() {
    return {NoPrinter, QStringLiteral("Printer error: no default printer is set up.")};
}

Failure printFailed(const QString& printerName) {
    return {PrintFailed,
            QStringLiteral("Printer error: the printer '%1' did not take the document.")
                .arg(printerName)};
}

Failure updateWithoutEdit() {
    return {UpdateWithoutEdit, QStringLiteral("Update without AddNew or Edit.")};
}

Failure noCurrentRow() {
    return {NoCurrentRow, QStringLiteral("No current record.")};
}

Failure fileNotFound(const QString& path) {
    return {FileNotFound, QStringLiteral("Could not find file '%1'.").arg(path)};
}

// Carries no advice, and has its own number apart from readOnlyFolder and readOnlyDataFile.
Failure readOnly(const QString& name) {
    return {ReadOnly, QStringLiteral("Cannot update: '%1' is read-only.").arg(name)};
}

Failure readOnlyFolder(const QString& folder) {
    return {ReadOnlyFolder,
            QStringLiteral("The folder '%1' is read-only. %2").arg(folder, readOnlyAdvice())};
}

Failure readOnlyDataFile(const QString& path) {
    return {ReadOnlyDataFile, QStringLiteral("'%1' is read-only. %2").arg(path, readOnlyAdvice())};
}

Failure diskFull(const QString& folder) {
    return {DiskFull,
            QStringLiteral("The disk that holds '%1' is full. Drawkeep will show its records but "
                           "cannot save until there is room. Free some space on that disk.")
                .arg(folder)};
}

// reason stands in mid-message with another sentence after it, so it must be a whole sentence with
// its full stop.
Failure backupFailed(const QString& folder, const QString& reason) {
    return {BackupFailed,
            QStringLiteral("No backup copy could be made in '%1': %2 The data file is as it was, "
                           "and Drawkeep goes on without the copy.")
                .arg(folder, reason)};
}

// Both dates are put in as text, so the caller chooses their form.
Failure drawNotAfterLast(const QString& date, const QString& lastDate) {
    return {DrawNotAfterLast,
            QStringLiteral("The draw of %1 was not saved: the last recorded draw is now that of "
                           "%2, perhaps saved by another program. Press Cancel and add the draw "
                           "again.")
                .arg(date, lastDate)};
}

Failure unknownTable(const QString& name) {
    return {UnknownTable,
            QStringLiteral("The data file has no table or view named '%1'.").arg(name)};
}

Failure fieldTooSmall(const QString& field, int maxLength) {
    return {FieldTooSmall,
            QStringLiteral("The field %1 is too small: it holds at most %2 characters.")
                .arg(field)
                .arg(maxLength)};
}

Failure rowDeleted() {
    return {RowDeleted, QStringLiteral("Record is deleted.")};
}

// The message names the table first, so the arguments go in the reverse of the parameter order.
Failure unknownField(const QString& field, const QString& table) {
    return {
        UnknownField,
        QStringLiteral("Item not found in this collection: %1 has no field %2.").arg(table, field)};
}

Failure notOpen() {
    return {NotOpen,
            QStringLiteral("There is no data file open: nothing can be shown or saved. Choose "
                           "Restore... on the Database menu to bring back a backup copy, or start "
                           "Drawkeep again once the data file is back in its place.")};
}

Failure fileExists(const QString& path) {
    return {FileExists, QStringLiteral("File already exists: '%1'.").arg(path)};
}

Failure dataFileInUse(const QString& path) {
    return {DataFileInUse, inUseText(path)};
}

// detail closes the message, so its own punctuation ends the sentence; notDataFile works likewise.
Failure dataFileDamaged(const QString& path, const QString& detail) {
    return {DataFileDamaged,
            QStringLiteral("The data file '%1' is damaged and could not be repaired: %2")
                .arg(path, detail)};
}

Failure staleTempFile(const QString& path) {
    return {StaleTempFile,
            QStringLiteral("'%1' is left from an earlier repair and may hold the only copy of the "
                           "data. Move it out of the data file's folder, then repair again.")
                .arg(path)};
}

Failure notDataFile(const QString& path, const QString& detail) {
    return {NotDataFile, QStringLiteral("'%1' is not a Drawkeep data file: %2").arg(path, detail)};
}

// Has a number apart from backupFailed, and names the file to be written where that one names the
// folder.
Failure backupNotWritten(const QString& path) {
    return {BackupNotWritten,
            QStringLiteral("The backup copy '%1' could not be written, so the data file was left "
                           "as it was.")
                .arg(path)};
}

Failure sealBroken(const QString& drawDate) {
    return {SealBroken,
            QStringLiteral("The roster of %1 no longer matches its seal: it was changed outside "
                           "Drawkeep.")
                .arg(drawDate)};
}

// Told apart by number from dataFileInUse, whose text speaks of another program, not another copy
// of this one.
Failure otherCopyRunning(const QString& path) {
    return {OtherCopyRunning,
            QStringLiteral("The data file '%1' is in use by another copy of Drawkeep. Go on in "
                           "that copy, or close it and start Drawkeep again.")
                .arg(path)};
}

Failure workUndone() {
    return {WorkUndone, QStringLiteral("The database engine undid the work of this command after a "
                                       "failure; none of it was stored.")};
}

// Adding the base keeps the engine's code recoverable from the number: SQLite's 13 for a full disk
// becomes 20013, which is not DiskFull, and subtracting EngineBase gives 13 back.
Failure engine(int extendedCode, const QString& message) {
    return {EngineBase + extendedCode, QStringLiteral("Database engine: %1").arg(message)};
}

// Numbered as engine() does it, so SQLite's busy code 5 gives 20005 and not DataFileInUse: a test
// for that number alone misses this failure.
Failure engineBusy(int extendedCode, const QString& path) {
    return {EngineBase + extendedCode, inUseText(path)};
}

} // namespace failures
