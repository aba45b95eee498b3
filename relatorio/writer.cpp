#include "writer.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextLayout>

#include <algorithm>
#include <utility>
#include <vector>

#include "columns.h"
#include "outcome.h"

namespace relatorio {

namespace {

const QColor Ink(0x20, 0x20, 0x20);
const QColor RuleColour(0x90, 0x90, 0x90);
const QColor Shade(0xee, 0xee, 0xee);
const QColor NoteColour(0x60, 0x60, 0x60);
const QColor BlockedColour(0xa0, 0x10, 0x10);
const QColor SuccessColour(0x10, 0x60, 0x20);

// The font comes by value, so the caller's own keeps its size and weight.
QFont sized(QFont face, double points, bool bold = false) {
    face.setPointSizeF(points);
    face.setBold(bold);
    return face;
}

// A table of values with a header row and a name before each row.
struct Table {
    QString caption;
    QStringList columns;
    // Value k of a row is drawn under column k, so a row should hold as many values as there are
    // columns.
    std::vector<std::pair<QString, QStringList>> rows;
};

QStringList resource_columns(int m) {
    QStringList names;
    for (int j = 1; j <= m; ++j) names.append("R" + QString::number(j));
    return names;
}

Table grid_table(const QString& caption, const calculo::TextosGrade& grid, int m, int n) {
    Table t{caption, resource_columns(m), {}};
    for (int i = 1; i <= n; ++i) {
        QStringList values_list;
        // Celula counts processes and resources from 1, as the P and R names do.
        for (int j = 1; j <= m; ++j) values_list.append(QString::fromStdString(calculo::Celula(grid, i, j)));
        t.rows.emplace_back("P" + QString::number(i), values_list);
    }
    return t;
}

// The need as the banker's state holds it, Max - C worked out or the cells as typed.
Table need_table(const QString& caption, const calculo::Matriz& need, int m, int n) {
    Table t{caption, resource_columns(m), {}};
    for (int i = 1; i <= n; ++i) {
        QStringList values_list;
        for (int j = 1; j <= m; ++j) values_list.append(QString::fromStdString(need[i][j]).trimmed());
        t.rows.emplace_back("P" + QString::number(i), values_list);
    }
    return t;
}

Table request_table(const calculo::Pedido& request, int m) {
    Table t{"Pedido de P" + QString::number(request.processo), resource_columns(m), {}};
    QStringList values_list;
    for (int j = 0; j < m; ++j) values_list.append(QString::fromStdString(request.quantidades[static_cast<std::size_t>(j)]));
    t.rows.emplace_back("P" + QString::number(request.processo), values_list);
    return t;
}

Table resources_table(const Report& report) {
    const int m = report.cenario.QtdeRecursos;
    Table t{"Recursos", resource_columns(m), {}};
    QStringList existing, available_ones;
    for (int j = 1; j <= m; ++j) {
        existing.append(QString::fromStdString(report.cenario.existing[static_cast<std::size_t>(j - 1)]));
        if (report.available) available_ones.append(QString::number((*report.available)[static_cast<std::size_t>(j)]));
    }
    t.rows.emplace_back("Existentes (E)", existing);
    if (report.available)
        t.rows.emplace_back(report.cenario.declared ? "Disponíveis (D)" : "Disponíveis antes da execução (D)", available_ones);
    return t;
}

// One report on one device: the measures in the device's pixels, worked
// out once, and the pages drawn from them.
class Drawing {
public:
    Drawing(QPainter& painter, QPagedPaintDevice& device, const Report& report, const QFont& list_font)
        : painter_(painter),
          device_(device),
          report_(report),
          dpi_(device.logicalDpiY()),
          title_(sized(list_font, 16, true)),
          section_(sized(list_font, 10.5, true)),
          body_(sized(list_font, 9.5)),
          note_(sized(list_font, 7.5)),
          list_(list_font),
          state_page_(report.cenario.declared && !report.grafo.empty()) {
        const QRectF page = device.pageLayout().paintRectPixels(dpi_);
        area_ = QRectF(0, 0, page.width(), page.height());
        content_ = area_.adjusted(0, 0, 0, -(metrics(note_).lineSpacing() + pt(8)));
        if (const calculo::TranscriptText* lines = report.transcript()) {
            const double top = content_.top() + heading_height();
            const int per_column_value = std::max(1, static_cast<int>((content_.bottom() - top) / metrics(list_).lineSpacing()));
            columns_ = fill_columns(step_sizes(lines->lines()), per_column_value);
        }
        pages_ = first_pages() + static_cast<int>((columns_.size() + 1) / 2);
    }

