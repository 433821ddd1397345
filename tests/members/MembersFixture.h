#pragma once

#include "app/MainWindow.h"
#include "members/HistoryPage.h"
#include "members/MemberListPage.h"
#include "members/MembersWindow.h"
#include "members/PaymentsPage.h"
#include "members/RosterPage.h"
#include "support/PageFixture.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

// The system running on a folder of its own with the Members window opened from its menu.
class MembersFixture : public PageFixture {
public:
    MembersFixture() : PageFixture(Tab::Main) {}

    // Starts the system and opens the window; true once it is shown.
    bool openWindow() {
        if (!open())
            return false;
        run.main()->mnuMembers->trigger();
        return window() && window()->isVisible();
    }

    MembersWindow* window() const { return run.main()->membersWindow(); }
    MemberListPage* membersPage() const { return window()->membersPage; }
    RosterPage* rosters() const { return window()->rostersPage; }
    PaymentsPage* payments() const { return window()->paymentsPage; }
    HistoryPage* history() const { return window()->historyPage; }

    void showPage(int index) const { window()->tabMembers->setCurrentIndex(index); }

    // Each row of a table as its cells' texts joined by "|", a ticked cell as "x".
    static QStringList rows(const QTableWidget* table) {
        QStringList texts;
        for (int r = 0; r < table->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < table->columnCount(); ++c) {
                const QTableWidgetItem* item = table->item(r, c);
                if (!item)
                    cells << QString();
                else if (item->data(Qt::CheckStateRole).isValid())
                    cells << (item->checkState() == Qt::Checked ? QStringLiteral("x")
                                                                : QStringLiteral("-"));
                else
                    cells << item->text();
            }
            texts << cells.join(u'|');
        }
        return texts;
    }

    // Space on a ticked cell, as the keyboard ticks it.
    static void pressTick(QTableWidget* table, int row, int column) {
        table->setFocus();
        table->setCurrentCell(row, column);
        QTest::keyClick(table, Qt::Key_Space);
    }

    // Adds a member through the page's boxes and Add.
    void addMember(const QString& name, const QString& shares = {}) {
        showPage(0);
        membersPage()->tblMembers->clearSelection();
        membersPage()->txtMemberName->setText(name);
        membersPage()->txtShares->setText(shares);
        membersPage()->txtJoinedOn->setText(QStringLiteral("01-01-99"));
        QTest::mouseClick(membersPage()->cmdAddMember, Qt::LeftButton);
    }

    void addLine(const QString& name, const QList<int>& balls) {
        QVariantList values{name};
        for (const int ball : balls)
            values << ball;
        folder.sql(QStringLiteral("INSERT INTO Lines (Name, Ball1, Ball2, Ball3, Ball4, Ball5, "
                                  "Ball6) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   values);
    }
};
