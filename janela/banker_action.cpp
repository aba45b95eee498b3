// "Algoritmo do banqueiro" in the main window's context menus (Ctrl+B), and
// the banker's window it opens, made the first time so that the program
// starts without it.

#include <QAction>

#include "frm_principal.h"
#include "janela_banqueiro.h"
#include "toolkit/first_letter_list.h"

namespace janela {

void FrmPrincipal::add_banker_action() {
    auto* action = new QAction("Algoritmo do banqueiro", this);
    action->setObjectName("acaoBanqueiro");
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    connect(action, &QAction::triggered, this, [this] { show_banker(); });
    addAction(action);
    ListBox3->addAction(action);
}

BankerWindow& FrmPrincipal::banker_window() {
    if (!banker_window_) banker_window_ = new BankerWindow(*this);
    return *banker_window_;
}

BankerWindow& FrmPrincipal::show_banker() {
    BankerWindow& window = banker_window();
    window.show();
    window.raise();
    window.activateWindow();
    return window;
}

}  // namespace janela
