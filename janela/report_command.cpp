#include "report_command.h"

#include <sys/stat.h>

#include <QDate>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "box_fit.h"
#include "calculo/avoidance_run.h"
#include "calculo/scenario_run.h"
#include "cenario/fault_text.h"
#include "cenario/file.h"
#include "relatorio/pdf.h"
#include "relatorio/report.h"
#include "save_file.h"
#include "toolkit/face.h"

namespace janela {

namespace {

enum Status { Written = 0, NoReport = 1, WrongCommandLine = 2, NotWritten = 3 };

int complain(const QString& error, Status status) {
    std::fputs(qPrintable("deadlock: " + error + "\n"), stderr);
    return status;
}

// Whether both names lead to one file: the report would replace its scenario.
bool same_file(const QString& a, const QString& b) {
    struct stat first, second;
    return ::stat(QFile::encodeName(a).constData(), &first) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

}  // namespace

int report_command(int argc, char* argv[], const QString& output, const QString& file_name) {
    qputenv("QT_QPA_PLATFORM", "offscreen");  // nothing is shown
    // Run from cron or su there is no runtime folder, and Qt would warn that
    // it makes one up: the report gets a private one of its own.
    std::optional<QTemporaryDir> runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.emplace().isValid())
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime->path()));
    const QGuiApplication app(argc, argv);  // takes Qt's own options
    const std::string input = QFile::encodeName(file_name).toStdString();
    if (same_file(file_name, output))
        return complain("a entrada e a saída são o mesmo arquivo (" + QString::fromStdString(cenario::in_quotes(input)) + ")",
                        WrongCommandLine);

    const auto parsed = cenario::load_scenario(input);
    if (const auto* fault = std::get_if<cenario::Fault>(&parsed))
        return complain(QString::fromStdString(fault->message), NoReport);
    const auto& scenario = std::get<calculo::Scenario>(parsed);
    // A scenario the window would not open is no report's either.
    if (const std::string failure = fits_the_boxes(scenario); !failure.empty())
        return complain(QString::fromStdString(failure), NoReport);
    std::optional<relatorio::Report> report;
    if (scenario.declared) {
        // The banker's run, its record the report's.
        auto run = calculo::run_avoidance(scenario);
        if (const auto* refusal = std::get_if<calculo::RecusaBanqueiro>(&run))
            return complain(QString::fromStdString(cenario::refusal_text(*refusal)), NoReport);
        report = relatorio::avoidance_report(scenario, std::move(std::get<calculo::AvoidanceResult>(run)), QDate::currentDate());
    } else {
        auto run = calculo::run_scenario(scenario);
        if (const auto* refusal = std::get_if<calculo::Refusal>(&run))
            return complain(QString::fromStdString(refusal->text()), NoReport);
        report = relatorio::run_report(scenario, std::move(std::get<calculo::Result>(run)), QDate::currentDate());
    }
    const QByteArray pdf = relatorio::pdf_of(*report, toolkit::program_face());
    if (pdf.isEmpty()) return complain("o relatório não pôde ser desenhado", NotWritten);
    if (const QString failure = save_file(output, pdf); !failure.isEmpty())
        return complain("não foi possível gravar o relatório: " + failure, NotWritten);
    return Written;
}

}  // namespace janela
