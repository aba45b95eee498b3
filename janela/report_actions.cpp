#include "report_actions.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolButton>

#include "frm_principal.h"
#include "janela_banqueiro.h"
#include "readable_text.h"
#include "relatorio/pdf.h"
#include "relatorio/report.h"
#include "relatorio/writer.h"
#include "save_dialog.h"
#include "pastas.h"
#include "save_file.h"
#include "toolkit/announce.h"
#include "toolkit/first_letter_list.h"
#include "toolkit/msgbox.h"

namespace janela {

namespace {

// Qt's print dialog opens the file it is to print to when its button is
// pressed, to see that it can be written: on a FIFO that waits for a
// reader, and holds the window. A name that is there and is not a regular
// file is taken from it unopened, for the window's save to refuse at once.
class ReportPrintDialog : public QPrintDialog {
public:
    ReportPrintDialog(QPrinter* printer, QWidget* parent) : QPrintDialog(printer, parent) {
        auto* buttons = findChild<QDialogButtonBox*>();
        const auto* name = findChild<QLineEdit*>("filename");
        if (!buttons || !name) return;
        // The button box says "clicked" before "accepted", which starts Qt's check.
        connect(buttons, &QDialogButtonBox::clicked, this, [this, buttons, name](QAbstractButton* button) {
            const QFileInfo file(name->text());
            if (buttons->buttonRole(button) != QDialogButtonBox::AcceptRole || !name->isEnabled() || !file.exists() ||
                file.isFile())
                return;
            unopened_ = name->text();
            buttons->blockSignals(true);
            QDialog::accept();
        });
    }

    // The PDF file to print to, or empty when a printer was chosen.
    QString file_name() const {
        if (!unopened_.isEmpty()) return unopened_;
        return printer()->outputFormat() == QPrinter::PdfFormat ? printer()->outputFileName() : QString();
    }

private:
    QString unopened_;
};

// Both front ends of the report's saving: the export's and the print dialog's file.
bool save_to(const ReportSource& source, const QString& file_name, const QString& heading, const QString& done) {
    if (!save_report(source, file_name, heading)) return false;
    remember_save_folder(file_name);
    // A failure has its message box; a success is only said.
    toolkit::announce(done + without_bidi_controls(file_name));
    return true;
}

void export_report_dialog(const ReportSource& source) {
    const QString file_name = name_to_save(source.window, "Exportar relatório PDF", "PDF (*.pdf)", "pdf", source.file_name);
    if (!file_name.isEmpty()) save_to(source, file_name, "Não foi possível exportar o relatório:", "Relatório salvo em ");
}

void print_dialog(const ReportSource& source) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(relatorio::report_page());
    // Printed to a file, the dialog offers this name with ".pdf".
    printer.setDocName(QFileInfo(source.file_name).completeBaseName());
    ReportPrintDialog dialog(&printer, source.window);
    dialog.setWindowTitle("Imprimir relatório");
    // Qt's dialog leaves its printer list and its file button ("...") without
    // names of their own; they are found by the names Qt gives them. The
    // printer chosen is said as the dialog opens.
    if (auto* printers = dialog.findChild<QComboBox*>("printers")) {
        printers->setAccessibleName("Impressora");
        toolkit::announce("Impressora: " + printers->currentText());
    }
    if (auto* browse = dialog.findChild<QToolButton*>("fileBrowser")) browse->setAccessibleName("Escolher o arquivo");
    if (dialog.exec() != QDialog::Accepted) return;
    // Printed to a file, the report is drawn in memory and saved as every
    // file of the window is: QPrinter writing the file itself would leave a
    // cut file over the old one on a full disk, and wait for a reader on a FIFO.
    if (const QString file_name = dialog.file_name(); !file_name.isEmpty()) {
        save_to(source, file_name, "Não foi possível imprimir o relatório:", "Relatório impresso em ");
        return;
    }
    if (relatorio::paint_report(printer, source.report, source.list_font) == 0) {
        toolkit::MsgBox("Não foi possível imprimir o relatório.");
        return;
    }
    toolkit::announce("Relatório enviado à impressora " + printer.printerName());
}

}  // namespace

bool save_report(const ReportSource& source, const QString& file_name, const QString& heading) {
    const QByteArray pdf = relatorio::pdf_of(source.report, source.list_font);
    const QString failure = pdf.isEmpty() ? "o relatório não pôde ser desenhado" : save_file(file_name, pdf);
    if (!failure.isEmpty()) {
        toolkit::MsgBox(fit_for_message(heading + "\n" + failure, source.window));
        return false;
    }
    return true;
}

std::array<QAction*, 2> report_actions(QWidget* owner, std::function<ReportSource()> source) {
    auto* print_action = new QAction("Imprimir…", owner);
    print_action->setObjectName("acaoImprimir");
    print_action->setShortcut(QKeySequence::Print);
    QObject::connect(print_action, &QAction::triggered, owner, [source] { print_dialog(source()); });
    auto* export_action = new QAction("Exportar relatório PDF…", owner);
    export_action->setObjectName("acaoExportarRelatorio");
    QObject::connect(export_action, &QAction::triggered, owner, [source] { export_report_dialog(source()); });
    return {print_action, export_action};
}

void FrmPrincipal::add_report_actions() {
    const auto [print_action, export_action] = report_actions(this, [this] { return report_source(); });
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(ListBox3)}) w->addActions({print_action, export_action});
}

ReportSource FrmPrincipal::report_source() {
    const QDate today = QDate::currentDate();
    const QString file_name = scenario_file_.isEmpty() ? "relatorio.pdf" : QFileInfo(scenario_file_).completeBaseName() + ".pdf";
    return {this,
            ListBox3->count() > 0 && last_run_ ? relatorio::run_report(last_run_->scenario, last_run_->result, today)
                                               : relatorio::scenario_report(boxes_scenario(), today),
            file_name, ListBox3->font()};
}

void BankerWindow::add_report_actions() {
    for (QAction* action : report_actions(this, [this] { return report_source(); })) add_action(action);
}

ReportSource BankerWindow::report_source() {
    const QDate today = QDate::currentDate();
    const QString file_name = scenario_file_.isEmpty() ? "relatorio.pdf" : QFileInfo(scenario_file_).completeBaseName() + ".pdf";
    if (last_run_) return {this, relatorio::avoidance_report(last_run_->scenario, last_run_->result, today), file_name, lstTranscricao->font()};
    // Before "&Ok" no dimensions are chosen yet.
    calculo::Scenario boxes;
    boxes.QtdeRecursos = boxes.QtdeProcessos = 0;
    boxes.declared = needs_typed() ? calculo::Declaracao::Necessidades : calculo::Declaracao::Maximo;
    return {this, relatorio::scenario_report(scenario().value_or(boxes), today), file_name, lstTranscricao->font()};
}

bool FrmPrincipal::export_report(const QString& file_name) {
    return save_report(report_source(), file_name, "Não foi possível exportar o relatório:");
}

}  // namespace janela
