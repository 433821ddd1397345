#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <limits>

// True for the one row that says why a table has no rows.
inline constexpr int MessageRowRole = Qt::UserRole + 1;
// A cell as an exported file holds it: a date in the form the draws' import reads.
inline constexpr int ExportRole = Qt::UserRole + 2;

// One cell of a statistics table, made into text only when it is shown: a table of a thousand
// lines opens without formatting what is never seen.
struct StatisticsCell {
    enum class Kind {
        Text,   // text, sorted by itself
        Label,  // text, sorted by number
        Whole,  // number
        Ball,   // number as two digits
        Pair,   // number as the first ball times 100 and the second
        Date,   // number as a day number, or NoDate with text shown
        Amount, // number as ten-thousandths of the currency
    };
    Kind kind = Kind::Text;
    qint64 number = 0;
    QString text;

    static constexpr qint64 NoDate = std::numeric_limits<qint64>::min();

    QString shown() const;
    QString exported() const;
    // What a sort by the cell's column compares.
    QVariant sortKey() const;

    bool operator==(const StatisticsCell&) const = default;
};

struct StatisticsRow {
    enum class Style { Plain, Gone, Total };
    QList<StatisticsCell> cells;
    // Gone: a line no longer in the syndicate, in italics. Total: bold, and kept last whatever
    // the sort.
    Style style = Style::Plain;

    bool operator==(const StatisticsRow&) const = default;
};

struct StatisticsColumn {
    QString title;
    bool alignRight = false;
    // The widest text the column is expected to show, which its width is made for.
    QString widest;
    // A first click on the header sorts the largest figures, or the latest dates, first.
    bool largestFirst = false;
};

// The rows of one statistics table, or one row saying why there are none. The sort key of each
// cell is given under Qt::UserRole. Rows given again as they are change nothing, so a refresh
// that finds the same figures keeps the selection and the scroll.
class StatisticsTable : public QAbstractTableModel {
    Q_OBJECT
public:
    StatisticsTable(QList<StatisticsColumn> columns, QObject* parent = nullptr);

    void setRows(QList<StatisticsRow> rows);
    void setMessage(const QString& text);
    bool showsMessage() const { return showsMessage_; }
    const QList<StatisticsColumn>& columns() const { return columns_; }
    // The source row kept last in every order, or -1.
    int pinnedRow() const { return pinnedRow_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    void replace(QList<StatisticsRow> rows, bool message);

    QList<StatisticsColumn> columns_;
    QList<StatisticsRow> rows_;
    bool showsMessage_ = false;
    int pinnedRow_ = -1;
};
