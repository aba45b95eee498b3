#include "window_output.h"

#include <QLabel>
#include <QListWidget>

namespace janela {

WindowOutput::WindowOutput(QListWidget& transcricao, QLabel& aviso) : transcricao_(transcricao), aviso_(aviso) {}

void WindowOutput::Clear() {
    transcricao_.clear();
    aviso_.hide();  // the warning belongs to the transcript it came with
}

void WindowOutput::AddItem(std::string linha) { transcricao_.addItem(QString::fromStdString(linha)); }

void WindowOutput::MostraDeadLock() { aviso_.show(); }

}  // namespace janela
