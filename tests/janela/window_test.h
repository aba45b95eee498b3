#pragma once
// What the window's test classes share: before each test function the
// window opens as the program opens it, its welcome box answered, and after
// it the window and the boxes' watch go.

#include <QObject>
#include <memory>

#include "janela/frm_principal.h"
#include "message_boxes.h"

class WindowTest : public QObject {
    Q_OBJECT

protected slots:
    // Qt Test runs them around each test function of a derived class; one
    // that needs more calls them from its own.
    void init();
    void cleanup();

protected:
    std::unique_ptr<MessageBoxes> boxes_;
    std::unique_ptr<janela::FrmPrincipal> window_;
};
