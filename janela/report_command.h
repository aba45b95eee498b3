#pragma once
// deadlock --relatorio SAIDA.pdf CENARIO.json: the report of a scenario file,
// made without a window and without a display.

#include <QString>

namespace janela {

// Writes the report of the scenario file `file_name` to the PDF file `output`:
// reads it, takes it through the window's input steps and the run, and
// writes the PDF through the window's saving. Makes its own application on the offscreen platform
// from argc and argv (Qt's own options among them). Returns the exit
// status: 0 when the report was written, 1 when the scenario could not be
// read or a step refused it, 2 when the scenario and the PDF are one file
// (the rest of a wrong command line is the caller's), 3 when the PDF could
// not be written; every failure is one line on standard error.
int report_command(int argc, char* argv[], const QString& output, const QString& file_name);

}  // namespace janela
