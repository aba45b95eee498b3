/*
 * Turns the argument list into a CommandLine that says which action to take. The reading registers
 * the program's three options together with those Qt takes for itself, so that a Qt option is not
 * refused as unknown and its value is not taken for a scenario file. Its checks go from parse
 * errors to repeated options, then the report's output name, then the choice of action and the
 * number of files; the first that fails sets the error text and ends the reading. The test for a
 * screen uses what that reading left in the result, so it comes after it.
 */
#include "command_line.h"

#include <QCommandLineParser>

#include "calculo/short_text.h"
#include "cenario/json_string.h"
#include <QtGlobal>

namespace janela {

const char* const HelpText =
    "Uso: deadlock [opções] [CENÁRIO.json]\n"
    "Mostra passo a passo a detecção de deadlock com vários recursos de cada tipo.\n"
    "CENÁRIO.json, quando dado, abre na janela como por \"Abrir cenário…\".\n"
    "\n"
    "Opções:\n"
    "  -h, --help     mostra esta ajuda\n"
    "  -v, --version  mostra a versão\n"
    "  --relatorio SAIDA.pdf CENARIO.json\n"
    "                 grava em SAIDA.pdf o relatório do cenário (os dados, o desfecho,\n"
    "                 o grafo e a transcrição), sem janela e sem tela; sai com 0 se\n"
    "                 gravou, 1 se o cenário não pôde ser lido ou foi recusado, 2 se a\n"
    "                 linha de comando está errada, 3 se o PDF não pôde ser gravado\n"
    "\n"
    "As opções do próprio Qt, como -platform NOME ou -style NOME, também valem.\n";

const char* const UsageLine =
    "Uso: deadlock [--help] [--version] [opções do Qt] [CENÁRIO.json]\n"
    "     deadlock --relatorio SAIDA.pdf CENÁRIO.json\n";

const char* const NoScreenLine =
    "deadlock: não há sessão gráfica (DISPLAY ou WAYLAND_DISPLAY); use deadlock-cli ou deadlock --relatorio\n";

// A variable that is set but empty counts as unset: DISPLAY= alone is no screen.
bool has_screen(const CommandLine& line) {
    return line.screen_named || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
           !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

namespace {

// The options that QGuiApplication and QApplication take out of the
// arguments themselves, those that take a value and those that do not.
const QStringList QtOptionsWithValue{"platform", "platformpluginpath", "platformtheme", "plugin",
                                     "qwindowgeometry", "qwindowicon", "qwindowtitle", "icon", "title",
                                     "session", "display", "geometry", "style", "stylesheet", "qmljsdebugger"};
const QStringList QtFlags{"reverse", "widgetcount", "nograb", "dograb", "testability", "sync"};

// An argument quoted in a message, a long one cut.
QString quoted(const QString& argument) {
    // Cut first and quoted after, so that the cut cannot take away the closing quote.
    return QString::fromStdString(
        cenario::in_quotes(calculo::shortened(argument.toStdString(), calculo::QuotedLength)));
}

}  // namespace

CommandLine read_command_line(const QStringList& arguments) {
    QCommandLineParser parser;
    // Qt's own options are single-dash words: "-reverse" is not "-r -e -v ...".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({"h", "help"}, {});
    const QCommandLineOption version({"v", "version"}, {});
    // The value name makes the parser take the next argument as the value, whatever that argument
    // looks like.
    const QCommandLineOption report("relatorio", {}, "SAIDA.pdf");
    parser.addOptions({help, version, report});
    for (const QString& name : QtOptionsWithValue) {
        // With a value declared, "-style NOME x.json" leaves only x.json among the positional
        // arguments.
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
    // parse only returns false on an error, where process would print its own message and exit.
    const bool parsed = parser.parse(arguments);
    line.screen_named = parser.isSet("platform") || parser.isSet("display");
    if (!parsed) {
        line.action = CommandLine::Wrong;
        const QStringList unknown = parser.unknownOptionNames();
        if (unknown.isEmpty()) {  // a value missing at the end
            line.error = "falta o valor depois de " + arguments.last();
            return line;
        }
        // Named as it was written, with its dashes.
        const QString name = unknown.front();
        QString written = "--" + name;
        // The program's name is skipped and each argument is compared up to its first '=': for the
        // unknown name "cor", "-cor=3" is found and shown as "-cor".
        for (const QString& argument : arguments.mid(1))
            if (const QString before = argument.section('=', 0, 0); before == "-" + name || before == "--" + name) {
                written = before;
                break;
            }
        line.error = "opção desconhecida " + quoted(written);
        return line;
    }
    // As deadlock-cli does: each option once, and a file name where one is due.
    for (const QString name : {"help", "version", "relatorio"}) {
        const QString one_letter = name.left(1);
        // optionNames repeats a name for each time it was given, in the form used: "-h --help"
        // counts one of each, which makes 2. "relatorio" has no one-letter form to add.
        const auto times = parser.optionNames().count(name) + (name == "relatorio" ? 0 : parser.optionNames().count(one_letter));
        if (times > 1) {
            line.action = CommandLine::Wrong;
            line.error = "a opção \"--" + name + "\" foi dada mais de uma vez";
            return line;
        }
    }
    // "--relatorio --help" arrives here with "--help" as its value. A file whose name does start
    // with a dash can be given as "./-x.pdf". Without the option the value is empty and passes.
    if (const QString output = parser.value(report); output.startsWith('-')) {
        line.action = CommandLine::Wrong;
        line.error = "a opção \"--relatorio\" deve ser seguida do nome do arquivo PDF, não de " + quoted(output);
        return line;
    }
    // Help wins over version and both win over a report, in whatever order they were given;
    // scenario files beside them are not counted.
    if (parser.isSet(help)) {
        line.action = CommandLine::Help;
    } else if (parser.isSet(version)) {
        line.action = CommandLine::Version;
    } else if (parser.isSet(report)) {
        line.action = parser.positionalArguments().size() == 1 ? CommandLine::Report : CommandLine::Wrong;
        if (line.action == CommandLine::Wrong) line.error = "--relatorio pede um só arquivo de cenário";
        else line.scenario = parser.positionalArguments().front();
        line.report = parser.value(report);
    } else if (parser.positionalArguments().size() > 1) {
        line.action = CommandLine::Wrong;
        line.error = "mais de um arquivo de cenário";
    } else if (!parser.positionalArguments().isEmpty()) {
        line.scenario = parser.positionalArguments().front();
    }
    // With none of the three options and at most one file, the action is still the initial
    // OpenWindow.
    return line;
}

}  // namespace janela
