#pragma once

#include "app/MainWindow.h"
#include "statistics/StatisticsData.h"
#include "statistics/StatisticsWindow.h"
#include "support/PageFixture.h"

#include <QAction>
#include <QHeaderView>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

// The system running on a folder of its own with the Statistics window opened from its menu, and
// the tables read as the user sees them.
class StatisticsFixture : public PageFixture {
public:
    StatisticsFixture() : PageFixture(Tab::Main) {}

    // Starts the system and opens the window; true once it is shown.
    bool openWindow() {
        if (!open())
            return false;
        run.main()->mnuStatistics->trigger();
        return window() && window()->isVisible();
    }

    StatisticsWindow* window() const { return run.main()->statisticsWindow(); }
    QTableView* table(const char* name) const {
        return find<QTableView>(QString::fromLatin1(name));
    }

    // The columns' titles, joined by "|".
    QString titles(const char* name) const {
        const QAbstractItemModel* model = table(name)->model();
        QStringList texts;
        for (int c = 0; c < model->columnCount(); ++c)
            texts << model->headerData(c, Qt::Horizontal).toString();
        return texts.join(u'|');
    }

    // Each row as the view shows it, its cells joined by "|".
    QStringList rows(const char* name) const {
        const QAbstractItemModel* model = table(name)->model();
        QStringList texts;
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < model->columnCount(); ++c)
                cells << model->index(r, c).data().toString();
            texts << cells.join(u'|');
        }
        return texts;
    }

    // One column of every row, in the order shown.
    QStringList column(const char* name, int column) const {
        const QAbstractItemModel* model = table(name)->model();
        QStringList texts;
        for (int r = 0; r < model->rowCount(); ++r)
            texts << model->index(r, column).data().toString();
        return texts;
    }

    // A click on the header of a column, which sorts by it.
    void clickHeader(const char* name, int column) const {
        QHeaderView* header = table(name)->horizontalHeader();
        const QPoint centre(header->sectionViewportPosition(column) +
                                header->sectionSize(column) / 2,
                            header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
    }

    void showTab(int index) const { window()->tabStatistics->setCurrentIndex(index); }
};
