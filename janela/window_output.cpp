#include "window_output.h"

#include <QLabel>
#include <QListWidget>
#include <QStringList>

namespace janela {

WindowOutput::WindowOutput(QListWidget& transcricao, QLabel& aviso) : transcricao_(transcricao), aviso_(aviso) {}

void WindowOutput::Clear() {
    transcricao_.clear();
    aviso_.hide();  // the warning belongs to the transcript it came with
}

void WindowOutput::AddItem(std::string linha) { transcricao_.addItem(QString::fromStdString(linha)); }

void WindowOutput::AddItems(std::span<const std::string_view> linhas) {
    QStringList textos;
    textos.reserve(static_cast<qsizetype>(linhas.size()));
    for (const std::string_view linha : linhas)
        textos.append(QString::fromUtf8(linha.data(), static_cast<qsizetype>(linha.size())));
    transcricao_.addItems(textos);
}

void WindowOutput::MostraDeadLock() { aviso_.show(); }

}  // namespace janela
