#pragma once
// The window program's command line, read before Qt is started: what needs
// no display (help, version, a wrong command line) is answered without one.

#include <QString>
#include <QStringList>

namespace janela {

struct CommandLine {
    enum Action { OpenWindow, Report, Help, Version, Wrong };
    Action action = OpenWindow;
    QString scenario;  // OpenWindow: a scenario file to open in it, or empty; Report: the one reported on
    QString report;    // Report: the PDF file to write
    QString error;     // Wrong: what is wrong, in a few words
    bool screen_named = false;  // -platform or -display: Qt is told where to draw
};

// Reads the arguments as given to main, the program's name first. Qt's own
// options (-platform, -style, -reverse...) are accepted and left to Qt.
CommandLine read_command_line(const QStringList& arguments);

// The answer to --help, and the line that follows a wrong command line.
extern const char* const HelpText;
extern const char* const UsageLine;

// Whether the window has somewhere to be drawn: a screen named on the command
// line or in QT_QPA_PLATFORM, or an X or Wayland session. Without one Qt
// would abort with a message about its plugins.
bool has_screen(const CommandLine& line);
extern const char* const NoScreenLine;

}  // namespace janela
