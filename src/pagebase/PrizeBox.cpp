/*
 * Reads a box's text as a prize amount. A refusal keeps its number even when the caption is put
 * before its description.
 */
#include "pagebase/PrizeBox.h"

#include "common/Failure.h"
#include "common/Prize.h"
#include "widgets/FocusBox.h"

#include <QLineEdit>

Money prizeInBox(QLineEdit* box, const QString& caption) {
    try {
        return prizeAmount(box->text());
    } catch (const Failure& refusal) {
        focusWholeText(box);
        if (caption.isEmpty())
            throw;
        throw Failure(refusal.number(), caption + u' ' + refusal.description());
    }
}
