#pragma once
// deadlock --relatorio SAIDA.pdf CENARIO.json: the report of a scenario file,
// made without a window and without a display.

#include <QCommandLineOption>

class QCommandLineParser;

namespace relatorio {

// The option, for the program's command line and its help.
QCommandLineOption report_option();

// Writes the report of the scenario file that the command line names:
// reads it, takes it through the window's input steps and the run, and
// writes the PDF. Makes its own application on the offscreen platform
// from argc and argv. Returns the exit status: 0 when the report was
// written, 1 when the scenario could not be read or a step refused it,
// 2 for a wrong command line, 3 when the PDF could not be written; every
// failure is one line on standard error.
int report_command(int argc, char* argv[], QCommandLineParser& parser, const QCommandLineOption& option);

}  // namespace relatorio