    int pages() const { return pages_; }

    void draw() {
        summary_page();
        if (state_page_) {
            device_.newPage();
            state_page();
        }
        if (!report_.end_graph.empty()) {
            device_.newPage();
            end_page();
        }
        for (std::size_t c = 0; c < columns_.size(); c += 2) {
            device_.newPage();
            transcript_page(c);
        }
    }

private:
    double pt(double points) const { return points * dpi_ / 72.0; }

    // The summary, the banker's state graph, and the run's end when it stops short.
    int first_pages() const { return 1 + (state_page_ ? 1 : 0) + (report_.end_graph.empty() ? 0 : 1); }

    // The banker's state, its tables filling the first page, drawn whole on a page of its own.
    void state_page() {
        QSvgRenderer svg(QByteArray::fromStdString(report_.grafo));
        graph_and_short_transcript(svg, paragraph(section_, Ink, content_.top(), "Grafo do estado antes da verificação"),
                                   report_.end_graph.empty());
        footer(2);
    }

    // Where the run stopped: the end's graph, the blocked processes and the
    // requests that keep them so in red, with the outcome's sentence above.
    // The banker's: the end of its checks, its last verdict above.
    void end_page() {
        double y;
        if (const auto& run = report_.avoidance) {
            y = paragraph(section_, Ink, content_.top(), "Grafo ao fim da verificação");
            const auto& decision = run->outcome.decision;
            const auto& c = report_.cenario;
            y = decision ? paragraph(body_, decision->result == calculo::Decisao::Atendido ? SuccessColour : BlockedColour,
                                     y + pt(4), request_sentence(*decision, *c.pedido, c.QtdeRecursos))
                         : paragraph(body_, BlockedColour, y + pt(4), state_sentence(*run));
        } else {
            y = paragraph(section_, Ink, content_.top(), "Grafo de alocação ao fim da execução");
            y = paragraph(body_, BlockedColour, y + pt(4), outcome_sentence(*report_.run_result));
        }
        QSvgRenderer svg(QByteArray::fromStdString(report_.end_graph));
        if (svg.isValid()) graph_and_short_transcript(svg, y, true);
        footer(first_pages());
    }
    QFontMetricsF metrics(const QFont& face) const { return QFontMetricsF(face, &device_); }

    // Text wrapped into the width from the top, at x (the page's left by
    // default); the bottom it reached.
    double paragraph(const QFont& face, const QColor& colour_value, double top, const QString& text, double x = -1,
                     double width = -1) {
        painter_.setFont(face);
        painter_.setPen(colour_value);
        // A negative x or width stands for the page's own. The box is as tall as the whole area,
        // so the wrapped height is not limited by what is left below top.
        const QRectF box(x < 0 ? area_.left() : x, top, width < 0 ? area_.width() : width, area_.height());
        const QRectF used = painter_.boundingRect(box, Qt::TextWordWrap, text);
        painter_.drawText(box, Qt::TextWordWrap, text);
        return top + used.height();
    }

    // The text as the page's width wraps it, cut after that many lines.
    QString at_most_lines(const QFont& face, const QString& text, int lines) const {
        QTextLayout layout(text, face, &device_);
        layout.setTextOption(QTextOption(Qt::AlignLeft));
        layout.beginLayout();
        // Stays -1 when the text ends within the allowed lines, and the text is then returned
        // unchanged.
        int start_of_last = -1;
        for (int k = 0; k < lines; ++k) {
            QTextLine line = layout.createLine();
            if (!line.isValid()) break;
            line.setLineWidth(area_.width());
            // Set only when the last allowed line stops short of the end of the text.
            if (k == lines - 1 && line.textStart() + line.textLength() < text.size()) start_of_last = line.textStart();
        }
        layout.endLayout();
        if (start_of_last < 0) return text;
        // With 3 lines allowed and the third starting at character 80, the first 80 characters
        // stay as they are and everything from there on is elided to one line's width.
        return text.left(start_of_last) +
               metrics(face).elidedText(text.mid(start_of_last), Qt::ElideRight, area_.width());
    }

