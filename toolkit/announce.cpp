#include "announce.h"

#include <QApplication>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace toolkit {

namespace {

class Announcer : public QObject {
public:
    Announcer() {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            give_back();
            if (!pending_.isEmpty()) lend(now);
        });
    }

    void add(const QString& text) {
        pending_.append(text);
        // After the event: a handler that moves the focus does so after it
        // has shown what it announces.
        if (pending_.size() == 1)
            QTimer::singleShot(0, this, [this] {
                if (pending_.isEmpty()) return;
                give_back();
                lend(QApplication::focusWidget());
            });
    }

private:
    // Set while the control takes the focus, before Qt tells assistive
    // technology of it, so that the reader asks for the new description.
    void lend(QWidget* control) {
        if (!control) return;  // the next control to take it, or the one that has it after the event
        holder_ = control;
        own_ = control->accessibleDescription();
        QStringList parts_list = std::exchange(pending_, {});
        if (!own_.isEmpty()) parts_list.append(own_);
        control->setAccessibleDescription(parts_list.join(". "));
    }

    void give_back() {
        if (holder_) holder_->setAccessibleDescription(own_);
        holder_ = nullptr;
    }

    QStringList pending_;
    QPointer<QWidget> holder_;    // the control whose description carries the texts
    QString own_;                 // its own description
};

}  // namespace

void announce(const QString& text) {
    static Announcer* const announcer = new Announcer;  // lives as long as the program
    announcer->add(text);
}

}  // namespace toolkit
