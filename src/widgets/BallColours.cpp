/*
 * Picks a colour by rising upper bounds, so the order of the tests decides: 20 is caught before
 * 21-29.
 */
#include "widgets/BallColours.h"

QColor ballColour(int number) {
    if (number <= 9)
        return {255, 255, 0};
    if (number <= 19)
        return {255, 0, 255};
    if (number == 20)
        return {255, 0, 0};
    if (number <= 29)
        return {192, 0, 0};
    if (number <= 39)
        return {0, 192, 0};
    return {0, 0, 255};
}
