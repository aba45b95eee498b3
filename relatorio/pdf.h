#pragma once
// The report as a PDF file.

#include <QByteArray>
#include <QFont>

#include "report.h"

namespace relatorio {

// The bytes of the report's PDF file; empty when it could not be drawn.
QByteArray pdf_of(const Report& report, const QFont& list_font);

}  // namespace relatorio
