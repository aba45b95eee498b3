#pragma once
// The report as a PDF file.

#include <optional>

#include <QFont>
#include <QString>

#include "report.h"

namespace relatorio {

// Writes the report to the PDF file at `path` through a temporary file beside
// it that is renamed over it, so that a failure leaves any file that was
// there as it was. Empty on success; otherwise what failed, naming the file.
std::optional<QString> save_pdf(const QString& path, const Report& report, const QFont& list_font);

}  // namespace relatorio
