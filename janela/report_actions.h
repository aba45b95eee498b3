#pragma once
// The report printed through Qt's print dialog or exported straight to a PDF
// file: the one pair of actions every window with a transcript offers.

#include <QFont>
#include <QString>
#include <array>
#include <functional>

#include "relatorio/report.h"

class QAction;
class QWidget;

namespace janela {

// A window's report as it stands.
struct ReportSource {
    QWidget* window;           // the dialogs' and message boxes' owner
    relatorio::Report report;
    QString file_name;         // the name the saves offer
    QFont list_font;           // the transcript list's own
};

// Saves the report's PDF to the file; a failure is told under `heading` in a
// message box, returns false and leaves the file as it was.
bool save_report(const ReportSource& source, const QString& file_name, const QString& heading);

// "Imprimir…" (Ctrl+P) and "Exportar relatório PDF…", owned by `owner`, each
// taking the report as it stands when triggered.
std::array<QAction*, 2> report_actions(QWidget* owner, std::function<ReportSource()> source);

}  // namespace janela
