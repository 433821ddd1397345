#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariantList>

class Database;
struct sqlite3_stmt;

// A statement of the members record with its values bound, stepped row by row.
class Query {
public:
    Query(Database& db, const QString& sql, const QVariantList& values = {});
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // Moves to the next row; false after the last one.
    bool next();
    bool isNull(int column) const;
    qint64 integer(int column) const;
    QString text(int column) const;
    // The column's text as stored, in UTF-8; good until the next move.
    QByteArrayView utf8(int column) const;
    QDate date(int column) const;
    QDateTime time(int column) const;

private:
    Database& db_;
    sqlite3_stmt* statement_;
};

// The first column of the first row, 0 when there is none.
qint64 firstInteger(Database& db, const QString& sql, const QVariantList& values = {});

// Times to the second as the members record keeps them.
QString storedTime(const QDateTime& time);
