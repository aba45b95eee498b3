// The report of the scenario and its run: printed through Qt's print dialog
// or exported straight to a PDF file, from the window's context menus.

#include <QAction>
#include <QDate>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

#include "frm_principal.h"
#include "readable_text.h"
#include "relatorio/pdf.h"
#include "relatorio/report.h"
#include "relatorio/writer.h"
#include "save_dialog.h"
#include "pastas.h"
#include "save_file.h"
#include "toolkit/first_letter_list.h"
#include "toolkit/msgbox.h"

namespace janela {

void FrmPrincipal::add_report_actions() {
    auto* print_action = new QAction("Imprimir…", this);
    print_action->setObjectName("acaoImprimir");
    print_action->setShortcut(QKeySequence::Print);
    connect(print_action, &QAction::triggered, this, [this] { print_dialog(); });
    auto* export_action = new QAction("Exportar relatório PDF…", this);
    export_action->setObjectName("acaoExportarRelatorio");
    connect(export_action, &QAction::triggered, this, [this] { export_report_dialog(); });
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(ListBox3)}) w->addActions({print_action, export_action});
}

relatorio::Report FrmPrincipal::report() const {
    const QDate today = QDate::currentDate();
    if (ListBox3->count() > 0 && last_run_) return relatorio::run_report(last_run_->scenario, last_run_->result, today);
    return relatorio::scenario_report(boxes_scenario(), today);
}

QString FrmPrincipal::report_file_name() const {
    return scenario_file_.isEmpty() ? "relatorio.pdf" : QFileInfo(scenario_file_).completeBaseName() + ".pdf";
}

bool FrmPrincipal::export_report(const QString& file_name) {
    const QByteArray pdf = relatorio::pdf_of(report(), ListBox3->font());
    const QString failure = pdf.isEmpty() ? "o relatório não pôde ser desenhado" : save_file(file_name, pdf);
    if (!failure.isEmpty()) {
        toolkit::MsgBox(fit_for_message("Não foi possível exportar o relatório:\n" + failure, this));
        return false;
    }
    return true;
}

void FrmPrincipal::export_report_dialog() {
    const QString file_name = name_to_save(this, "Exportar relatório PDF", "PDF (*.pdf)", "pdf", report_file_name());
    if (!file_name.isEmpty() && export_report(file_name)) remember_save_folder(file_name);
}

void FrmPrincipal::print_dialog() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(relatorio::report_page());
    // Printed to a file, the dialog offers this name with ".pdf".
    printer.setDocName(QFileInfo(report_file_name()).completeBaseName());
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle("Imprimir relatório");
    if (dialog.exec() != QDialog::Accepted) return;
    if (relatorio::paint_report(printer, report(), ListBox3->font()) == 0)
        toolkit::MsgBox("Não foi possível imprimir o relatório.");
}

}  // namespace janela