    void summary_page() {
        const auto& c = report_.cenario;
        double y = paragraph(title_, Ink, content_.top(), at_most_lines(title_, report_title(report_), 3));
        const bool dimensions_chosen = c.QtdeRecursos > 0 && c.QtdeProcessos > 0;  // once they are chosen
        QStringList subtitle{c.declared ? "Algoritmo do banqueiro com múltiplos recursos"
                                        : "Detecção de deadlock com múltiplos recursos"};
        if (dimensions_chosen)
            subtitle << QString::number(c.QtdeProcessos) + (c.QtdeProcessos == 1 ? " processo, " : " processos, ") +
                             QString::number(c.QtdeRecursos) +
                             (c.QtdeRecursos == 1 ? " tipo de recurso" : " tipos de recurso");
        subtitle << report_.data.toString("dd/MM/yyyy");
        y = paragraph(body_, NoteColour, y + pt(2), subtitle.join(" · "));

        if (dimensions_chosen) {
            y = table(resources_table(report_), area_.left(), area_.width(), y + pt(14));
            y = c.declared ? banker_tables(y) : side_by_side(grid_table("Alocação corrente (C)", c.allocation, c.QtdeRecursos, c.QtdeProcessos),
                                                              grid_table("Requisições (R)", c.requests, c.QtdeRecursos, c.QtdeProcessos), y);
        }

        y = paragraph(section_, Ink, y + pt(16), "Resultado");
        const auto& run_result = report_.run_result;
        const QFont verdict = sized(body_, body_.pointSizeF(), true);
        if (run_result) {
            y = paragraph(verdict, run_result->deadlock ? BlockedColour : SuccessColour, y + pt(4), outcome_sentence(*run_result));
        } else if (const auto& run = report_.avoidance) {
            const bool safe = run->outcome.state_safety.safe;
            y = paragraph(verdict, safe ? SuccessColour : BlockedColour, y + pt(4), state_sentence(*run));
            if (const auto& decision = run->outcome.decision)
                y = paragraph(verdict, decision->result == calculo::Decisao::Atendido ? SuccessColour : BlockedColour, y + pt(4),
                              request_sentence(*decision, *c.pedido, c.QtdeRecursos));
        } else {
            y = paragraph(body_, Ink, y + pt(4), NotDoneYet);
        }

        // The scenario's graph (the banker's on the next page); when the run
        // stops short its end follows on a page of its own.
        QSvgRenderer svg(QByteArray::fromStdString(state_page_ ? std::string() : report_.grafo));
        const QString graph_title = c.declared ? "Grafo do estado antes da verificação" : "Grafo de alocação antes da execução";
        if (svg.isValid())
            graph_and_short_transcript(svg, paragraph(section_, Ink, y + pt(16), graph_title),
                                       report_.end_graph.empty());
        else if (!report_.graph_failure.empty())
            paragraph(body_, NoteColour, paragraph(section_, Ink, y + pt(16), graph_title) + pt(4),
                      "O grafo não pôde ser desenhado: " + QString::fromStdString(report_.graph_failure));
        footer(1);
    }

    // Two tables side by side from under y, the second one when there is one; the bottom they reached.
    double side_by_side(const Table& left, const std::optional<Table>& right, double y) {
        const double half_value = (area_.width() - pt(18)) / 2;
        const double below_left = table(left, area_.left(), half_value, y + pt(14));
        return right ? std::max(below_left, table(*right, area_.right() - half_value, half_value, y + pt(14))) : below_left;
    }

    // C beside the grid declared (Max or Need as given), then Need when
    // worked out from Max, beside the request.
    double banker_tables(double y) {
        const auto& c = report_.cenario;
        const int m = c.QtdeRecursos;
        const int n = c.QtdeProcessos;
        const bool max_given = *c.declared == calculo::Declaracao::Maximo;
        y = side_by_side(grid_table("Alocação corrente (C)", c.allocation, m, n),
                         grid_table(max_given ? "Máximo (Max)" : "Necessidades (N)", c.claims, m, n), y);
        std::optional<Table> request;
        if (c.pedido) request = request_table(*c.pedido, m);
        if (max_given && report_.banker_state)
            return side_by_side(need_table("Necessidades (N = Max − C)", report_.banker_state->MatrizN, m, n), request, y);
        return request ? side_by_side(*request, std::nullopt, y) : y;
    }

