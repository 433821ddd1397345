/*
 * Walks the text once, stepping over whole surrogate pairs and removing lone surrogates, so that
 * input is repaired and never refused.
 */
#include "syndicate/WholeCharacterValidator.h"

QValidator::State WholeCharacterValidator::validate(QString& input, int& pos) const {
    for (qsizetype i = 0; i < input.size();) {
        const bool pairStart = input.at(i).isHighSurrogate() && i + 1 < input.size() &&
                               input.at(i + 1).isLowSurrogate();
        if (pairStart) {
            i += 2;
        } else if (input.at(i).isSurrogate()) {
            // The index stays where it is, since the next unit has moved into this place; the
            // cursor steps back only for a unit removed before it.
            input.remove(i, 1);
            if (i < pos)
                --pos;
        } else {
            ++i;
        }
    }
    return Acceptable;
}
