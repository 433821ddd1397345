#pragma once

#include "app/TabControl.h"
#include "common/ListRows.h"
#include "platform/ClickableLabel.h"
#include "support/DataFolder.h"
#include "support/RunningApp.h"
#include "syndicate/SyndicatePage.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

// The Syndicate tab of a system running on a folder of its own, driven through its widgets.
class SyndicateFixture {
public:
    SyndicateFixture() : run(folder.path()) {}

    DataFolder folder;
    RunningApp run;

    // A line written behind the program's back, in table order after those already there.
    void storeLine(const SixNumbers& balls, const QString& name) const {
        folder.sql(QStringLiteral("INSERT INTO Lines (Name, Ball1, Ball2, Ball3, Ball4, Ball5, "
                                  "Ball6) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {name, balls[0], balls[1], balls[2], balls[3], balls[4], balls[5]});
    }

    // Starts the system and switches to the Syndicate tab.
    bool open() {
        if (!run.start())
            return false;
        run.find<TabControl>(QStringLiteral("SSTab1"))->setCurrentIndex(2);
        return page()->isVisible();
    }

    SyndicatePage* page() const { return run.main()->syndicatePage; }
    ClickableLabel* ticket(int number) const {
        return run.find<ClickableLabel>(QStringLiteral("lblTicket_%1").arg(number - 1));
    }
    QLineEdit* name() const { return run.find<QLineEdit>(QStringLiteral("txtName")); }
    QListWidget* list() const { return run.find<QListWidget>(QStringLiteral("lstLines")); }
    QPushButton* button(const char* objectName) const {
        return run.find<QPushButton>(QString::fromLatin1(objectName));
    }

    void click(int number) const { QTest::mouseClick(ticket(number), Qt::LeftButton); }
    void click(std::initializer_list<int> numbers) const {
        for (int n : numbers)
            click(n);
    }
    void press(const char* objectName) const {
        QTest::mouseClick(button(objectName), Qt::LeftButton);
    }

    // Types text into the name box as a keyboard would, one character at a time.
    void type(const QString& text) const {
        for (qsizetype i = 0; i < text.size();) {
            const qsizetype length = text.at(i).isHighSurrogate() ? 2 : 1;
            QTest::sendKeyEvent(QTest::Click, name(), Qt::Key_unknown, text.mid(i, length),
                                Qt::NoModifier);
            i += length;
        }
    }
    void retypeName(const QString& text) const {
        name()->selectAll();
        QTest::keyClick(name(), Qt::Key_Delete);
        type(text);
    }

    void selectRow(int row) const {
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, rowCentre(row));
    }
    void loadRow(int row) const {
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, rowCentre(row));
    }
    QPoint rowCentre(int row) const { return list()->visualItemRect(list()->item(row)).center(); }

    // The numbers whose labels are black; every label is either red or black.
    QList<int> chosen() const {
        QList<int> numbers;
        for (int n = 1; n <= 49; ++n) {
            const QColor colour = textColour(ticket(n));
            if (colour == Chosen)
                numbers << n;
            else if (colour != NotChosen)
                QTest::qFail(
                    qPrintable(QStringLiteral("ticket %1 is neither red nor black").arg(n)),
                    __FILE__, __LINE__);
        }
        return numbers;
    }

    QStringList listed() const {
        QStringList rows;
        for (int i = 0; i < list()->count(); ++i)
            rows << list()->item(i)->text();
        return rows;
    }

    // The rows of Lines in table order as "Name|Ball1|...|Ball6".
    QStringList stored() const {
        return folder.query(QStringLiteral("SELECT Name, Ball1, Ball2, Ball3, Ball4, Ball5, Ball6 "
                                           "FROM Lines ORDER BY OrderKey"));
    }
    // The list rows that the data file's lines make, as the list shows them.
    QStringList storedAsRows() const {
        QStringList rows;
        for (const QString& line : stored()) {
            const QStringList fields = line.split(u'|');
            SixNumbers balls{};
            for (int i = 0; i < 6; ++i)
                balls[i] = fields.at(fields.size() - 6 + i).toLongLong();
            rows << lineRow(balls, fields.mid(0, fields.size() - 6).join(u'|'));
        }
        return rows;
    }

    // The tab as entering it leaves it: adding mode, all red, no name, nothing counted.
    bool isFresh() const {
        return chosen().isEmpty() && name()->text().isEmpty() && page()->ChosenCount == 0 &&
               isAdding();
    }
    bool isAdding() const {
        return !button("cmdModifyLine")->isEnabled() && !button("cmdDeleteLine")->isEnabled() &&
               button("cmdAddLine")->isVisible() && button("cmdCancelLine")->isHidden() &&
               button("cmdRandom")->isEnabled();
    }
    bool isModifying() const {
        return button("cmdModifyLine")->isEnabled() && button("cmdDeleteLine")->isEnabled() &&
               button("cmdAddLine")->isHidden() && button("cmdCancelLine")->isVisible() &&
               !button("cmdRandom")->isEnabled();
    }
};
