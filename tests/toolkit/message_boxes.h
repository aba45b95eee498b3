#pragma once
// Answers the message boxes a test causes, and records what each showed, so
// that a test asserts afterwards and a missing or extra box never hangs it.

#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

struct ShownBox {
    QString text;
    QString title;
    QMessageBox::Icon icon;
    QStringList buttons;  // their texts, sorted
};

class MessageBoxes {
public:
    // How a box is closed: a click on the button with this text, Esc, or
    // the box's own close command.
    enum class Answer { Click, Escape, Close };

    MessageBoxes();

    // Answers for the next boxes, in order. A box shown without an answer
    // waiting is recorded and closed.
    void click(const QString& button) { answers_.append({Answer::Click, button}); }
    void press_escape() { answers_.append({Answer::Escape, {}}); }
    void close() { answers_.append({Answer::Close, {}}); }

    // Processes events until `count` boxes have been shown in all.
    bool wait_for(qsizetype count, int timeout_ms = 5000);

    QList<ShownBox> shown;

private:
    struct Pending {
        Answer answer;
        QString button;
    };
    void poll();

    QTimer timer_;
    QPointer<QMessageBox> answered_;  // the box last answered, until it is gone
    QList<Pending> answers_;
};
