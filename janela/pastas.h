#pragma once
// The settings file and the folder where the file dialogs open.

#include <QString>

namespace janela {

// The settings file: ~/.config/deadlock/deadlock.conf.
inline constexpr const char* Organizacao = "deadlock";
inline constexpr const char* Aplicacao = "deadlock";

// The last folder used or, the first time, the sample scenarios installed
// beside the program.
QString pasta_inicial();
void lembra_pasta(const QString& arquivo);

}  // namespace janela
