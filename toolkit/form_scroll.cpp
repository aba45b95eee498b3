#include "form_scroll.h"

#include <QApplication>
#include <QEvent>
#include <algorithm>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>

namespace toolkit {

FormScroll::FormScroll(QWidget* form)
    : QObject(form),
      form_(form),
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
    connected_ = size != complete_;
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
    const int espessura = thickness();
    // A bar along one edge takes room from the other direction.
    bool desce = connected_ && janela.height() < complete_.height();
    const bool atravessa = connected_ && janela.width() - (desce ? espessura : 0) < complete_.width();
    desce = connected_ && janela.height() - (atravessa ? espessura : 0) < complete_.height();
    const QSize visto = janela - QSize(desce ? espessura : 0, atravessa ? espessura : 0);

    vertical_->setGeometry(janela.width() - espessura, 0, espessura, visto.height());
    horizontal_->setGeometry(0, janela.height() - espessura, visto.width(), espessura);
    vertical_->setRange(0, desce ? complete_.height() - visto.height() : 0);
    horizontal_->setRange(0, atravessa ? complete_.width() - visto.width() : 0);
    vertical_->setPageStep(visto.height());
    horizontal_->setPageStep(visto.width());
    vertical_->setSingleStep(visto.height() / 20 + 1);
    horizontal_->setSingleStep(visto.width() / 20 + 1);
    vertical_->setVisible(desce);
    horizontal_->setVisible(atravessa);
    for (QScrollBar* bar : {vertical_, horizontal_}) bar->raise();
    // The ranges keep the values inside; without bars the plane is back.
    scroll_to({horizontal_->value(), vertical_->value()});
}

void FormScroll::scroll_to(QPoint offset) {
    const QPoint step = offset_ - offset;
    if (step.isNull()) return;
    offset_ = offset;
    for (QObject* child : form_->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w || w->isWindow() || w == vertical_ || w == horizontal_) continue;
        w->move(w->pos() + step);
    }
}

void FormScroll::bring_into_view(QWidget* control) {
    const QRect place(control->mapTo(form_, QPoint(0, 0)), control->size());
    const QSize visto = shown();
    const auto eixo = [](int start, int ending, int visible) {
        if (ending > visible) return std::min(ending - visible, start);  // the start stays in view
        return start < 0 ? start : 0;
    };
    vertical_->setValue(vertical_->value() + eixo(place.top(), place.bottom() + 1, visto.height()));
    horizontal_->setValue(horizontal_->value() + eixo(place.left(), place.right() + 1, visto.width()));
}

bool FormScroll::eventFilter(QObject* watched, QEvent* event) {
    if (watched == form_) {
        if (event->type() == QEvent::Resize) {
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
