/*
 * Scrolls a form by moving its direct children, with two scroll bars as the source of the
 * position. fit decides whether scrolling is on and returns a size for the caller to apply; the
 * resize that follows reaches the event filter, which has lay_out set the bars' ranges. Focus and
 * wheel work through a bar too, and its valueChanged signal leads to scroll_to, which moves the
 * controls and keeps the applied scroll in offset_.
 */
#include "form_scroll.h"

#include <QApplication>
#include <QEvent>
#include <algorithm>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>

namespace toolkit {

// The form must have its full size here: complete_ is taken once, and each later fit measures
// against it. The companions stay a reference, so pairs added afterwards count.
FormScroll::FormScroll(QWidget* form, const QHash<const QWidget*, QWidget*>& companions)
    : QObject(form),
      form_(form),
      companions_(companions),
      complete_(form->size()),
      vertical_(new QScrollBar(Qt::Vertical, form)),
      horizontal_(new QScrollBar(Qt::Horizontal, form)) {
    for (QScrollBar* bar : {vertical_, horizontal_}) {
        bar->hide();
        connect(bar, &QScrollBar::valueChanged, this,
                [this] { scroll_to({horizontal_->value(), vertical_->value()}); });
    }
    form->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (connected_ && now && form_->isAncestorOf(now)) bring_into_view(now);
    });
}

int FormScroll::thickness() const { return form_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vertical_); }

QSize FormScroll::fit(QSize room) {
    QSize size = complete_.boundedTo(room);
    // While this is false lay_out shows no bars, even if the window is made smaller later.
    connected_ = size != complete_;
    // The bar on the right needs width of its own: a form of 800 by 600 in a room of 1000 by 500,
    // with a bar of 16, gets 816 by 500.
    if (size.height() < complete_.height()) size.rwidth() = std::min(complete_.width() + thickness(), room.width());
    if (size.width() < complete_.width()) size.rheight() = std::min(complete_.height() + thickness(), room.height());
    lay_out();
    return size;
}

// The part of the window the controls show in: what the scroll bars leave.
QSize FormScroll::shown() const {
    return form_->size() - QSize(vertical_->isVisible() ? vertical_->width() : 0,
                                 horizontal_->isVisible() ? horizontal_->height() : 0);
}

void FormScroll::lay_out() {
    const QSize janela = form_->size();
    const int thickness_value = thickness();
    // A bar along one edge takes room from the other direction.
    bool goes_down = connected_ && janela.height() < complete_.height();
    const bool crosses = connected_ && janela.width() - (goes_down ? thickness_value : 0) < complete_.width();
    // Asked again because the bottom bar takes height: for a form of 800 by 600 in a window of 790
    // by 610, 610 is enough at first, but a bottom bar of 16 leaves 594, so both bars show.
    goes_down = connected_ && janela.height() - (crosses ? thickness_value : 0) < complete_.height();
    const QSize seen = janela - QSize(goes_down ? thickness_value : 0, crosses ? thickness_value : 0);

    vertical_->setGeometry(janela.width() - thickness_value, 0, thickness_value, seen.height());
    horizontal_->setGeometry(0, janela.height() - thickness_value, seen.width(), thickness_value);
    vertical_->setRange(0, goes_down ? complete_.height() - seen.height() : 0);
    horizontal_->setRange(0, crosses ? complete_.width() - seen.width() : 0);
    vertical_->setPageStep(seen.height());
    horizontal_->setPageStep(seen.width());
    vertical_->setSingleStep(seen.height() / 20 + 1);
    horizontal_->setSingleStep(seen.width() / 20 + 1);
    vertical_->setVisible(goes_down);
    horizontal_->setVisible(crosses);
    for (QScrollBar* bar : {vertical_, horizontal_}) bar->raise();
    // The ranges keep the values inside; without bars the plane is back.
    scroll_to({horizontal_->value(), vertical_->value()});
}

void FormScroll::scroll_to(QPoint offset) {
    // The move is relative to the scroll already applied: from 0 to 30 the step is -30 and the
    // controls go up.
    const QPoint step = offset_ - offset;
    if (step.isNull()) return;
    offset_ = offset;
    for (QObject* child : form_->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // A child that is a window has its place on the screen, not in the plane.
        if (!w || w->isWindow() || w == vertical_ || w == horizontal_) continue;
        w->move(w->pos() + step);
    }
}

void FormScroll::bring_into_view(QWidget* control) {
    const auto place_of = [this](const QWidget* w) { return QRect(w->mapTo(form_, QPoint(0, 0)), w->size()); };
    QRect place = place_of(control);
    const QSize seen = shown();
    if (const QWidget* companion = companions_.value(control); companion && companion->isVisible()) {
        const QRect both = place.united(place_of(companion));
        if (both.width() <= seen.width() && both.height() <= seen.height()) place = both;
    }
    // Gives the change to a bar's value, since the places already include the scroll. With 500
    // visible, a control from 520 to 545 gives 45 and ends at the edge; one from 100 to 700 gives
    // 100, which puts its start at 0.
    const auto axis = [](int start, int ending, int visible) {
        if (ending > visible) return std::min(ending - visible, start);  // the start stays in view
        return start < 0 ? start : 0;
    };
    vertical_->setValue(vertical_->value() + axis(place.top(), place.bottom() + 1, seen.height()));
    horizontal_->setValue(horizontal_->value() + axis(place.left(), place.right() + 1, seen.width()));
}

bool FormScroll::eventFilter(QObject* watched, QEvent* event) {
    if (watched == form_) {
        if (event->type() == QEvent::Resize) {
            // The form already has its new size here, and the event still goes on to it.
            lay_out();
        } else if (event->type() == QEvent::Wheel && vertical_->isVisible()) {
            // A wheel turned over the window's ground, or over a control
            // that does not take it.
            QApplication::sendEvent(vertical_, event);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace toolkit
