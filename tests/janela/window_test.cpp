#include "window_test.h"

#include <QTest>

#include "window_driver.h"

void WindowTest::init() {
    boxes_ = std::make_unique<MessageBoxes>();
    janela_ = open_window(*boxes_);
    QVERIFY(janela_);
}

void WindowTest::cleanup() {
    janela_.reset();
    boxes_.reset();
}
