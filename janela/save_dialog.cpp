#include "save_dialog.h"

#include <QFileDialog>

#include "pastas.h"

namespace janela {

// The dialog adds the suffix to a name typed without one itself, so that its
// question before replacing a file asks about the file that is written.
QString name_to_save(QWidget* owner, const char* title, const char* filter, const char* suffix,
                     const QString& suggested) {
    QFileDialog dialog(owner, title, save_folder(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(suffix);
    if (!suggested.isEmpty()) dialog.selectFile(suggested);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().front();
}

}  // namespace janela
