#pragma once

#include "analysis/logic/NumberStatistics.h"
#include "analysis/logic/PairStatistics.h"
#include "statistics/StatisticsTable.h"
#include "winnings/logic/LineRecords.h"

// What the window's tables show of the figures: their columns, in order, and their rows.

QList<StatisticsColumn> numberColumns();
QList<StatisticsRow> numberRows(const NumberTable& numbers);

QList<StatisticsColumn> pairColumns();
QList<StatisticsRow> pairRows(const std::vector<PairFigures>& pairs);

QList<StatisticsColumn> partnerColumns();
QList<StatisticsRow> partnerRows(const std::vector<PairFigures>& partners);

QList<StatisticsColumn> lineColumns();
QList<StatisticsRow> lineRows(const LineRecords& records);

// A match code as the Lines table shows it: "6 Numbers", "5 and Bonus", ..., "None".
QString matchText(qint16 matchCode);

// The rows that stand for none.
inline const QString NoDrawsText = QStringLiteral("No draws have been entered yet.");
inline const QString NoLinesText = QStringLiteral("No lines have been entered yet.");
inline const QString ChoosePartnerText = QStringLiteral("Type a number from 1 to 49.");
inline const QString NoPartnersText = QStringLiteral("Not drawn with any other number yet.");
