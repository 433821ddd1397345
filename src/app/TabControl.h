#pragma once

#include <QTabWidget>
#include <utility>

// The main window's tab control. Its pages place their controls in twips relative to the tab
// control itself, as the layout gives them, so each page learns where it lies within it.
class TabControl : public QTabWidget {
public:
    explicit TabControl(QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void placePages();
    // What the control's layout depends on here: its own size and its tab bar's.
    std::pair<QSize, QSize> layoutInputs() const;

    std::pair<QSize, QSize> laidOutFor_;
};
