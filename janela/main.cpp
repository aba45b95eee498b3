// Opens the window, with a scenario file when one is given; the program ends
// when the window is closed or "&Sair" is confirmed. --help and --version
// answer on the terminal instead, and --relatorio writes a scenario's report,
// all without a display; without one the window is not tried.

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

#include <csignal>
#include <cstdio>

#include "janela/command_line.h"
#include "janela/frm_principal.h"
#include "janela/report_command.h"

namespace {

constexpr int NoScreen = 1;
constexpr int WrongCommandLine = 2;

QStringList arguments_as_given(int argc, char* argv[]) {
    QStringList arguments_list;
    for (int a = 0; a < argc; ++a) arguments_list << QString::fromLocal8Bit(argv[a]);
    return arguments_list;
}

// The program's icon, installed with the desktop entry, for every window.
void take_program_icon() { QApplication::setWindowIcon(QIcon::fromTheme("deadlock")); }

}  // namespace

int main(int argc, char* argv[]) {
    // A file-size limit (ulimit -f) fails the save, which is told and keeps
    // the old file, instead of ending the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    const janela::CommandLine command_line = janela::read_command_line(arguments_as_given(argc, argv));
    switch (command_line.action) {
    case janela::CommandLine::Version:
        std::fputs("deadlock " PROJECT_VERSION "\n", stdout);
        return 0;
    case janela::CommandLine::Help:
        std::fputs(janela::HelpText, stdout);
        return 0;
    case janela::CommandLine::Wrong:
        std::fprintf(stderr, "deadlock: %s\n%s", qPrintable(command_line.error), janela::UsageLine);
        return WrongCommandLine;
    case janela::CommandLine::Report:
        return janela::report_command(argc, argv, command_line.report, command_line.scenario);
    case janela::CommandLine::OpenWindow:
        if (janela::has_screen(command_line)) break;
        std::fputs(janela::NoScreenLine, stderr);
        return NoScreen;
    }

    QApplication app(argc, argv);  // takes Qt's own options out of the arguments
    // The window speaks Portuguese, and so do Qt's own texts in it: the file
    // dialogs and the boxes' editing menus (when the translations are installed).
    QTranslator qt_texts;
    if (qt_texts.load(QLocale(QLocale::Portuguese, QLocale::Brazil), "qtbase", "_",
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qt_texts);
    QGuiApplication::setDesktopFileName("deadlock");
    janela::FrmPrincipal janela;
    if (command_line.scenario.isEmpty()) {
        janela.show();
        // Looked up while the window manager maps the window: finding the
        // icon reads the icon theme's whole index, the longest step of the
        // start. The window has it before it is drawn.
        take_program_icon();
    } else {
        // Opened before the window shows, so that the welcome box comes up
        // over the scenario; a file that cannot be opened says so first, in
        // a box with the icon.
        take_program_icon();
        janela.open_scenario(command_line.scenario);
        janela.show();
    }
    return QApplication::exec();
}
