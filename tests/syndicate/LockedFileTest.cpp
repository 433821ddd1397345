/*
 * Adds a line while a second connection keeps the data file locked, then adds it again once the
 * lock is gone. The first press must report the refusal and change nothing; the second must
 * succeed without anything being typed anew. The lock lasts exactly as long as the inner block in
 * which the other program lives.
 */
#include "support/DataFileFaults.h"
#include "support/SyndicateFixture.h"
#include "support/TestRegistry.h"

#include <QTest>

// Lets the enum be used as a column type of the test data, whose values are passed by meta type.
Q_DECLARE_METATYPE(faults::OtherProgram::Activity)

// A line typed while another program holds the data file: the refusal is reported and the line
// typed and the list stay, so that the same press works once the file is free.
class LockedFileTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { checkNothingLeftBehind(); }

    void aLineRefusedByTheLockIsKept_data() {
        QTest::addColumn<faults::OtherProgram::Activity>("activity");
        QTest::addColumn<bool>("exclusive");
        QTest::newRow("reading") << faults::OtherProgram::Activity::Reading << false;
        QTest::newRow("writing") << faults::OtherProgram::Activity::Writing << false;
        // Idle by itself is not the case meant here: the test adds BEGIN EXCLUSIVE, which takes
        // the lock at once.
        QTest::newRow("holding it alone") << faults::OtherProgram::Activity::Idle << true;
    }
    void aLineRefusedByTheLockIsKept() {
        QFETCH(faults::OtherProgram::Activity, activity);
        QFETCH(bool, exclusive);
        SyndicateFixture tab;
        tab.storeLine({1, 2, 3, 4, 5, 6}, QStringLiteral("Family"));
        QVERIFY(tab.open());
        const QStringList listedBefore = tab.listed();
        tab.click({40, 3, 17, 49, 1, 22});
        tab.type(QStringLiteral("Kin"));
        {
            // Destroyed at the closing brace, before stored() reads the table and before the
            // second press.
            const faults::OtherProgram other(tab.folder.dataPath(), activity);
            // Without a lock really held, the press would simply succeed and the test would say
            // nothing about refusals.
            QVERIFY(other.held());
            if (exclusive)
                QCOMPARE(other.run("BEGIN EXCLUSIVE"), 0);
            tab.run.scripted.dialogs.expectOk();
            tab.press("cmdAddLine");
        }
        QCOMPARE(tab.run.scripted.dialogs.boxes.size(), 1);
        QVERIFY(tab.run.scripted.dialogs.boxes.at(0).isError);
        QVERIFY2(tab.run.scripted.dialogs.boxes.at(0).text.contains(
                     QStringLiteral("in use by another program")),
                 qPrintable(tab.run.scripted.dialogs.boxes.at(0).text));
        QCOMPARE(tab.stored(), QStringList{QStringLiteral("Family|1|2|3|4|5|6")});
        QCOMPARE(tab.name()->text(), QStringLiteral("Kin"));
        QCOMPARE(tab.chosen(), (QList<int>{1, 3, 17, 22, 40, 49}));
        QCOMPARE(tab.page()->ChosenCount, qint16(6));
        QCOMPARE(tab.listed(), listedBefore);
        QVERIFY(tab.isAdding());
        QVERIFY(!tab.run.scripted.pointer.isBusy);

        // Nothing is clicked or typed in between, so this press works only with what the refusal
        // left in place.
        tab.run.scripted.dialogs.expectOk();
        tab.press("cmdAddLine");
        QCOMPARE(tab.run.scripted.dialogs.texts().last(), QStringLiteral("Line Saved..."));
        QCOMPARE(tab.stored(), (QStringList{QStringLiteral("Family|1|2|3|4|5|6"),
                                            QStringLiteral("Kin|1|3|17|22|40|49")}));
        QCOMPARE(tab.listed(), tab.storedAsRows());
        QVERIFY(tab.isFresh());
    }
};

DRAWKEEP_TEST(LockedFileTest)
#include "LockedFileTest.moc"
