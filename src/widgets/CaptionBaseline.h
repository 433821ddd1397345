#pragma once

class QLabel;
class QLineEdit;

// Keeps a caption's last line of text on the baseline of the text in the box beside it. The
// layout places a caption a few pixels below its box's text; the caption is nudged onto it
// whenever its face is known anew (shown for the first time, font or style changed), and its
// place in twips stays the layout's.
void alignCaptionWith(QLabel* caption, QLineEdit* box);
