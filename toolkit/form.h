#pragma once
// A top-level window as the handlers expect it.

#include <QWidget>
#include <functional>

class QAbstractButton;

namespace toolkit {

// Form_Activate runs once per window, after the window is first shown;
// showing it again, or coming back from another program or a message box,
// does not run it again. Closing the window from its title bar (or with the
// system's close command) ends the program at once.
//
// The window opens at its place, moved as little as needed to lie wholly
// on the screen's available area; a window larger than that area keeps its
// title bar and top-left corner on the screen (FitOnScreen).
class Form : public QWidget {
public:
    // Raises the handler on each click of the button, one of the form's
    // controls. A handler that leaves no control with the focus, as one does
    // that locks the frame of the focused button without moving the focus,
    // hands it to the control named by SetFocusAfterLock.
    void ConnectClick(QAbstractButton* button, std::function<void()> handler);
    void SetFocusAfterLock(QWidget* control) { focus_after_lock_ = control; }

protected:
    explicit Form(QWidget* parent = nullptr);

    virtual void Form_Activate() = 0;

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fit_on_screen();

    bool ativado_ = false;
    QWidget* focus_after_lock_ = nullptr;
};

}  // namespace toolkit
