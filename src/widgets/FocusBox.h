#pragma once

class QLineEdit;

// Gives a box the program has filled the focus with its whole text selected, so that what the
// user types replaces the text instead of being added to it.
void focusWholeText(QLineEdit* box);
