#include "widgets/ListBox.h"

#include <QEvent>
#include <QKeyEvent>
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

ListBox::ListBox(QWidget* parent) : QListView(parent) {
    advances_.fill(-1);
    setItemDelegate(new WidestRowDelegate(this));
    setTextElideMode(Qt::ElideNone);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
}

ListBox::~ListBox() {
    // The model may outlive this part of the list and tell of its rows going as it is cleared.
    if (model())
        disconnect(model(), nullptr, this, nullptr);
}

void ListBox::setModel(QAbstractItemModel* rows) {
    if (model())
        disconnect(model(), nullptr, this, nullptr);
    QListView::setModel(rows);
    if (model())
        connect(model(), &QAbstractItemModel::rowsRemoved, this, &ListBox::measureAll);
    measureAll();
}

int ListBox::count() const {
    return model() ? model()->rowCount() : 0;
}

QString ListBox::rowText(int row) const {
    return model() ? model()->index(row, 0).data().toString() : QString();
}

void ListBox::setCurrentRow(int row) {
    if (model())
        selectionModel()->setCurrentIndex(model()->index(row, 0),
                                          QItemSelectionModel::ClearAndSelect);
}

std::optional<QString> ListBox::selectedRow() const {
    const QModelIndexList selected =
        selectionModel() ? selectionModel()->selectedIndexes() : QModelIndexList();
    if (selected.isEmpty())
        return std::nullopt;
    return selected.first().data().toString();
}

void ListBox::dropSelection() {
    if (selectionModel())
        selectionModel()->clear();
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    // The row double-clicked is the selected one, also where the view still holds it pressed
    // from before its selection was dropped.
    const QModelIndex row = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && row.isValid() && selectionModel() &&
        !selectionModel()->isSelected(row))
        setCurrentRow(row.row());
    QListView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT rowChosen();
}

void ListBox::keyPressEvent(QKeyEvent* event) {
    const bool choosing = (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
                          !(event->modifiers() & ~Qt::KeypadModifier);
    if (!choosing) {
        QListView::keyPressEvent(event);
        return;
    }
    const QModelIndex focused = currentIndex();
    if (focused.isValid() && !selectionModel()->isSelected(focused))
        setCurrentRow(focused.row());
    event->accept();
    Q_EMIT rowChosen();
}

void ListBox::rowsInserted(const QModelIndex& parent, int start, int end) {
    QListView::rowsInserted(parent, start, end);
    measure(start, end);
}

void ListBox::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                          const QList<int>& roles) {
    QListView::dataChanged(topLeft, bottomRight, roles);
    measure(topLeft.row(), bottomRight.row());
}

void ListBox::reset() {
    QListView::reset();
    measureAll();
    // Laid out now, the rows are painted once as the list is shown, not laid out within that
    // paint and painted again.
    executeDelayedItemsLayout();
}

void ListBox::changeEvent(QEvent* event) {
    QListView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        measureAll();
}

qreal ListBox::advance(char16_t code, const QFontMetricsF& metrics) {
    if (advances_[code] < 0)
        advances_[code] = metrics.horizontalAdvance(QChar(code));
    return advances_[code];
}

bool ListBox::addsUp(QStringView text) {
    for (const QChar c : text) {
        if (c.unicode() >= 0x300)
            return false;
    }
    return true;
}

// Thousands of rows are measured by the advances of their characters, each measured once: that
// is as wide as the text is drawn, or a pixel or two wider where the face kerns a pair. A digit
// counts as wide as the widest, so rows that differ only in their digits measure the same. Text
// beyond the Latin letters may join or combine, and is measured as drawn.
qreal ListBox::textWidth(QStringView text, const QFontMetricsF& metrics) {
    if (!addsUp(text))
        return metrics.horizontalAdvance(text.toString());
    if (widestDigit_ < 0) {
        for (char16_t digit = u'0'; digit <= u'9'; ++digit)
            widestDigit_ = qMax(widestDigit_, advance(digit, metrics));
    }
    qreal width = 0;
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        width += code >= u'0' && code <= u'9' ? widestDigit_ : advance(code, metrics);
    }
    return width;
}

void ListBox::measure(int first, int last) {
    const QFontMetricsF metrics(font());
    int widest = widest_;
    for (int row = first; row <= last; ++row)
        widest = qMax(widest, int(std::ceil(textWidth(rowText(row), metrics))));
    widest_ = widest;
}

void ListBox::measureAll() {
    advances_.fill(-1);
    widestDigit_ = -1;
    widest_ = 0;
    if (const auto* rows = dynamic_cast<const ListBoxRows*>(model())) {
        const QFontMetricsF metrics(font());
        widest_ = int(
            std::ceil(rows->widestRow([&](QStringView text) { return textWidth(text, metrics); })));
    } else {
        measure(0, count() - 1);
    }
}
