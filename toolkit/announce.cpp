#include "announce.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace toolkit {

namespace {

// An invisible notification in a window, which a reader says each time it
// shows; it takes no room, no click and no focus.
class Notice : public QWidget {
    Q_OBJECT

public:
    explicit Notice(QWidget* window) : QWidget(window) {
        static const bool installed = [] {
            QAccessible::installFactory([](const QString& class_name, QObject* object) -> QAccessibleInterface* {
                if (class_name != QLatin1String(staticMetaObject.className())) return nullptr;
                return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
            });
            return true;
        }();
        (void)installed;
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(0, 0, 0, 0);
        hide();
    }

    void say(const QString& text) {
        hide();
        setAccessibleName(text);
        show();
    }
};

void notify(QWidget* control, const QString& text) {
    QWidget* window = control->window();
    Notice* notice = window->findChild<Notice*>(QString(), Qt::FindDirectChildrenOnly);
    if (!notice) notice = new Notice(window);
    notice->say(text);
}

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
                // Without a control with the focus, the next to take it.
                if (pending_.isEmpty() || !QApplication::focusWidget()) return;
                // Orca 43 cannot say a new description (Qt 6.4 sends none of its text): a notification shows.
                notify(QApplication::focusWidget(), std::exchange(pending_, {}).join(". "));
            });
    }

private:
    // Set while the control takes the focus, before Qt tells assistive
    // technology of it, so that the reader asks for the new description.
    void lend(QWidget* control) {
        if (!control) return;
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

#include "announce.moc"
