#pragma once

#include "common/Failure.h"

// The catalogue of failures. Every number is used by exactly one kind of failure.
// Failures of the database engine itself are numbered EngineBase + SQLite's extended code.
namespace failures {

inline constexpr int Overflow = 6;
inline constexpr int TypeMismatch = 13;
inline constexpr int Internal = 51;
inline constexpr int FileExists = 58;
inline constexpr int FileAccess = 75;
inline constexpr int NothingToUpdate = 91;
inline constexpr int InvalidNull = 94;
inline constexpr int NegativePrize = 380;
inline constexpr int NoPrinter = 482;
inline constexpr int PrintFailed = 483;
inline constexpr int UpdateWithoutEdit = 3020;
inline constexpr int NoCurrentRow = 3021;
inline constexpr int FileNotFound = 3024;
inline constexpr int ReadOnly = 3027;
inline constexpr int DataFileInUse = 3045;
inline constexpr int DataFileDamaged = 3049;
inline constexpr int ReadOnlyFolder = 3051;
inline constexpr int StaleTempFile = 3057;
inline constexpr int UnknownTable = 3078;
inline constexpr int FieldTooSmall = 3163;
inline constexpr int RowDeleted = 3167;
inline constexpr int UnknownField = 3265;
inline constexpr int NotDataFile = 3343;
inline constexpr int OtherCopyRunning = 3356;
inline constexpr int NotOpen = 3420;
inline constexpr int WorkUndone = 4100;
inline constexpr int PrizeTooLarge = 4200;
inline constexpr int DiskFull = 4400;
inline constexpr int DrawNotAfterLast = 4401;
inline constexpr int ReadOnlyDataFile = 4402;
inline constexpr int BackupFailed = 4403;
inline constexpr int BackupNotWritten = 4600;
inline constexpr int SealBroken = 4601;
inline constexpr int EngineBase = 20000;

Failure overflow();
Failure typeMismatch(const QString& text, const QString& kind);
// A stored value that cannot be read as its field's kind.
Failure typeMismatchIn(const QString& field, const QString& text, const QString& kind);
Failure internal(const QString& what);
Failure fileAccess(const QString& what, const QString& path);
Failure nothingToUpdate();
Failure invalidNull(const QString& field);
Failure negativePrize(const QString& text);
// largest: the largest prize, as the locale shows it.
Failure prizeTooLarge(const QString& text, const QString& largest);
Failure noPrinter();
Failure printFailed(const QString& printerName);
Failure updateWithoutEdit();
Failure noCurrentRow();
Failure fileNotFound(const QString& path);
Failure readOnly(const QString& name);
// The folder of the data file, or the data file itself, that the program may not write: what the
// user can do about it, in the same words at start-up and at every write.
Failure readOnlyFolder(const QString& folder);
Failure readOnlyDataFile(const QString& path);
Failure diskFull(const QString& folder);
// A backup copy into folder that could not be made, for the reason given by the failure's
// description.
Failure backupFailed(const QString& folder, const QString& reason);
// A draw whose date another program recorded, or passed, since the dates were offered.
Failure drawNotAfterLast(const QString& date, const QString& lastDate);
Failure unknownTable(const QString& name);
Failure fieldTooSmall(const QString& field, int maxLength);
Failure rowDeleted();
Failure unknownField(const QString& field, const QString& table);
Failure notOpen();
Failure fileExists(const QString& path);
Failure dataFileInUse(const QString& path);
Failure dataFileDamaged(const QString& path, const QString& detail);
Failure staleTempFile(const QString& path);
Failure notDataFile(const QString& path, const QString& detail);
Failure otherCopyRunning(const QString& path);
// The engine rolled back a handler's transaction itself (a full disk, an I/O error).
Failure workUndone();
// The copy of the data file kept before the members record is added.
Failure backupNotWritten(const QString& path);
// A sealed roster whose rows no longer give its fingerprint.
Failure sealBroken(const QString& drawDate);
Failure engine(int extendedCode, const QString& message);
// failure, where it stopped the listing of table: at its row (counted from 1) that could not be
// listed.
Failure inListRow(const Failure& failure, const QString& table, qint64 row);
// The engine's busy code (kept in the number) for a file another program holds locked past the
// wait, told in the words of the in-use failure.
Failure engineBusy(int extendedCode, const QString& path);

} // namespace failures
