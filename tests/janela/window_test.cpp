/*
 * Gives each test function a freshly opened window and its own box watcher.
 */
#include "window_test.h"

#include <QTest>

#include "window_driver.h"

void WindowTest::init() {
    boxes_ = std::make_unique<MessageBoxes>();
    window_ = open_window(*boxes_);
    QVERIFY(window_);
}

void WindowTest::cleanup() {
    window_.reset();
    boxes_.reset();
}
