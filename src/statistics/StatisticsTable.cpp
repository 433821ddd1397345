/*
 * Keeps the cells of a statistics table as kinds and numbers, and turns them into text, sort keys,
 * fonts and alignments when a view asks through data(). New rows and messages both go through
 * replace(), which resets the model if something differs and looks for the total row again.
 * Sorting and cell spans elsewhere hang on that reset, so the rows must not be changed by another
 * way.
 */
#include "statistics/StatisticsTable.h"

#include "common/Ball.h"
#include "common/Dates.h"
#include "common/Money.h"
#include "csv/CsvDate.h"

#include <QFont>

QString StatisticsCell::shown() const {
    switch (kind) {
    case Kind::Text:
    case Kind::Label:
        return text;
    case Kind::Whole:
        return QString::number(number);
    case Kind::Ball:
        return ballText(number);
    case Kind::Pair:
        // The two balls are unpacked from one number: 714 gives 714 / 100 = 7 and 714 % 100 = 14.
        return ballText(number / 100) + QStringLiteral("  ") + ballText(number % 100);
    case Kind::Date:
        // NoDate does not fit in a qint32, so it has to be caught before the day number is
        // narrowed.
        return number == NoDate ? text : listDateText(dateOfDayNumber(qint32(number)));
    case Kind::Amount:
        return formatCurrency(Money::fromUnits(number));
    }
    return text;
}

QString StatisticsCell::exported() const {
    if (kind == Kind::Date && number != NoDate)
        return csvDateText(dateOfDayNumber(qint32(number)));
    return shown();
}

// A Label is compared by its number although its text is shown. A missing date holds the smallest
// qint64 and so sorts below any day.
QVariant StatisticsCell::sortKey() const {
    if (kind == Kind::Text)
        return text;
    return number;
}

StatisticsTable::StatisticsTable(QList<StatisticsColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)) {}

void StatisticsTable::setRows(QList<StatisticsRow> rows) {
    replace(std::move(rows), false);
}

void StatisticsTable::setMessage(const QString& text) {
    // The message is a single cell in column 0; data() finds no cell for the columns after it and
    // gives them empty text.
    replace({StatisticsRow{{StatisticsCell{StatisticsCell::Kind::Text, 0, text}},
                           StatisticsRow::Style::Plain}},
            true);
}

void StatisticsTable::replace(QList<StatisticsRow> rows, bool message) {
    // The flag is compared too, since an ordinary row of one text cell could equal a message row.
    if (rows == rows_ && message == showsMessage_)
        return;
    beginResetModel();
    rows_ = std::move(rows);
    showsMessage_ = message;
    // Set before endResetModel(), because the sort may ask for pinnedRow() as soon as the reset is
    // announced. Without a Total row it stays -1, which is no row's number.
    pinnedRow_ = -1;
    for (int row = 0; row < rows_.size(); ++row) {
        if (rows_.at(row).style == StatisticsRow::Style::Total)
            pinnedRow_ = row;
    }
    endResetModel();
}

int StatisticsTable::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int StatisticsTable::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant StatisticsTable::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const StatisticsRow& row = rows_.at(index.row());
    // A row may hold fewer cells than there are columns.
    const bool hasCell = index.column() < row.cells.size();
    switch (role) {
    case Qt::DisplayRole:
        return hasCell ? row.cells.at(index.column()).shown() : QString();
    case ExportRole:
        return hasCell ? row.cells.at(index.column()).exported() : QString();
    case Qt::UserRole:
        return hasCell ? row.cells.at(index.column()).sortKey() : QVariant();
    case MessageRowRole:
        return showsMessage_;
    case Qt::TextAlignmentRole:
        if (showsMessage_ || !columns_.at(index.column()).alignRight)
            return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::ToolTipRole:
        if (row.style == StatisticsRow::Style::Gone)
            return QStringLiteral("No longer in the syndicate");
        return {};
    case Qt::FontRole:
        if (row.style == StatisticsRow::Style::Plain)
            return {};
        {
            QFont font;
            font.setItalic(row.style == StatisticsRow::Style::Gone);
            font.setBold(row.style == StatisticsRow::Style::Total);
            return font;
        }
    default:
        return {};
    }
}

QVariant StatisticsTable::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section >= columns_.size())
        return {};
    if (role == Qt::DisplayRole)
        return columns_.at(section).title;
    // The header view asks for this to choose the direction of a column's first click.
    if (role == Qt::InitialSortOrderRole)
        return columns_.at(section).largestFirst ? Qt::DescendingOrder : Qt::AscendingOrder;
    return {};
}
