#include "first_letter_list.h"

#include <QAccessible>
#include <QPainter>
#include <QTimer>

#include "list_lines.h"
#include "readable_palette.h"

namespace toolkit {

FirstLetterList::FirstLetterList(QWidget* parent) : QListWidget(parent) { setItemDelegate(new ListLines(this)); }

void FirstLetterList::keyboardSearch(const QString& search) {
    if (search.isEmpty()) return;
    const QChar letter = search.front();
    const int lines = count();
    // Qt makes the first line current on focus without selecting it; the
    // search then still starts at the top.
    const int current = selectedItems().isEmpty() ? -1 : currentRow();
    for (int step = 1; step <= lines; ++step) {
        const int line = (current + step) % lines;
        if (item(line)->text().startsWith(letter, Qt::CaseInsensitive)) {
            setCurrentRow(line);
            scrollToItem(item(line));
            return;
        }
    }
}

void FirstLetterList::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // Orca 43 follows a line told while another window has the focus: told only with the focus.
    QAbstractItemView::currentChanged(current, previous);
    if (hasFocus() && !taking_focus_) tell_current_line();
}

void FirstLetterList::focusInEvent(QFocusEvent* event) {
    taking_focus_ = true;
    QListWidget::focusInEvent(event);
    taking_focus_ = false;
    // Orca 43 would cut what comes back with the window (an announcement with it): the list alone then.
    if (event->reason() == Qt::ActiveWindowFocusReason) return;
    // Orca 43 keeps the line Qt tells before the list itself takes the focus silent: told again after.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus()) tell_current_line();
    });
}

void FirstLetterList::tell_current_line() {
    if (!QAccessible::isActive() || !currentIndex().isValid()) return;
    QAccessibleEvent line(this, QAccessible::Focus);
    line.setChild(currentIndex().row());
    QAccessible::updateAccessibility(&line);
}

}  // namespace toolkit

namespace toolkit {

void FirstLetterList::paintEvent(QPaintEvent* event) {
    QListWidget::paintEvent(event);
    if (!hasFocus() || currentIndex().isValid()) return;
    QPainter painter(viewport());
    painter.setPen(focus_outline(palette(), palette().color(QPalette::Base)));
    painter.drawRect(viewport()->rect().adjusted(0, 0, -1, -1));
}

}  // namespace toolkit
