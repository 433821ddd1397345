#include "widgets/ListBox.h"

#include <QEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <cmath>

namespace {

// Sizes a row as wide as the widest row of its list, keeping the style's margins round the text.
class WidestRowDelegate : public QStyledItemDelegate {
public:
    explicit WidestRowDelegate(ListBox* list) : QStyledItemDelegate(list), list_(list) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const int own = option.fontMetrics.horizontalAdvance(index.data().toString());
        size.setWidth(size.width() + qMax(0, list_->widestRow() - own));
        return size;
    }

private:
    const ListBox* list_;
};

} // namespace

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
    advances_.fill(-1);
    setItemDelegate(new WidestRowDelegate(this));
    setTextElideMode(Qt::ElideNone);
    connect(model(), &QAbstractItemModel::rowsRemoved, this, &ListBox::measureAll);
    connect(model(), &QAbstractItemModel::modelReset, this, &ListBox::measureAll);
    connect(
        model(), &QAbstractItemModel::dataChanged, this,
        [this](const QModelIndex& from, const QModelIndex& to) { measure(from.row(), to.row()); });
}

ListBox::~ListBox() {
    // The model outlives this part of the list and tells of its rows going as it is cleared.
    disconnect(model(), nullptr, this, nullptr);
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QListWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT rowDoubleClicked();
}

void ListBox::rowsInserted(const QModelIndex& parent, int start, int end) {
    QListWidget::rowsInserted(parent, start, end);
    measure(start, end);
}

void ListBox::changeEvent(QEvent* event) {
    QListWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        measureAll();
}

// Thousands of rows are measured by the advances of their characters, each measured once: that
// is as wide as the text is drawn, or a pixel or two wider where the face kerns a pair. Text
// beyond the Latin letters may join or combine, and is measured as drawn.
int ListBox::rowWidth(const QString& text, const QFontMetricsF& metrics) {
    qreal width = 0;
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code >= advances_.size())
            return int(std::ceil(metrics.horizontalAdvance(text)));
        if (advances_[code] < 0)
            advances_[code] = metrics.horizontalAdvance(c);
        width += advances_[code];
    }
    return int(std::ceil(width));
}

void ListBox::measure(int first, int last) {
    const QFontMetricsF metrics(font());
    int widest = widest_;
    for (int row = first; row <= last; ++row)
        widest = qMax(widest, rowWidth(item(row)->text(), metrics));
    widest_ = widest;
}

void ListBox::measureAll() {
    advances_.fill(-1);
    widest_ = 0;
    measure(0, count() - 1);
}
