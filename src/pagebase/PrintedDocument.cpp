/*
 * Runs write and then destination on the one printer from the services. The pointer returns to
 * normal here only on success; after a failure reportFailure resets it.
 */
#include "pagebase/PrintedDocument.h"

#include "pagebase/AppContext.h"
#include "platform/Pointer.h"
#include "platform/Printer.h"

void producePrintedDocument(AppContext& context, const std::function<void(Printer&)>& write,
                            const DocumentDestination& destination) {
    Printer& printer = context.services.printer;
    context.services.pointer.busy();
    try {
        write(printer);
        destination(printer);
    } catch (...) {
        printer.discardDocument();
        throw;
    }
    context.services.pointer.normal();
}
