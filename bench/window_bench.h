#pragma once
// What the window's benchmarks share: the application, offscreen unless
// QT_QPA_PLATFORM says otherwise, and the guards that keep message boxes
// out of what is measured.

#include <QApplication>
#include <QMessageBox>

// One for the whole program and never destroyed, so that it outlives every
// window and Qt's own statics.
inline void start_application() {
    static const QApplication* app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "bench";
        static char* argv[] = {name, nullptr};
        return new QApplication(argc, argv);
    }();
    (void)app;
}

// Closes any message box at once and remembers it: none may come up while
// measuring (it would mean a refused step), and none may hang the run.
class BoxGuard : public QObject {
public:
    BoxGuard() { qApp->installEventFilter(this); }
    ~BoxGuard() override { qApp->removeEventFilter(this); }
    bool shown = false;

protected:
    bool eventFilter(QObject* object, QEvent* event_) override {
        if (event_->type() == QEvent::Show)
            if (auto* box = qobject_cast<QMessageBox*>(object)) {
                shown = true;
                QMetaObject::invokeMethod(box, &QDialog::reject, Qt::QueuedConnection);
            }
        return false;
    }
};

// FrmPrincipal greets the user through a call that it queues once the
// window is exposed. Held back here, so that the welcome box stays out of
// what is measured.
class HoldWelcome : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event_) override { return event_->type() == QEvent::MetaCall; }
};
