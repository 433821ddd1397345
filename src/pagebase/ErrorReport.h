#pragma once

#include "common/Failure.h"

#include <functional>

struct AppContext;
struct Services;

// The error report: the default pointer, then an OK box " <number> <description>".
void reportFailure(Services& services, const Failure& failure);
QString errorReportText(const Failure& failure);

// The one guard for handlers: runs body, and reports any failure it throws; the handler then
// returns normally. guardedWrite also makes the whole run one transaction, whole or nothing: the
// first failure a step throws rolls back everything the run has written, is reported alone, and
// ends the run, so no step after it and no success notice follows. What a notice or a question
// in the middle of the run showed as done was committed before it showed, and stays.
void guarded(Services& services, const std::function<void()>& body);
void guardedWrite(AppContext& context, const std::function<void()>& body);
