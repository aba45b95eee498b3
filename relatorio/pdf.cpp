#include "pdf.h"

#include <QBuffer>
#include <QByteArray>
#include <QPdfWriter>
#include <QSaveFile>

#include "writer.h"

namespace relatorio {

namespace {

// The report as the bytes of a PDF file; empty when it could not be drawn.
QByteArray pdf_bytes(const Report& report, const QFont& list_font) {
    QByteArray bytes;
    QBuffer memoria(&bytes);
    memoria.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&memoria);
    pdf.setPageLayout(report_page());
    pdf.setTitle(report_title(report));
    pdf.setCreator("DeadLock");
    return paint_report(pdf, report, list_font) > 0 ? bytes : QByteArray();
}

}  // namespace

std::optional<QString> save_pdf(const QString& path, const Report& report, const QFont& list_font) {
    const QByteArray bytes = pdf_bytes(report, list_font);
    if (bytes.isEmpty()) return '"' + path + "\": the report could not be drawn";

    // Unbuffered and written in a loop: a short write (a file that reached a
    // size limit) is not an error to Qt, but the next attempt says why.
    QSaveFile arquivo(path);
    bool escrito = arquivo.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    for (qint64 feito = 0; escrito && feito < bytes.size();) {
        const qint64 agora = arquivo.write(bytes.constData() + feito, bytes.size() - feito);
        escrito = agora > 0;
        feito += agora;
    }
    if (escrito && arquivo.commit()) return std::nullopt;
    return '"' + path + "\": " + arquivo.errorString();  // the temporary file goes with the QSaveFile
}

}  // namespace relatorio