    // A graph from y, under its heading; and a transcript that fits one
    // column under it, where it may go (the graph then shrinks to six tenths
    // at least, its smallest texts 6.6 points): the report ends on this page.
    void graph_and_short_transcript(QSvgRenderer& svg, double y, bool transcript_here) {
        const QSizeF natural = svg.viewBoxF().size() * pt(1);  // the SVG's units are points
        const double least = natural.height() * 0.6 * std::min(1.0, area_.width() / natural.width());
        double graph_base = content_.bottom();
        if (transcript_here && columns_.size() == 1) {
            const double transcript_lines = heading_height() + columns_[0].count * metrics(list_).lineSpacing();
            if (y + least + pt(16) + transcript_lines <= content_.bottom()) graph_base -= transcript_lines + pt(16);
        }
        y = graph(svg, natural, y, graph_base);
        if (graph_base < content_.bottom()) {
            transcript(y + pt(16), {columns_[0]}, "Transcrição");
            columns_.clear();
            pages_ = first_pages();
        }
    }

    // The graph's SVG drawn by Qt SVG through the painter, so that it stays
    // vectors: at its own size, or smaller to fit between the top and the
    // base, centred. The bottom it reached.
    double graph(QSvgRenderer& svg, QSizeF natural, double top, double base) {
        const QRectF room(area_.left(), top + pt(6), area_.width(), base - top - pt(12));
        if (room.height() <= 0) return top;
        const double scale_factor = std::min({1.0, room.width() / natural.width(), room.height() / natural.height()});
        const QSizeF size = natural * scale_factor;
        painter_.setFont(body_);  // Qt SVG keeps what the SVG does not say of the painter's font, the weight
        svg.render(&painter_, QRectF(QPointF(room.center().x() - size.width() / 2, room.top()), size));
        return room.top() + size.height();
    }

    // The table from the top at x, within the width; the bottom it reached.
    double table(const Table& t, double x, double width, double top) {
        double y = paragraph(section_, Ink, top, t.caption, x, width) + pt(4);
        const QFont header = sized(body_, body_.pointSizeF(), true);
        const QFontMetricsF font_metrics = metrics(header);
        const double slack = pt(5);
        const double height = font_metrics.lineSpacing() + pt(6);
        double name_list = 0;
        for (const auto& line : t.rows) name_list = std::max(name_list, font_metrics.horizontalAdvance(line.first));
        name_list += 2 * slack + pt(1);  // and a little, so that rounding never elides a name
        const double column = std::min(pt(46), (width - name_list) / std::max<qsizetype>(1, t.columns.size()));

        const auto cell = [&](double cx, double cy, double w, const QString& text, bool name, int alignment) {
            const QRectF box(cx, cy, w, height);
            painter_.setPen(QPen(RuleColour, pt(0.5)));
            painter_.setBrush(name ? QBrush(Shade) : QBrush(Qt::NoBrush));
            painter_.drawRect(box);
            painter_.setPen(Ink);
            painter_.setFont(name ? header : body_);
            const QRectF inside_it = box.adjusted(slack, 0, -slack, 0);
            painter_.drawText(inside_it, alignment | Qt::AlignVCenter,
                              metrics(painter_.font()).elidedText(text, Qt::ElideRight, inside_it.width()));
        };
        cell(x, y, name_list, {}, true, Qt::AlignLeft);
        for (int k = 0; k < t.columns.size(); ++k)
            cell(x + name_list + k * column, y, column, t.columns[k], true, Qt::AlignHCenter);
        for (const auto& [name, values_list] : t.rows) {
            y += height;
            cell(x, y, name_list, name, true, Qt::AlignLeft);
            for (int k = 0; k < values_list.size(); ++k)
                cell(x + name_list + k * column, y, column, values_list[k], false, Qt::AlignHCenter);
        }
        painter_.setBrush(Qt::NoBrush);
        return y + height;
    }

    // The constructor's count of lines per column and the place where transcript() starts its
    // lines both use this, so they must keep agreeing.
    double heading_height() const { return metrics(section_).lineSpacing() + pt(8); }

