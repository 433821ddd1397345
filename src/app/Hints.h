#pragma once

#include <QHash>
#include <QObject>

struct AppContext;
class QLabel;
class TabPage;
class QTabWidget;
class QWidget;

// The button hints: while ShowHints is on, the pointer moving over a hinted button or list of
// the tab control shows that control's tag text in the label Tip near its bottom-right corner;
// moving over the window's background, the tab control itself, its pages or a page's own hiding
// surfaces (the board's ball pictures, the ticket picture) hides it. Each page names its hinted
// controls and surfaces.
class Hints : public QObject {
public:
    Hints(AppContext& context, QWidget* background, QTabWidget* tabControl,
          const QList<TabPage*>& pages, QObject* parent);

    // Shows control's hint when hints are on.
    void showHint(QWidget* control);
    // Hides the hint, whether hints are on or not.
    void hideHint();

    QLabel* Tip = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Offsets {
        int top;
        int left;
    };
    void watchHinted(QWidget* control, Offsets offsets);
    void watchSurface(QWidget* surface);

    AppContext& context_;
    QHash<const QObject*, QWidget*> hintedBy_; // the watched widget -> the control it hints
    QHash<const QWidget*, Offsets> offsets_;
};
