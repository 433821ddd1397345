#pragma once

#include "common/ListRows.h"
#include "members/logic/MemberEdits.h"
#include "store/Database.h"
#include "store/MembersSchema.h"
#include "support/DataFolder.h"

#include <QTest>
#include <algorithm>

// A data file with the members record, open as the program opens it, and quick ways to fill it.
struct MembersData {
    MembersData() { db.open(folder.dataPath()); }

    DataFolder folder;
    Database db;
    QDate today{1999, 6, 7};

    qint64 member(const QString& name, const QString& joined = QStringLiteral("01-01-99"),
                  const QString& shares = {}) {
        return addMember(db, {name, shares, joined, {}, {}}, today);
    }
    void line(const QString& name, const SixNumbers& balls) {
        QVariantList values{name};
        for (const qint64 ball : balls)
            values << ball;
        db.execute(QStringLiteral("INSERT INTO Lines (Name, Ball1, Ball2, Ball3, Ball4, Ball5, "
                                  "Ball6) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   values);
    }
    QStringList stored(const QString& query, const QVariantList& values = {}) const {
        return folder.query(query, values);
    }
};

// A data file as made before the members record: the Parts' tables alone.
inline void removeMembersRecord(const DataFolder& folder) {
    QStringList tables = membersTables();
    std::reverse(tables.begin(), tables.end());
    for (const QString& table : tables)
        folder.sql(QStringLiteral("DROP TABLE %1").arg(table));
}
