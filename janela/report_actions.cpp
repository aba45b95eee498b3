// The report of the scenario and its run: printed through Qt's print dialog
// or exported straight to a PDF file, from the window's context menus.

#include <QAction>
#include <QDate>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>

#include <variant>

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
    auto* imprimir = new QAction("Imprimir…", this);
    imprimir->setObjectName("acaoImprimir");
    imprimir->setShortcut(QKeySequence::Print);
    connect(imprimir, &QAction::triggered, this, [this] { print_dialog(); });
    auto* exportar = new QAction("Exportar relatório PDF…", this);
    exportar->setObjectName("acaoExportarRelatorio");
    connect(exportar, &QAction::triggered, this, [this] { export_report_dialog(); });
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(ListBox3)}) w->addActions({imprimir, exportar});
}

relatorio::Report FrmPrincipal::report() const {
    const QDate hoje = QDate::currentDate();
    // The boxes as the run read them ran once, so they run again to the
    // same transcript.
    if (ListBox3->count() > 0)
        if (auto feito = relatorio::run_report(graph_run_, hoje); std::holds_alternative<relatorio::Report>(feito))
            return std::get<relatorio::Report>(std::move(feito));
    return relatorio::scenario_report(boxes_scenario(), hoje);
}

QString FrmPrincipal::report_file_name() const {
    return scenario_file_.isEmpty() ? "relatorio.pdf" : QFileInfo(scenario_file_).completeBaseName() + ".pdf";
}

bool FrmPrincipal::export_report(const QString& arquivo) {
    const QByteArray pdf = relatorio::pdf_of(report(), ListBox3->font());
    const QString falha = pdf.isEmpty() ? "o relatório não pôde ser desenhado" : save_file(arquivo, pdf);
    if (!falha.isEmpty()) {
        toolkit::MsgBox(fit_for_message("Não foi possível exportar o relatório:\n" + falha, this));
        return false;
    }
    return true;
}

void FrmPrincipal::export_report_dialog() {
    const QString arquivo = name_to_save(this, "Exportar relatório PDF", "PDF (*.pdf)", "pdf", report_file_name());
    if (!arquivo.isEmpty() && export_report(arquivo)) remember_save_folder(arquivo);
}

void FrmPrincipal::print_dialog() {
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setPageLayout(relatorio::report_page());
    // Printed to a file, the dialog offers this name with ".pdf".
    impressora.setDocName(QFileInfo(report_file_name()).completeBaseName());
    QPrintDialog dialogo(&impressora, this);
    dialogo.setWindowTitle("Imprimir relatório");
    if (dialogo.exec() != QDialog::Accepted) return;
    if (relatorio::paint_report(impressora, report(), ListBox3->font()) == 0)
        toolkit::MsgBox("Não foi possível imprimir o relatório.");
}

}  // namespace janela
