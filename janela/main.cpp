// Opens the window; the program ends when the window is closed or "&Sair"
// is confirmed. --help and --version answer on the terminal instead, and
// --relatorio writes a scenario's report without a window.

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>

#include <cstdio>

#include "janela/frm_principal.h"
#include "relatorio/command.h"

namespace {

constexpr int WrongCommandLine = 2;

QStringList arguments_as_given(int argc, char* argv[]) {
    QStringList argumentos;
    for (int a = 0; a < argc; ++a) argumentos << QString::fromLocal8Bit(argv[a]);
    return argumentos;
}

}  // namespace

int main(int argc, char* argv[]) {
    QCommandLineParser parser;
    // Qt's own options are single-dash words: "-reverse" is not "-r -e -v ...".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        "Walks through the deadlock-detection algorithm for multiple resource instances.\n"
        "Qt's own options, such as -platform or -style, are accepted too.");
    const QCommandLineOption help({"h", "help"}, "Displays this help.");
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption opcao_relatorio = relatorio::report_option();
    parser.addOption(opcao_relatorio);

    // Help and version are answered before QApplication, which needs a
    // display. Qt's own options are not taken out yet, so this first reading
    // ignores what it does not know.
    parser.parse(arguments_as_given(argc, argv));
    if (parser.isSet(version)) {
        std::fputs("deadlock " PROJECT_VERSION "\n", stdout);
        return 0;
    }
    if (parser.isSet(help)) {
        const QCoreApplication app(argc, argv);  // the help's usage line names the program
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    if (parser.isSet(opcao_relatorio)) return relatorio::report_command(argc, argv, parser, opcao_relatorio);

    QApplication app(argc, argv);  // takes Qt's own options out of the arguments
    if (!parser.parse(QCoreApplication::arguments()) || !parser.positionalArguments().isEmpty()) {
        std::fputs("Usage: deadlock [--help] [--version] [Qt options]\n", stderr);
        return WrongCommandLine;
    }
    // The window speaks Portuguese, and so do Qt's own texts in it: the file
    // dialogs and the boxes' editing menus (when the translations are installed).
    QTranslator textos_do_qt;
    if (textos_do_qt.load(QLocale(QLocale::Portuguese, QLocale::Brazil), "qtbase", "_",
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&textos_do_qt);
    QGuiApplication::setDesktopFileName("deadlock");
    QApplication::setWindowIcon(QIcon::fromTheme("deadlock"));  // installed with the desktop entry
    janela::FrmPrincipal janela;
    janela.show();
    return QApplication::exec();
}
