#pragma once

#include "common/Money.h"

#include <QString>

class QLineEdit;

// The prize amount a box holds (see common/Prize.h). Text that is no prize is refused with the
// box given the focus and its text selected, ready to be typed over; a caption names the box at
// the start of the refusal ("Five Numbers: ...") where the page has several.
Money prizeInBox(QLineEdit* box, const QString& caption = {});
