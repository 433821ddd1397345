/*
 * Works in two stages: readDrawsCsv parses and checks the whole file without the database, then
 * importDraws saves the new draws inside one savepoint. Columns are matched by header, so their
 * order is free and unknown ones are ignored. Both stages report to the same kind of progress
 * function, reading up to 500 and saving from there to 1000. A faulty row ends the reading with an
 * ImportRefusal, and a progress that answers false ends either stage with ImportCancelled.
 */
#include "draws/logic/DrawsImport.h"

#include "analysis/logic/OccurrenceTables.h"
#include "common/Ball.h"
#include "common/Dates.h"
#include "common/Failure.h"
#include "csv/CsvDate.h"
#include "draws/logic/CsvReader.h"
#include "draws/logic/DrawDateRules.h"
#include "draws/logic/DrawsInDateOrder.h"
#include "draws/logic/ImportRefusal.h"
#include "draws/logic/SaveDraw.h"
#include "store/ChangeNote.h"
#include "store/Database.h"
#include "store/Savepoint.h"
#include "store/Schema.h"
#include "store/TableScan.h"

#include <QIODevice>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace {

constexpr int dateColumn = 0;
constexpr int bonusColumn = 7;
constexpr int roles = 8;
constexpr qsizetype progressEvery = 1024;

// The header of a column without its case and blanks.
QString headerKey(const QString& header) {
    QString key = header.toLower();
    key.remove(QRegularExpression(QStringLiteral("\\s")));
    return key;
}

// The role a header names: 0 the date, 1 to 6 the main numbers, 7 the bonus, -1 none.
int roleOf(const QString& header) {
    const QString key = headerKey(header);
    if (key == QLatin1String("drawdate") || key == QLatin1String("date"))
        return dateColumn;
    if (key == QLatin1String("bonusball") || key == QLatin1String("bonusnumber") ||
        key == QLatin1String("bonus"))
        return bonusColumn;
    // "Ball 3", "Number Drawn 3" and "N3" all give role 3, which is also the index of that column
    // in columnsOf.
    for (int k = 1; k <= 6; ++k) {
        const QString digit = QString::number(k);
        if (key == QLatin1String("ball") + digit || key == QLatin1String("numberdrawn") + digit ||
            key == QLatin1String("n") + digit)
            return k;
    }
    return -1;
}

const QStringList roleNames = {QStringLiteral("DrawDate"), QStringLiteral("Ball 1"),
                               QStringLiteral("Ball 2"),   QStringLiteral("Ball 3"),
                               QStringLiteral("Ball 4"),   QStringLiteral("Ball 5"),
                               QStringLiteral("Ball 6"),   QStringLiteral("Bonus Ball")};

std::array<qsizetype, roles> columnsOf(const QStringList& headers) {
    std::array<qsizetype, roles> columns;
    columns.fill(-1);
    for (qsizetype c = 0; c < headers.size(); ++c) {
        const int role = roleOf(headers.at(c));
        // When two headers name the same role, the leftmost column is used and the other is
        // ignored.
        if (role >= 0 && columns[role] < 0)
            columns[role] = c;
    }
    for (int role = 0; role < roles; ++role) {
        if (columns[role] < 0)
            throw ImportRefusal(1, QStringLiteral("There is no %1 column.").arg(roleNames[role]));
    }
    return columns;
}

qint64 numberOf(const QString& text, qint64 line) {
    bool whole = false;
    const qint64 number = text.toLongLong(&whole);
    // toLongLong() would read "+7" as 7, so signs are refused separately.
    if (!whole || text.startsWith(u'+') || text.startsWith(u'-'))
        throw ImportRefusal(line, QStringLiteral("\"%1\" is not a ball number.").arg(text));
    if (number < 1 || number > 49)
        throw ImportRefusal(line,
                            QStringLiteral("The number %1 is not between 1 and 49.").arg(number));
    return number;
}

ImportedDraw drawOf(const QStringList& fields, const std::array<qsizetype, roles>& columns,
                    qint64 line) {
    // A row need only reach the rightmost column in use: with the bonus at index 9 and the rest
    // before it, 10 fields are needed, and further ones are ignored.
    const qsizetype needed = *std::max_element(columns.begin(), columns.end()) + 1;
    if (fields.size() < needed)
        throw ImportRefusal(
            line,
            QStringLiteral("The row has %1 fields, %2 are needed.").arg(fields.size()).arg(needed));
    const QString dateText = fields.at(columns[dateColumn]);
    const QDate date = csvDate(dateText);
    if (!date.isValid())
        throw ImportRefusal(line, QStringLiteral("\"%1\" is not a date.").arg(dateText));
    SixNumbers main{};
    for (int k = 0; k < 6; ++k)
        main[k] = numberOf(fields.at(columns[k + 1]), line);
    const qint64 bonus = numberOf(fields.at(columns[bonusColumn]), line);
    // Sorting puts equal numbers side by side for the check below and gives the ascending order
    // that ImportedDraw promises.
    std::sort(main.begin(), main.end());
    for (int k = 1; k < 6; ++k) {
        if (main[k] == main[k - 1])
            throw ImportRefusal(line, QStringLiteral("The number %1 is drawn twice.").arg(main[k]));
    }
    if (std::find(main.begin(), main.end(), bonus) != main.end())
        throw ImportRefusal(line, QStringLiteral("The bonus %1 is also a main number.").arg(bonus));
    ImportedDraw draw;
    draw.day = dayNumber(date);
    // numberOf has limited the values to 49, so they fit a quint8.
    for (int k = 0; k < 6; ++k)
        draw.balls[k] = quint8(main[k]);
    draw.balls[6] = quint8(bonus);
    return draw;
}

