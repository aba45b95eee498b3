#pragma once
// A top-level window as the handlers expect it.

#include <QHash>
#include <QWidget>
#include <functional>

class QAbstractButton;

namespace toolkit {

class FormScroll;

// Form_Activate runs once per window, after the window is first shown;
// showing it again, or coming back from another program or a message box,
// does not run it again. A window manager that drops the window's first map
// request is asked again (ask_again_until_exposed). Closing the window from its title bar (or with the
// system's close command) ends the program at once.
//
// The window opens at its place, moved as little as needed to lie wholly
// on the screen's available area (fit_to_screen). On a screen too small for
// it (a small screen, a large scale factor) it opens as large as the area
// and its controls scroll under scroll bars, which only such a screen
// shows (FormScroll).
//
// A form also makes the program's windows easier to use: locked controls
// and the focus readable (readable_palette, under any palette the desktop
// gives), the window it stood over active again after any dialog
// (return_to_the_window_after_dialogs), Shift+F10 for the context menu
// (open_context_menu_on_shift_f10), menus that open on their first item
// (open_menus_on_their_first_item) and empty boxes named as they take the
// focus (name_empty_boxes_as_they_take_the_focus).
class Form : public QWidget {
public:
    // Raises the handler on each click of the button, one of the form's
    // controls. A handler that leaves no control with the focus, as one does
    // that locks the frame of the focused button without moving the focus,
    // hands it to the control named by set_focus_after_lock.
    void connect_click(QAbstractButton* button, std::function<void()> handler);
    void set_focus_after_lock(QWidget* control) { focus_after_lock_ = control; }
    // On a screen too small for the form, the companion scrolls into view
    // with the control whenever the control takes the focus and both fit.
    void keep_in_view_with(const QWidget* control, QWidget* companion) { companions_.insert(control, companion); }

protected:
    explicit Form(QWidget* parent = nullptr);

    virtual void Form_Activate() = 0;

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fit_on_screen();
    void take_readable_palette();

    bool activated_ = false;
    bool watching_ = false;  // for the first exposure, since the first show
    QWidget* focus_after_lock_ = nullptr;
    FormScroll* scroll_ = nullptr;  // made with the first show, at the form's full size
    QHash<const QWidget*, QWidget*> companions_;
};

}  // namespace toolkit
