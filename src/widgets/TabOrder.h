#pragma once

#include <initializer_list>

class QWidget;

// Chains the controls in the Tab order given, which is the layout's reading order.
void chainTabOrder(std::initializer_list<QWidget*> controls);
