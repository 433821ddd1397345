#pragma once

#include <QAbstractListModel>
#include <QFontMetricsF>
#include <QListView>
#include <array>
#include <functional>
#include <optional>

// Rows a list box shows that find their widest row themselves, so that the list need not make
// and measure every row's text: a model of thousands of rows that makes each text only as it is
// shown.
class ListBoxRows : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    // Measures a text as the list measures a row.
    using TextWidth = std::function<qreal(QStringView)>;
    // The width of the widest row's text. Where ListBox::addsUp holds, a text is as wide as its
    // parts together, and every digit as wide as any other.
    virtual qreal widestRow(const TextWidth& width) const = 0;
};

// A list box whose row is chosen by a double-click, wherever in the list it lands, or by Return
// or Enter: the handler acts on the selected row, which a double-click on a row has just
// selected, and Return first selects the row that has the focus (after Home or End, or the one
// row of a list, it may not be selected yet).
// Every row is readable whole: the list scrolls sideways as far as its widest row reaches.
// Lists of thousands of rows keep uniform row sizes, which size every row as one of them, so
// the rows are measured as they come and every row is given the widest one's width.
class ListBox : public QListView {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);
    ~ListBox() override;

    void setModel(QAbstractItemModel* model) override;
    void reset() override;

    // The width of the widest row's text, in pixels of the list's font.
    int widestRow() const { return widest_; }
    // Whether the list measures the text by the advances of its characters alone.
    static bool addsUp(QStringView text);

    int count() const;
    QString rowText(int row) const;
    // Makes the row the current one, selected alone.
    void setCurrentRow(int row);
    // The text of the selected row, if one is.
    std::optional<QString> selectedRow() const;
    // No row current or selected, as after the rows are listed again.
    void dropSelection();

Q_SIGNALS:
    void rowChosen();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles) override;
    void changeEvent(QEvent* event) override;

private:
    qreal advance(char16_t code, const QFontMetricsF& metrics);
    qreal textWidth(QStringView text, const QFontMetricsF& metrics);
    void measure(int first, int last);
    void measureAll();

    int widest_ = 0;
    // The advance of each Latin character in the list's font, -1 until it is first needed.
    std::array<qreal, 0x300> advances_;
    qreal widestDigit_ = -1;
};
