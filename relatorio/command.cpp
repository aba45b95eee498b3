/*
 * Turns one scenario file into a PDF from the command line. report_command goes through parsing,
 * loading, running and saving in that order, and the first stage that fails ends it with its own
 * exit status. What was refused or could not be written goes through complain, which prints the
 * line and hands the status back to be returned.
 */
#include "command.h"

#include <QCommandLineParser>
#include <QDate>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <string>
#include <variant>

#include "cenario/file.h"
#include "cli/answer.h"
#include "pdf.h"
#include "report.h"
#include "toolkit/face.h"

namespace relatorio {

namespace {

// These values are the process's exit statuses, and the help text of report_option repeats them;
// change both together.
enum Status { Written = 0, NoReport = 1, WrongCommandLine = 2, NotWritten = 3 };

int complain(const QString& erro, Status status) {
    std::fputs(qPrintable("deadlock: " + erro + "\n"), stderr);
    return status;
}

}  // namespace

QCommandLineOption report_option() {
    return {"relatorio",
            "Writes the report of the scenario file named after the options "
            "(deadlock --relatorio SAIDA.pdf CENARIO.json) to the PDF file SAIDA.pdf, "
            "without a window or a display. Exit status: 0 written, 1 the scenario "
            "could not be read or was refused, 2 wrong command line, 3 not written.",
            "SAIDA.pdf"};
}

int report_command(int argc, char* argv[], QCommandLineParser& parser, const QCommandLineOption& option) {
    // Must come before the application is built, because Qt chooses its platform plugin in that
    // constructor.
    qputenv("QT_QPA_PLATFORM", "offscreen");  // nothing is shown
    const QGuiApplication app(argc, argv);     // takes Qt's own options out of the arguments
    // Unlike process(), parse() reports an error by returning false, so the exit status stays in
    // this function's hands.
    if (!parser.parse(QCoreApplication::arguments()) || parser.positionalArguments().size() != 1) {
        std::fputs("Usage: deadlock --relatorio SAIDA.pdf CENARIO.json\n", stderr);
        return WrongCommandLine;
    }
    const std::string entrada = QFile::encodeName(parser.positionalArguments().front()).toStdString();

    const auto lido = cenario::load_scenario(entrada);
    if (const auto* fault = std::get_if<cenario::Fault>(&lido))
        return complain(QString::fromStdString(fault->message), NoReport);
    const auto report = run_report(std::get<cenario::Scenario>(lido), QDate::currentDate());
    if (const auto* recusa = std::get_if<cli::Refusal>(&report))
        return complain(QString::fromStdString(cli::failure(*recusa).erro), NoReport);

    // A value here means failure and holds the text that follows "cannot write".
    if (const auto falha = save_pdf(parser.value(option), std::get<Report>(report), toolkit::program_face()))
        return complain("cannot write " + *falha, NotWritten);
    return Written;
}

}  // namespace relatorio
