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
      completo_(form->size()),
      vertical_(new QScrollBar(Qt::Vertical, form)),
      horizontal_(new QScrollBar(Qt::Horizontal, form)) {
    for (QScrollBar* barra : {vertical_, horizontal_}) {
        barra->hide();
        connect(barra, &QScrollBar::valueChanged, this,
                [this] { scroll_to({horizontal_->value(), vertical_->value()}); });
    }
    form->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (ligado_ && now && form_->isAncestorOf(now)) bring_into_view(now);
    });
}

int FormScroll::thickness() const { return form_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vertical_); }

QSize FormScroll::fit(QSize room) {
    QSize tamanho = completo_.boundedTo(room);
    ligado_ = tamanho != completo_;
    if (tamanho.height() < completo_.height()) tamanho.rwidth() = std::min(completo_.width() + thickness(), room.width());
    if (tamanho.width() < completo_.width()) tamanho.rheight() = std::min(completo_.height() + thickness(), room.height());
    lay_out();
    return tamanho;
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
    bool desce = ligado_ && janela.height() < completo_.height();
    const bool atravessa = ligado_ && janela.width() - (desce ? espessura : 0) < completo_.width();
    desce = ligado_ && janela.height() - (atravessa ? espessura : 0) < completo_.height();
    const QSize visto = janela - QSize(desce ? espessura : 0, atravessa ? espessura : 0);

    vertical_->setGeometry(janela.width() - espessura, 0, espessura, visto.height());
    horizontal_->setGeometry(0, janela.height() - espessura, visto.width(), espessura);
    vertical_->setRange(0, desce ? completo_.height() - visto.height() : 0);
    horizontal_->setRange(0, atravessa ? completo_.width() - visto.width() : 0);
    vertical_->setPageStep(visto.height());
    horizontal_->setPageStep(visto.width());
    vertical_->setSingleStep(visto.height() / 20 + 1);
    horizontal_->setSingleStep(visto.width() / 20 + 1);
    vertical_->setVisible(desce);
    horizontal_->setVisible(atravessa);
    for (QScrollBar* barra : {vertical_, horizontal_}) barra->raise();
    // The ranges keep the values inside; without bars the plane is back.
    scroll_to({horizontal_->value(), vertical_->value()});
}

void FormScroll::scroll_to(QPoint offset) {
    const QPoint passo = deslocamento_ - offset;
    if (passo.isNull()) return;
    deslocamento_ = offset;
    for (QObject* filho : form_->children()) {
        auto* w = qobject_cast<QWidget*>(filho);
        if (!w || w->isWindow() || w == vertical_ || w == horizontal_) continue;
        w->move(w->pos() + passo);
    }
}

void FormScroll::bring_into_view(QWidget* control) {
    const QRect lugar(control->mapTo(form_, QPoint(0, 0)), control->size());
    const QSize visto = shown();
    const auto eixo = [](int inicio, int fim, int visivel) {
        if (fim > visivel) return std::min(fim - visivel, inicio);  // the start stays in view
        return inicio < 0 ? inicio : 0;
    };
    vertical_->setValue(vertical_->value() + eixo(lugar.top(), lugar.bottom() + 1, visto.height()));
    horizontal_->setValue(horizontal_->value() + eixo(lugar.left(), lugar.right() + 1, visto.width()));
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
