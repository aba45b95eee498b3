#include "command_line.h"

#include <QCommandLineParser>

namespace janela {

const char* const HelpText =
    "Uso: deadlock [opções] [CENÁRIO.json]\n"
    "Mostra passo a passo a detecção de deadlock com vários recursos de cada tipo.\n"
    "CENÁRIO.json, quando dado, abre na janela como por \"Abrir cenário…\".\n"
    "\n"
    "Opções:\n"
    "  -h, --help     mostra esta ajuda\n"
    "  -v, --version  mostra a versão\n"
    "\n"
    "As opções do próprio Qt, como -platform NOME ou -style NOME, também valem.\n";

const char* const UsageLine = "Uso: deadlock [--help] [--version] [opções do Qt] [CENÁRIO.json]\n";

namespace {

// The options that QGuiApplication and QApplication take out of the
// arguments themselves, those that take a value and those that do not.
const QStringList QtOptionsWithValue{"platform", "platformpluginpath", "platformtheme", "plugin",
                                     "qwindowgeometry", "qwindowicon", "qwindowtitle", "icon", "title",
                                     "session", "display", "geometry", "style", "stylesheet", "qmljsdebugger"};
const QStringList QtFlags{"reverse", "widgetcount", "nograb", "dograb", "testability", "sync"};

}  // namespace

CommandLine read_command_line(const QStringList& arguments) {
    QCommandLineParser parser;
    // Qt's own options are single-dash words: "-reverse" is not "-r -e -v ...".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({"h", "help"}, {});
    const QCommandLineOption version({"v", "version"}, {});
    parser.addOptions({help, version});
    for (const QString& name : QtOptionsWithValue) {
        QCommandLineOption qt(name, {}, "valor");
        qt.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qt);
    }
    for (const QString& name : QtFlags) {
        QCommandLineOption qt(name);
        qt.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qt);
    }

    CommandLine line;
    if (!parser.parse(arguments)) {
        line.action = CommandLine::Wrong;
        const QStringList unknown = parser.unknownOptionNames();
        if (unknown.isEmpty()) {  // a value missing at the end
            line.error = "falta o valor depois de " + arguments.last();
            return line;
        }
        // Named as it was written, with its dashes.
        const QString name = unknown.front();
        QString written = "--" + name;
        for (const QString& argument : arguments.mid(1))
            if (const QString before = argument.section('=', 0, 0); before == "-" + name || before == "--" + name) {
                written = before;
                break;
            }
        line.error = "opção desconhecida \"" + written + "\"";
        return line;
    }
    if (parser.isSet(help)) {
        line.action = CommandLine::Help;
    } else if (parser.isSet(version)) {
        line.action = CommandLine::Version;
    } else if (parser.positionalArguments().size() > 1) {
        line.action = CommandLine::Wrong;
        line.error = "mais de um arquivo de cenário";
    } else if (!parser.positionalArguments().isEmpty()) {
        line.scenario = parser.positionalArguments().front();
    }
    return line;
}

}  // namespace janela
