#include "map_request.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace toolkit {

namespace {

constexpr int FirstWait = 500;  // ms; an ordinary map is exposed long before
constexpr int Tries = 4;

// Lives with the window until the window is exposed or the tries are spent.
class MapRequest : public QObject {
public:
    explicit MapRequest(QWidget& window) : QObject(&window), window_(window) {
        window.windowHandle()->installEventFilter(this);
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, &MapRequest::ask_again);
        timer_.start(FirstWait);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && window_.windowHandle()->isExposed()) deleteLater();
        return QObject::eventFilter(watched, event);
    }

private:
    void ask_again() {
        if (!window_.isVisible()) return deleteLater();  // hidden on purpose meanwhile
        // Unmapped and mapped again, so that the window manager, now running,
        // gets a request of its own.
        window_.hide();
        window_.show();
        if (++tries_ == Tries) return deleteLater();
        timer_.start(FirstWait << tries_);
    }

    QWidget& window_;
    QTimer timer_;
    int tries_ = 0;
};

}  // namespace

void ask_again_until_exposed(QWidget& window) {
    if (QGuiApplication::platformName() != "xcb" || !window.windowHandle() || window.windowHandle()->isExposed())
        return;
    new MapRequest(window);
}

}  // namespace toolkit
