#include "end.h"

#include <QCoreApplication>
#include <utility>

namespace toolkit {

namespace {

std::function<void()>& end_action() {
    // Exiting the application leaves every running event loop, a modal
    // box's included, before any queued event is handled.
    static std::function<void()> action = [] { QCoreApplication::exit(0); };
    return action;
}

}  // namespace

void End() { end_action()(); }

std::function<void()> set_end_action(std::function<void()> action) {
    return std::exchange(end_action(), std::move(action));
}

}  // namespace toolkit
