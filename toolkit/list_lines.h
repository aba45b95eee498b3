#pragma once
// How a list box draws its lines.

#include <QHash>
#include <QStyledItemDelegate>
#include <memory>

namespace toolkit {

// Each line starts one pixel in from the list's edge. A long line is
// measured by adding up the advances of its characters and drawn only as
// far as it shows, so that lines of hundreds of thousands of characters
// cost no more than a frame to lay out and to draw; Qt's own item would
// lay the whole line out for every measure and every drawing. A selected
// line is drawn 4.5:1 against its highlight, and the focus as a plain
// outline 3:1 against the list.
class ListLines : public QStyledItemDelegate {
public:
    explicit ListLines(QAbstractItemView* list);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // The advances of the characters in the list's font.
    class Advances;
    Advances& advances(const QFont& font) const;

    mutable std::shared_ptr<Advances> advances_;
    mutable QHash<const void*, int> widths_;  // by item, until the list changes
    mutable int height_ = 0;
};

}  // namespace toolkit
