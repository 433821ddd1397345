#pragma once

#include <functional>

struct AppContext;

// A write of the Members window: one transaction, whole or not at all. An entry the logic
// refuses is told in a notice, with nothing written; any other failure in the error report.
void membersWrite(AppContext& context, const std::function<void()>& body);
