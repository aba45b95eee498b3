#pragma once
// The save dialogs' naming, shared by every file the window writes.

#include <QString>

class QWidget;

namespace janela {

// The file a save dialog names, from the save folder (remembered by the
// caller once the file is saved), with the suffix (given without its dot)
// added when none is typed; empty when the dialog is cancelled. `suggested`
// is the name it offers.
QString name_to_save(QWidget* owner, const char* title, const char* filter, const char* suffix,
                     const QString& suggested = {});

}  // namespace janela
