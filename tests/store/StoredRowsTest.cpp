#include "store/StoredRows.h"

#include "common/Failures.h"
#include "store/Database.h"
#include "store/FieldUpdater.h"
#include "store/Recordset.h"
#include "support/DataFolder.h"
#include "support/FailureNumber.h"
#include "support/TestRegistry.h"

#include <QTest>

// A table read once and gone over many times reads as a record set reads it; one field of its
// rows is written by key as a record set's edit writes it.
class StoredRowsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each stored value gives what the record set gives for it, or fails with the same failure.
    void readsAsARecordSetReads_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("a whole number") << "Ball1" << QVariant(qint64(17));
        QTest::newRow("a real where a number belongs") << "Ball1" << QVariant(12.5);
        QTest::newRow("a number as text") << "Ball1" << QVariant(QStringLiteral("12"));
        QTest::newRow("a text that is no number") << "Ball1" << QVariant(QStringLiteral("abc"));
        QTest::newRow("an empty number") << "Ball1" << QVariant();
        QTest::newRow("a name") << "Name" << QVariant(QString::fromUtf8("Fête"));
        QTest::newRow("a number where a name belongs") << "Name" << QVariant(qint64(42));
        QTest::newRow("an empty name") << "Name" << QVariant();
    }
    void readsAsARecordSetReads() {
        QFETCH(QString, field);
        QFETCH(QVariant, stored);
        DataFolder folder;
        folder.sql(QStringLiteral("INSERT INTO Lines (Name, Ball1) VALUES ('x', 1)"));
        folder.sql(QStringLiteral("UPDATE Lines SET %1 = ?").arg(field), {stored});
        Database db;
        db.open(folder.dataPath());
        Recordset records = db.openRecordset(QStringLiteral("Lines"));
        const StoredRows rows(db, QStringLiteral("Lines"), {field});
        QCOMPARE(rows.size(), 1);

        qint64 fromRecords = 0;
        const int recordsFailure = failureNumber([&] { fromRecords = records.integer(field); });
        qint64 fromRows = 0;
        QCOMPARE(failureNumber([&] { fromRows = rows.integer(0, 0); }), recordsFailure);
        QCOMPARE(fromRows, fromRecords);

        QString textFromRecords;
        const int textFailure = failureNumber([&] { textFromRecords = records.text(field); });
        QString textFromRows;
        QCOMPARE(failureNumber([&] { textFromRows = rows.text(0, 0); }), textFailure);
        QCOMPARE(textFromRows, textFromRecords);
    }

    // Rows come in the order of their keys, not of their values or of their writing.
    void rowsComeInTableOrder() {
        DataFolder folder;
        for (int ball : {9, 1, 5})
            folder.sql(QStringLiteral("INSERT INTO Lines (Name, Ball1) VALUES ('x', ?)"), {ball});
        folder.sql(QStringLiteral("UPDATE Lines SET OrderKey = 10 WHERE Ball1 = 9"));
        Database db;
        db.open(folder.dataPath());
        const StoredRows rows(db, QStringLiteral("Lines"),
                              {QStringLiteral("Name"), QStringLiteral("Ball1")});
        QList<qint64> seen;
        for (qsizetype r = 0; r < rows.size(); ++r)
            seen << rows.key(r) << rows.integer(r, 1);
        QCOMPARE(seen, (QList<qint64>{2, 1, 3, 5, 10, 9}));
    }

    // The value is converted to the field's kind and given back as stored; a row no longer
    // there is the row-deleted failure, and nothing else changes.
    void updatesOneFieldByKey() {
        DataFolder folder;
        folder.sql(QStringLiteral("UPDATE DrawGraph SET Occurences = Number"));
        Database db;
        db.open(folder.dataPath());
        FieldUpdater counts(db, QStringLiteral("DrawGraph"), QStringLiteral("Occurences"));
        QCOMPARE(counts.set(3, 7.6), QVariant(qlonglong(8)));
        QCOMPARE(counts.set(4, QStringLiteral("12")), QVariant(qlonglong(12)));
        QCOMPARE(failureNumber([&] { counts.set(5, QStringLiteral("many")); }),
                 failures::TypeMismatch);
        folder.sql(QStringLiteral("DELETE FROM DrawGraph WHERE OrderKey = 6"));
        QCOMPARE(failureNumber([&] { counts.set(6, 1); }), failures::RowDeleted);
        QCOMPARE(folder.query(QStringLiteral("SELECT Occurences FROM DrawGraph WHERE OrderKey "
                                             "BETWEEN 2 AND 7 ORDER BY OrderKey")),
                 (QStringList{"2", "8", "12", "5", "7"}));
    }
};

DRAWKEEP_TEST(StoredRowsTest)
#include "StoredRowsTest.moc"
