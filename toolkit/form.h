#pragma once
// A top-level window as the handlers expect it.

#include <QWidget>

namespace toolkit {

// Form_Activate runs once per window, after the window is first shown;
// showing it again, or coming back from another program or a message box,
// does not run it again. Closing the window from its title bar (or with the
// system's close command) ends the program at once.
class Form : public QWidget {
protected:
    explicit Form(QWidget* parent = nullptr);

    virtual void Form_Activate() = 0;

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool ativado_ = false;
};

}  // namespace toolkit
