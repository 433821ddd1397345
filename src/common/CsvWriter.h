#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

// Rows as comma-separated values (RFC 4180): a field holding a comma, a double quote or a line
// break is put in double quotes, with each double quote in it doubled; each record ends with
// CR LF. UTF-8, so the file reads back as it was written.
QString csvRecord(const QStringList& fields);
QByteArray csvText(const QList<QStringList>& rows);
