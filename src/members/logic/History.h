#pragma once

#include "store/ChangeHistory.h"

#include <QString>
#include <vector>

class Database;

// The entries of the change history, newest first: of one kind (every kind when empty) and, when
// text is given, those whose command or values hold it, case aside.
std::vector<HistoryEntry> readHistory(Database& db, const QString& kind = {},
                                      const QString& text = {});

// What the History page says of the history's start: since the members record was added to the
// file, since the file was made, or that nothing has been written since.
QString historySinceText(Database& db);

// The history's verdict for Verify: "Every entry of the change history is as it was written." or
// the first entry that no longer matches, and the entries after it with it.
QString historyVerifyText(const std::optional<HistoryEntry>& broken);

// An entry's time as the page and the export show it, "21-12-26 10:02:05".
QString historyTimeText(const QDateTime& time);