    // Columns `first` and the one after it, if any, on a page of their own.
    void transcript_page(std::size_t first) {
        const std::size_t end = std::min(first + 2, columns_.size());
        transcript(content_.top(), {columns_.begin() + static_cast<std::ptrdiff_t>(first),
                                     columns_.begin() + static_cast<std::ptrdiff_t>(end)},
                   first == 0 ? "Transcrição" : "Transcrição (continuação)");
        footer(static_cast<int>(first / 2) + 1 + first_pages());
    }

    // A line a little wider than its column (as a request's reason) is drawn
    // narrower, down to six tenths of its width; one wider still is cut.
    void transcript_line(QPointF at, const QString& line, double width) {
        const double natural = metrics(list_).horizontalAdvance(line);
        if (natural <= width) {
            painter_.drawText(at, line);
            return;
        }
        QFont narrow = list_;
        narrow.setStretch(std::max(60, static_cast<int>(100 * width / natural)));
        painter_.setFont(narrow);
        painter_.drawText(at, metrics(narrow).elidedText(line, Qt::ElideRight, width));
        painter_.setFont(list_);
    }

        // The heading at the top, and the columns side by side under it.
    void transcript(double top, const std::vector<LineRange>& colunas, const QString& title) {
        paragraph(section_, Ink, top, title);
        const double interval = pt(18);
        const double width = (area_.width() - interval) / 2;
        const QFontMetricsF font_metrics = metrics(list_);
        const calculo::TranscriptText& lines = *report_.transcript();
        painter_.setFont(list_);
        painter_.setPen(Ink);
        for (std::size_t c = 0; c < colunas.size(); ++c) {
            const double x = area_.left() + static_cast<double>(c) * (width + interval);
            double y = top + heading_height() + font_metrics.ascent();
            for (int k = colunas[c].first; k < colunas[c].first + colunas[c].count; ++k) {
                const std::string_view text = lines[static_cast<std::size_t>(k)];
                const QString line = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
                transcript_line(QPointF(x, y), line, width);
                y += font_metrics.lineSpacing();
            }
        }
    }

    void footer(int page) {
        const QFontMetricsF font_metrics = metrics(note_);
        const double base = area_.bottom() - font_metrics.descent();
        painter_.setPen(QPen(RuleColour, pt(0.5)));
        painter_.drawLine(QPointF(area_.left(), base - font_metrics.ascent() - pt(4)),
                          QPointF(area_.right(), base - font_metrics.ascent() - pt(4)));
        painter_.setFont(note_);
        painter_.setPen(NoteColour);
        const QString number = "Página " + QString::number(page) + " de " + QString::number(pages_);
        const double number_width = font_metrics.horizontalAdvance(number);
        painter_.drawText(QPointF(area_.right() - number_width, base), number);
        painter_.drawText(QPointF(area_.left(), base),
                          font_metrics.elidedText("DeadLock · " + report_title(report_), Qt::ElideRight,
                                             area_.width() - number_width - pt(12)));
    }

    QPainter& painter_;
    QPagedPaintDevice& device_;
    const Report& report_;
    int dpi_;
    QFont title_, section_, body_, note_, list_;
    QRectF area_;      // the page within its margins
    QRectF content_;   // the area above the footer
    std::vector<LineRange> columns_;
    bool state_page_;  // the banker's state graph gets a page of its own
    // The total printed in each footer, so it must be final before the first one is drawn.
    int pages_;
};

}  // namespace

QPageLayout report_page() {
    // Left, top, right and bottom in millimetres: of A4's 210 by 297 they leave 174 by 267.
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 16, 18, 14),
                       QPageLayout::Millimeter);
}

QString report_title(const Report& report) {
    // The fallback is for an absent title; one that is present but empty is returned as it is.
    return report.cenario.title ? QString::fromStdString(*report.cenario.title) : QStringLiteral("Cenário sem título");
}

int paint_report(QPagedPaintDevice& device, const Report& report, const QFont& list_font) {
    QPainter painter;
    if (!painter.begin(&device)) return 0;
    painter.setRenderHint(QPainter::Antialiasing);
    Drawing drawing(painter, device, report, list_font);
    drawing.draw();
    // end() finishes the output and is evaluated first; if it fails, the result is 0 even though
    // pages were drawn.
    return painter.end() ? drawing.pages() : 0;
}

}  // namespace relatorio
