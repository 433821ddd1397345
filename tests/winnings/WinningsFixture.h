#pragma once

#include "common/ListRows.h"
#include "support/PageFixture.h"
#include "support/SeedRows.h"
#include "winnings/WinningsPage.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

// A Winnings row as the computation writes one: the draw, the line and the amount.
struct Winning {
    QString isoDate = QStringLiteral("1999-06-05");
    SixNumbers drawn{3, 11, 19, 27, 38, 45};
    qint64 bonus = 7;
    SixNumbers line{1, 3, 11, 20, 30, 40};
    QString name = QStringLiteral("Family");
    qint64 pence = 1000;
};

// The Winnings tab of a system running on a folder of its own, driven through its widgets.
class WinningsFixture : public PageFixture {
public:
    WinningsFixture() : PageFixture(Tab::Winnings) {}

    // A row written behind the program's back, in table order after those already there.
    void store(const Winning& w) const {
        seed::winning(folder, {w.isoDate, w.drawn, w.bonus, w.line, w.name, QStringLiteral(" 3"),
                               w.pence * 100});
    }

    WinningsPage* page() const { return run.main()->winningsPage; }
    QLineEdit* amount() const { return find<QLineEdit>(QStringLiteral("txtAmount")); }
    QString total() const { return find<QLabel>(QStringLiteral("lblTotalWin"))->text(); }
    QStringList listed() const { return PageFixture::listed("lstWinnings"); }
    void openRow(int row) const { doubleClickRow("lstWinnings", row); }
    void selectRow(int row) const { PageFixture::selectRow("lstWinnings", row); }

    void retypeAmount(const QString& text) const {
        amount()->selectAll();
        QTest::keyClick(amount(), Qt::Key_Delete);
        type(amount(), text);
    }

    // Each row's LineName and Amount in ten-thousandths, in table order.
    QStringList amounts() const {
        return stored(QStringLiteral("SELECT LineName, Amount FROM Winnings ORDER BY OrderKey"));
    }

    bool isViewing() const { return button("CmdPrintWinnings")->isVisible() && editorHidden(); }
    bool isEditing() const {
        return button("CmdPrintWinnings")->isHidden() &&
               find<QLabel>(QStringLiteral("lblWinAmount"))->isVisible() && amount()->isVisible() &&
               button("cmdUpdateAmount")->isVisible() && button("cmdCancelUpdate")->isVisible();
    }

private:
    bool editorHidden() const {
        return find<QLabel>(QStringLiteral("lblWinAmount"))->isHidden() && amount()->isHidden() &&
               button("cmdUpdateAmount")->isHidden() && button("cmdCancelUpdate")->isHidden();
    }
};
