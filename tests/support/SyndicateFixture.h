#pragma once

#include "common/ListRows.h"
#include "support/PageFixture.h"
#include "support/SeedRows.h"
#include "syndicate/SyndicatePage.h"
#include "widgets/ClickableLabel.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The Syndicate tab of a system running on a folder of its own, driven through its widgets.
class SyndicateFixture : public PageFixture {
public:
    SyndicateFixture() : PageFixture(Tab::Syndicate) {}

    // A line written behind the program's back, in table order after those already there.
    void storeLine(const SixNumbers& balls, const QString& name) const {
        seed::line(folder, name, balls);
    }

    SyndicatePage* page() const { return run.main()->syndicatePage; }
    ClickableLabel* ticket(int number) const {
        return run.find<ClickableLabel>(QStringLiteral("lblTicket_%1").arg(number - 1));
    }
    QLineEdit* name() const { return run.find<QLineEdit>(QStringLiteral("txtName")); }
    ListBox* list() const { return PageFixture::list("lstLines"); }

    void click(int number) const { QTest::mouseClick(ticket(number), Qt::LeftButton); }
    void click(std::initializer_list<int> numbers) const {
        for (int n : numbers)
            click(n);
    }

    void type(const QString& text) const { PageFixture::type(name(), text); }
    void retypeName(const QString& text) const {
        name()->selectAll();
        QTest::keyClick(name(), Qt::Key_Delete);
        type(text);
    }

    void selectRow(int row) const { PageFixture::selectRow("lstLines", row); }
    void loadRow(int row) const { doubleClickRow("lstLines", row); }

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

    QStringList listed() const { return PageFixture::listed("lstLines"); }

    // The rows of Lines in table order as "Name|Ball1|...|Ball6".
    QStringList stored() const {
        return PageFixture::stored(
            QStringLiteral("SELECT Name, Ball1, Ball2, Ball3, Ball4, Ball5, Ball6 "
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
