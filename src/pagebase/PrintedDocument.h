#pragma once

#include <functional>

struct AppContext;
class Printer;

// Where a written document goes: the default printer, a PDF file, the preview.
using DocumentDestination = std::function<void(Printer&)>;

// A document of the printer's under the busy pointer: written by write, then sent to destination.
// A failure on the way drops the document, so nothing is half printed, and goes on to the
// caller's guard.
void producePrintedDocument(AppContext& context, const std::function<void(Printer&)>& write,
                            const DocumentDestination& destination);
