/*
 * Paints the report through a PDF writer into memory and returns the bytes if paint_report counts
 * at least one page.
 */
#include "pdf.h"

#include <QBuffer>
#include <QPdfWriter>

#include "writer.h"

namespace relatorio {

QByteArray pdf_of(const Report& report, const QFont& list_font) {
    QByteArray bytes;
    QBuffer memory_file(&bytes);
    memory_file.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&memory_file);
    // Set before painting, since the drawing takes its measures from it.
    pdf.setPageLayout(report_page());
    pdf.setTitle(report_title(report));
    pdf.setCreator("DeadLock");
    return paint_report(pdf, report, list_font) > 0 ? bytes : QByteArray();
}

}  // namespace relatorio