void askToGoOn(const ImportProgress& progress, int permille) {
    // An empty progress function means go on without reporting.
    if (progress && !progress(permille))
        throw ImportCancelled();
}

} // namespace

std::vector<ImportedDraw> readDrawsCsv(QIODevice& input, qint64 size,
                                       const ImportProgress& progress) {
    CsvReader reader(input);
    QStringList fields;
    if (!reader.next(fields))
        throw ImportRefusal(0, QStringLiteral("The file is empty."));
    const std::array<qsizetype, roles> columns = columnsOf(fields);

    // The line travels with its draw, because the sort by date loses the file's order and the
    // refusal of a double date has to name both lines.
    struct Read {
        ImportedDraw draw;
        quint32 line;
    };
    std::vector<Read> rows;
    while (reader.next(fields)) {
        rows.push_back({drawOf(fields, columns, reader.line()), quint32(reader.line())});
        // With 250000 of 1000000 bytes read this reports 125. The lower bound of 1 keeps a size of
        // 0 from dividing by zero.
        if (rows.size() % progressEvery == 0)
            askToGoOn(progress, int(500 * reader.bytesRead() / std::max<qint64>(size, 1)));
    }
    // After the sort equal dates are neighbours, so comparing each row with the one before finds
    // every double date.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Read& a, const Read& b) { return a.draw.day < b.draw.day; });
    // Of the dates met twice, the one whose second row comes first in the file is named.
    const Read* twice = nullptr;
    const Read* first = nullptr;
    for (size_t i = 1; i < rows.size(); ++i) {
        if (rows[i].draw.day != rows[i - 1].draw.day)
            continue;
        const Read& a = rows[i - 1];
        const Read& b = rows[i];
        const Read& later = a.line > b.line ? a : b;
        if (!twice || later.line < twice->line) {
            twice = &later;
            first = a.line > b.line ? &b : &a;
        }
    }
    if (twice)
        throw ImportRefusal(twice->line, QStringLiteral("The date %1 is also on line %2.")
                                             .arg(twice->draw.date().toString(Qt::ISODate))
                                             .arg(first->line));
    std::vector<ImportedDraw> draws;
    draws.reserve(rows.size());
    for (const Read& row : rows)
        draws.push_back(row.draw);
    askToGoOn(progress, 500);
    return draws;
}

ImportOutcome importDraws(Database& db, const std::vector<ImportedDraw>& draws,
                          const ImportProgress& progress) {
    Savepoint whole(db, QStringLiteral("import"));
    ChangeNote note(db, changeKind::Draws, QStringLiteral("Draws imported"));
    // This set is not updated while saving, so a date twice in draws would be saved twice;
    // readDrawsCsv rules that out.
    const QSet<QDate> recorded = recordedDrawDates(db);
    QDate last;
    // A null QDate compares below valid ones, so last takes the latest recorded date and stays
    // null when there is none.
    for (const QDate& date : recorded)
        last = std::max(last, date);
    // Each draw's old winnings would be searched for through the whole, growing table: the dates
    // that have any are taken in one pass first.
    QSet<QDate> datesWithWinnings;
    TableScan winnings(db, tableName::Winnings, {QStringLiteral("DrawDate")});
    while (winnings.next())
        datesWithWinnings.insert(winnings.date(0));
    SaveRoad road(db);
    // Each number's count is written once, at the end, not once for every draw that holds it.
    road.counts().holdCounts();
    ImportOutcome outcome;
    bool landedBeforeLast = false;
    for (size_t i = 0; i < draws.size(); ++i) {
        const ImportedDraw& draw = draws[i];
        if (recorded.contains(draw.date())) {
            ++outcome.skipped;
            continue;
        }
        // The draws come in ascending order, so they are in order among themselves, and only one
        // dated before the last recorded draw puts the table out of order. With 10 May recorded
        // last, 3 May sets the flag and 14 May does not.
        landedBeforeLast = landedBeforeLast || (last.isValid() && draw.date() < last);
        saveDraw(road, draw.date(), draw.main(), draw.bonus(),
                 datesWithWinnings.contains(draw.date()));
        ++outcome.imported;
        // Skipped draws count towards the position but do not report: saving the 30th of 120 draws
        // gives 500 + 125 = 625.
        askToGoOn(progress, int(500 + 500 * (i + 1) / draws.size()));
    }
    // The held counts have to be written before the savepoint is released, so that they stand or
    // fall with the draws they count.
    road.counts().writeHeldCounts();
    // Once for the whole file, however many draws went in between the recorded ones.
    if (landedBeforeLast)
        putDrawsInDateOrder(db);
    // A file whose dates are all recorded already never reaches note.done().
    if (outcome.imported > 0) {
        note.after()[QStringLiteral("draws imported")] = qint64(outcome.imported);
        note.after()[QStringLiteral("draws skipped")] = qint64(outcome.skipped);
        note.done();
    }
    whole.release();
    return outcome;
}
