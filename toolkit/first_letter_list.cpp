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
    // Qt's list view tells of every new current line, also while another
    // window moves it: Orca 43 then leaves that window for the list.
    QAbstractItemView::currentChanged(current, previous);
    if (hasFocus() && !taking_focus_) tell_current_line();
}

void FirstLetterList::focusInEvent(QFocusEvent* event) {
    taking_focus_ = true;
    QListWidget::focusInEvent(event);
    taking_focus_ = false;
    // Coming back with its window, the list says what it said when it was
    // left (and what was announced meanwhile, which Orca 43 would cut).
    if (event->reason() == Qt::ActiveWindowFocusReason) return;
    // After Qt has told of the list itself, which it does once the list has
    // taken the focus: Orca 43 speaks only the last of the two.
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
