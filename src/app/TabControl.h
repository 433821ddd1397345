#pragma once

#include <QTabWidget>

// The main window's tab control. Its pages place their controls in twips relative to the tab
// control itself, as the layout gives them, so each page learns where it lies within it.
class TabControl : public QTabWidget {
public:
    explicit TabControl(QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void placePages();
};
