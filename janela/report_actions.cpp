// The report of the scenario and its run: printed through Qt's print dialog
// or exported straight to a PDF file, from the window's context menus.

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

}  // namespace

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
    return save_report(file_name, "Não foi possível exportar o relatório:");
}

bool FrmPrincipal::save_report(const QString& file_name, const QString& heading) {
    const QByteArray pdf = relatorio::pdf_of(report(), ListBox3->font());
    const QString failure = pdf.isEmpty() ? "o relatório não pôde ser desenhado" : save_file(file_name, pdf);
    if (!failure.isEmpty()) {
        toolkit::MsgBox(fit_for_message(heading + "\n" + failure, this));
        return false;
    }
    return true;
}

void FrmPrincipal::export_report_dialog() {
    const QString file_name = name_to_save(this, "Exportar relatório PDF", "PDF (*.pdf)", "pdf", report_file_name());
    if (file_name.isEmpty() || !export_report(file_name)) return;
    remember_save_folder(file_name);
    // A failure has its message box; a success is only said.
    toolkit::announce("Relatório salvo em " + without_bidi_controls(file_name));
}

void FrmPrincipal::print_dialog() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(relatorio::report_page());
    // Printed to a file, the dialog offers this name with ".pdf".
    printer.setDocName(QFileInfo(report_file_name()).completeBaseName());
    ReportPrintDialog dialog(&printer, this);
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
        if (!save_report(file_name, "Não foi possível imprimir o relatório:")) return;
        remember_save_folder(file_name);
        toolkit::announce("Relatório impresso em " + without_bidi_controls(file_name));
        return;
    }
    if (relatorio::paint_report(printer, report(), ListBox3->font()) == 0) {
        toolkit::MsgBox("Não foi possível imprimir o relatório.");
        return;
    }
    toolkit::announce("Relatório enviado à impressora " + printer.printerName());
}

}  // namespace janela
