#pragma once
// The calculation's output as the window shows it.

#include "calculo/deteccao.h"

class QLabel;
class QListWidget;

namespace janela {

// The transcript is the list box and the deadlock indication is the warning
// label being shown.
class WindowOutput : public calculo::SaidaCalculo {
public:
    WindowOutput(QListWidget& transcricao, QLabel& aviso);

    void Clear() override;
    void AddItem(std::string linha) override;
    void MostraDeadLock() override;

private:
    QListWidget& transcricao_;
    QLabel& aviso_;
};

}  // namespace janela
