/*
 * Polls for a visible modal message box, records its contents and gives it the next queued answer.
 * The timer fires inside the box's own event loop too, so a test blocked in a modal call goes on.
 * Queue answers before that call.
 */
#include "message_boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <algorithm>

MessageBoxes::MessageBoxes() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
    timer_.start();
}

bool MessageBoxes::wait_for(qsizetype count, int timeout_ms) {
    return QTest::qWaitFor([&] { return shown.size() >= count; }, timeout_ms);
}

void MessageBoxes::poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || box == answered_) return;
    // Set before answering, so that a box still visible at the next tick is not recorded twice.
    answered_ = box;

    ShownBox seen{box->text(), box->windowTitle(), box->icon(), {}};
    for (const QAbstractButton* b : box->buttons()) seen.buttons.append(b->text());
    // Sorting makes the list independent of the button layout: OK, Cancelar becomes Cancelar, OK.
    seen.buttons.sort();
    shown.append(seen);

    const Pending answer = answers_.isEmpty() ? Pending{Answer::Close, {}} : answers_.takeFirst();
    switch (answer.answer) {
    case Answer::Click: {
        const auto buttons = box->buttons();
        const auto it = std::find_if(buttons.begin(), buttons.end(),
                                     [&](const QAbstractButton* b) { return b->text() == answer.button; });
        if (it != buttons.end()) {
            QTest::mouseClick(*it, Qt::LeftButton);
            return;
        }
        box->close();  // no such button: the recorded buttons tell the test
        return;
    }
    case Answer::Escape:
        QTest::keyClick(box, Qt::Key_Escape);
        return;
    case Answer::Close:
        box->close();
        return;
    }
}
