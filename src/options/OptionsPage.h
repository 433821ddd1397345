#pragma once

#include "platform/TabPage.h"

// The Main page: the draw days, the default win amounts and the hints switch.
class OptionsPage : public TabPage {
    Q_OBJECT
public:
    explicit OptionsPage(AppContext& context, QWidget* parent = nullptr);

    // Entering the page does not reload it: unsaved changes stay in the boxes.
    void enter() override {}
};
