#include "first_letter_list.h"

#include <QPainter>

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
