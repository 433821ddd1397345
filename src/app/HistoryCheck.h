#pragma once

#include "common/DrawDays.h"

#include <QString>

struct AppContext;
struct HistoryFindings;

// "Check Draw History": what the checks of the recorded draws found, in one box; where the counts
// disagree with the draws it offers the recount the charts do. drawDays are the Main page's.
void CheckDrawHistory(AppContext& context, DrawDays drawDays);

// The box's text for findings, without the recount's question.
QString historyFindingsText(const HistoryFindings& findings);
