#pragma once

#include <QFontMetricsF>
#include <QListWidget>
#include <array>

// A list box whose double-click is the list's own event, wherever in the list it lands: the
// handler acts on the selected row, which a double-click on a row has just selected.
// Every row is readable whole: the list scrolls sideways as far as its widest row reaches.
// Lists of thousands of rows keep uniform row sizes, which size every row as one of them, so
// the rows are measured as they come and every row is given the widest one's width.
class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);
    ~ListBox() override;

    // The width of the widest row's text, in pixels of the list's font.
    int widestRow() const { return widest_; }

Q_SIGNALS:
    void rowDoubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void changeEvent(QEvent* event) override;

private:
    int rowWidth(const QString& text, const QFontMetricsF& metrics);
    void measure(int first, int last);
    void measureAll();

    int widest_ = 0;
    // The advance of each Latin character in the list's font, -1 until it is first needed.
    std::array<qreal, 0x300> advances_;
};
