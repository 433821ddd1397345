#pragma once

#include <QString>
#include <functional>

class Database;

// A fresh copy, named name in the benchmarks' own folder, of a data file made once as madeName:
// a new data file with its amounts set (three numbers and up), then filled by fill in one
// transaction. Each case starts from its copy, so no case sees another's writes.
QString madeDataFileCopy(const QString& madeName, const QString& name,
                         const std::function<void(Database&)>& fill);
