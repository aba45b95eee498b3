#include "form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <utility>

#include "box_focus.h"
#include "context_menu_key.h"
#include "end.h"
#include "focus.h"
#include "form_scroll.h"
#include "map_request.h"
#include "menu_start.h"
#include "readable_palette.h"
#include "screen_place.h"
#include "window_return.h"

namespace toolkit {

Form::Form(QWidget* parent) : QWidget(parent) {
    take_readable_palette();
    return_to_the_window_after_dialogs();
    open_context_menu_on_shift_f10();
    open_menus_on_their_first_item();
    name_empty_boxes_as_they_take_the_focus();
}

void Form::take_readable_palette() { setPalette(readable_palette(QApplication::palette(this))); }

bool Form::event(QEvent* event) {
    const bool done_one = QWidget::event(event);
    // A desktop that changes its colours changes the application's palette.
    if (event->type() == QEvent::ApplicationPaletteChange) take_readable_palette();
    return done_one;
}

void Form::connect_click(QAbstractButton* button, std::function<void()> handler) {
    connect(button, &QAbstractButton::clicked, this, [this, handler = std::move(handler)] {
        handler();
        if (!focusWidget() && focus_after_lock_ && focus_after_lock_->isEnabled() && focus_after_lock_->isVisible())
            SetFocus(focus_after_lock_);
    });
}

void Form::fit_on_screen() {
    if (!scroll_) scroll_ = new FormScroll(this, companions_);
    const QRect area = screen()->availableGeometry();
    const QSize margins = frameGeometry().size() - size();
    const QSize fits_in = scroll_->fit(area.size() - margins);
    if (fits_in != size()) resize(fits_in);
    const QRect frame = frameGeometry();
    const QPoint place = fit_to_screen(frame, area);
    if (place != frame.topLeft()) move(place);
}

void Form::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (activated_ || !windowHandle()) return;
    // Before the window is mapped its frame is not known yet; the place is
    // checked again once the window is on screen.
    fit_on_screen();
    // Form_Activate waits until the window is on screen, which is later
    // than its first show.
    if (!watching_) {
        watching_ = true;
        windowHandle()->installEventFilter(this);
        ask_again_until_exposed(*this);
    }
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
    if (!activated_ && watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
        activated_ = true;
        windowHandle()->removeEventFilter(this);
        fit_on_screen();
        // Queued, so that the window draws itself first.
        QTimer::singleShot(0, this, [this] { Form_Activate(); });
    }
    return QWidget::eventFilter(watched, event);
}

void Form::closeEvent(QCloseEvent* event) {
    event->accept();
    End();
}

}  // namespace toolkit
