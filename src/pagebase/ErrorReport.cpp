#include "pagebase/ErrorReport.h"

#include "common/Failures.h"
#include "pagebase/AppContext.h"
#include "platform/Dialogs.h"
#include "platform/Pointer.h"
#include "store/WorkScope.h"

QString errorReportText(const Failure& failure) {
    return QStringLiteral(" %1 %2").arg(failure.number()).arg(failure.description());
}

void reportFailure(Services& services, const Failure& failure) {
    services.pointer.normal();
    services.dialogs.error(errorReportText(failure));
}

void guarded(Services& services, const std::function<void()>& body) {
    try {
        body();
    } catch (const QuestionDismissed&) {
        // The user put the question away: the handler stops, and there is nothing to report.
    } catch (const Failure& failure) {
        reportFailure(services, failure);
    } catch (const std::exception& e) {
        reportFailure(services, failures::internal(QString::fromLocal8Bit(e.what())));
    }
}

void guardedWrite(AppContext& context, const std::function<void()>& body) {
    // The scope is left before the report shows: while it waits, the file holds none of the run.
    guarded(context.services, [&] {
        WorkScope work(context.AppDatabase);
        body();
        work.commit();
    });
}
