#pragma once
// What the window's benchmarks share: the application, offscreen unless
// QT_QPA_PLATFORM says otherwise, the guards that keep message boxes out of
// what is measured, and the scenario they type in.

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QWindow>
#include <array>

#include "janela/frm_principal.h"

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

// QTest::qWaitForWindowExposed sleeps 10 ms between its checks, which would
// swamp a few milliseconds of work; this checks after every pass of events.
inline void wait_exposed(const QWidget& window) {
    while (!window.windowHandle()->isExposed()) QCoreApplication::processEvents();
}

template <class T = QWidget>
T* control(const QWidget& window, const QString& name) {
    auto* w = window.findChild<T*>(name);
    if (!w) qFatal("no control %s", qPrintable(name));
    return w;
}

// The scenario of the run's benchmark, 5 processes x 6 resource types:
// process 2 runs first, then 1, 3, 4 and 5, in 11 steps, and the run writes
// 179 lines.
inline constexpr std::array<const char*, 6> E{"9", "8", "7", "9", "8", "7"};
inline constexpr std::array<const char*, 30> C{"1", "0", "2", "1", "0", "1",  //
                                               "2", "1", "0", "0", "1", "1",  //
                                               "0", "2", "1", "1", "0", "0",  //
                                               "1", "1", "1", "0", "2", "1",  //
                                               "0", "1", "0", "2", "1", "1"};
inline constexpr std::array<const char*, 30> R{"6", "3", "3", "3", "3", "3",  //
                                               "1", "1", "1", "1", "1", "1",  //
                                               "2", "1", "1", "1", "2", "2",  //
                                               "4", "4", "4", "4", "4", "4",  //
                                               "5", "5", "5", "5", "5", "5"};
inline constexpr int kLines = 179;

// Shows the window and types the scenario in as far as the request step,
// whose "Finalizar" is next.
inline void type_scenario(janela::FrmPrincipal& window) {
    window.show();
    wait_exposed(window);
    control<QRadioButton>(window, "Option6")->setChecked(true);
    control<QRadioButton>(window, "Option11")->setChecked(true);
    control<QPushButton>(window, "btnCriar")->click();
    for (int r = 1; r <= 6; ++r) control<QLineEdit>(window, QStringLiteral("txtR%1").arg(r))->setText(E[r - 1]);
    control<QPushButton>(window, "btnOkRecExist")->click();
    for (int k = 1; k <= 30; ++k) {
        control<QLineEdit>(window, QStringLiteral("txtLinha%1").arg(k))->setText(C[k - 1]);
        control<QLineEdit>(window, QStringLiteral("txtReq%1").arg(k))->setText(R[k - 1]);
    }
    control<QPushButton>(window, "btnFinalizaMC")->click();
}
