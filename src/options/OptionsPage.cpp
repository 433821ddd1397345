#include "options/OptionsPage.h"

OptionsPage::OptionsPage(AppContext& context, QWidget* parent) : TabPage(context, parent) {}
