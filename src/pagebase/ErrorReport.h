#pragma once

#include "common/Failure.h"

#include <functional>

struct AppContext;
struct Services;

// The error report: the default pointer, then an OK box " <number> <description>".
void reportFailure(Services& services, const Failure& failure);
QString errorReportText(const Failure& failure);

// The one guard for handlers: runs body, and reports any failure it throws; the handler then
// returns normally. guardedWrite also holds one transaction around the whole run, committed at
// its end even after a reported failure, so the steps already done stay done.
void guarded(Services& services, const std::function<void()>& body);
void guardedWrite(AppContext& context, const std::function<void()>& body);
