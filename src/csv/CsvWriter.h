#pragma once

#include <QByteArray>
#include <QStringList>

// One CSV record through libcsv, each field quoted (inner quotes doubled), CR LF at its end.
QByteArray csvRecord(const QStringList& fields);
