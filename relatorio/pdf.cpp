#include "pdf.h"

#include <QPdfWriter>
#include <QSaveFile>

#include "writer.h"

namespace relatorio {

std::optional<QString> save_pdf(const QString& path, const Report& report, const QFont& list_font) {
    QSaveFile arquivo(path);
    const auto falha = [&] { return '"' + path + "\": " + arquivo.errorString(); };
    if (!arquivo.open(QIODevice::WriteOnly)) return falha();
    {
        QPdfWriter pdf(&arquivo);
        pdf.setPageLayout(report_page());
        pdf.setTitle(report_title(report));
        pdf.setCreator("DeadLock");
        if (paint_report(pdf, report, list_font) == 0) {
            arquivo.cancelWriting();
            return '"' + path + "\": o relatório não pôde ser desenhado";
        }
    }  // the writer has finished the file
    if (!arquivo.commit()) return falha();
    return std::nullopt;
}

}  // namespace relatorio
