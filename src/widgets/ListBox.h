#pragma once

#include <QListWidget>

// A list box whose double-click is the list's own event, wherever in the list it lands: the
// handler acts on the selected row, which a double-click on a row has just selected.
class ListBox : public QListWidget {
    Q_OBJECT
public:
    using QListWidget::QListWidget;

Q_SIGNALS:
    void rowDoubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
