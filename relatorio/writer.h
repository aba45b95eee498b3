#pragma once
// The report on paper: the one drawing that printing, the PDF export and the
// command line share.

#include <QFont>
#include <QPageLayout>
#include <QString>

#include "report.h"

class QPagedPaintDevice;

namespace relatorio {

// A4 upright, with the margins the report is drawn within.
QPageLayout report_page();

// The report's heading: the scenario's title, or "Cenário sem título".
QString report_title(const Report& report);

// Paints the report on the device, within its page layout, page after page:
// the scenario, D, the outcome and the graph on the first page, then the
// transcript in two columns per page in `list_font` (the transcript list's
// own), every other text in that face. The number of pages, or 0 when the
// device could not be painted on.
int paint_report(QPagedPaintDevice& device, const Report& report, const QFont& list_font);

}  // namespace relatorio
