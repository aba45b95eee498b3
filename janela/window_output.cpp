#include "window_output.h"

#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>

namespace janela {

WindowOutput::WindowOutput(QListWidget& transcricao, QLabel& aviso) : transcricao_(transcricao), aviso_(aviso) {
    // However the list is emptied (a run, "&Limpar").
    QObject::connect(transcricao.model(), &QAbstractItemModel::modelReset, &transcricao, [this] {
        falas_.reset();
        transcricao_.setAccessibleDescription({});
    });
}

void WindowOutput::Clear() {
    transcricao_.clear();
    aviso_.hide();  // the warning belongs to the transcript it came with
}

void WindowOutput::AddItem(std::string linha) {
    transcricao_.addItem(QString::fromStdString(linha));
    speak_from(transcricao_.count() - 1);
}

void WindowOutput::speak_from(int first_line) {
    // Nothing shown changes, so the view is not told: it would lay out all
    // the lines at once for each.
    const QSignalBlocker calado(transcricao_.model());
    for (int k = first_line; k < transcricao_.count(); ++k) {
        QListWidgetItem* item = transcricao_.item(k);
        const QString fala = falas_.next(item->text());
        if (!fala.isEmpty()) item->setData(Qt::AccessibleTextRole, fala);
    }
}

void WindowOutput::set_outcome(const QString& sentence) { transcricao_.setAccessibleDescription(sentence); }

void WindowOutput::MostraDeadLock() { aviso_.show(); }

}  // namespace janela
