#pragma once
// The settings file and the folder where the file dialogs open.

#include <QString>

namespace janela {

// The settings file: ~/.config/deadlock/deadlock.conf.
inline constexpr const char* Organizacao = "deadlock";
inline constexpr const char* Aplicacao = "deadlock";

// Where the open dialog opens: the last folder opened from or, the first
// time, the sample scenarios installed beside the program.
QString start_folder();
void remember_folder(const QString& file_name);

// Where the save dialogs open, kept only while it can be written into: the
// folder last saved into or of the scenario last opened, whichever came
// last; the first time, the user's documents.
QString save_folder();
// Remembers the folder of a file saved or opened, when it can be written into.
void remember_save_folder(const QString& file);

}  // namespace janela
