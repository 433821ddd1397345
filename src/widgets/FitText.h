#pragma once

class QLabel;

// Makes a one-line label's text fit its width whole, by a smaller size of the same face when
// the layout's size does not fit: the label keeps its place and size.
void shrinkToFit(QLabel* label);
