// The graph reads at the graph window's default size: measured on the
// pictures the window draws, for every step of every sample and of 200
// random scenarios up to 6 resource types and 5 processes, and of the
// banker's samples and 100 random avoidance scenarios. Every text at least
// 10 pixels high, no two texts over each other, no count on a node, each
// count on its own arrow and, but for a few, on no other.

#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <map>
#include <variant>

#include "cenario/file.h"
#include "cenario/read.h"
#include "grafo/scenario_graph.h"
#include "janela/janela_grafo.h"
#include "message_boxes.h"
#include "window_driver.h"

#include "calculo/avoidance_run.h"

namespace {

QString plain(QString text) {
    return text.replace("&#45;", "-").replace("&gt;", ">").replace("&lt;", "<").replace("&amp;", "&");
}

struct Text {
    QString words;
    double size = 0;
    QRectF box;
};

struct Picture {
    QRectF view_box;
    std::vector<Text> texts;
    std::vector<QRectF> nodes;                   // each node's shape (a count's white ground aside)
    std::vector<QRectF> round;                   // of those, the circles and dots
    std::map<QString, std::vector<QLineF>> arrows;  // by "P1->R2", the path and its head
    struct Count {
        QRectF ground, digits;  // its white ground, and the text on it
    };
    std::multimap<QString, Count> counts;  // by the arrow they count (the banker's need and request share one)
};

std::vector<QPointF> points(const QString& text) {
    std::vector<QPointF> found;
    static const QRegularExpression pair(R"re((-?[\d.]+),(-?[\d.]+))re");
    for (auto it = pair.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        found.emplace_back(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return found;
}

QRectF bounds(const std::vector<QPointF>& p) {
    double x0 = p.front().x(), y0 = p.front().y(), x1 = x0, y1 = y0;
    for (const QPointF& q : p) {
        x0 = std::min(x0, q.x()), y0 = std::min(y0, q.y());
        x1 = std::max(x1, q.x()), y1 = std::max(y1, q.y());
    }
    return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

Picture parsed(const std::string& svg_text) {
    const QString svg = QString::fromStdString(svg_text);
    Picture p;
    static const QRegularExpression view(R"re(viewBox="([-\d.]+) ([-\d.]+) ([-\d.]+) ([-\d.]+)")re");
    const auto v = view.match(svg);
    p.view_box = QRectF(v.captured(1).toDouble(), v.captured(2).toDouble(), v.captured(3).toDouble(),
                        v.captured(4).toDouble());
    static const QRegularExpression group(R"re(<g id="\w+" class="(node|edge)">\n<title>([^<]*)</title>(.*?)</g>)re",
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression text(
        R"re(<text text-anchor="(\w+)" x="([-\d.]+)" y="([-\d.]+)" font-family="([^"]*)" font-size="([\d.]+)"[^>]*>([^<]*)</text>)re");
    static const QRegularExpression ellipse(R"re(<ellipse[^>]* cx="([-\d.]+)" cy="([-\d.]+)" rx="([\d.]+)" ry="([\d.]+)")re");
    static const QRegularExpression polygon(R"re(<polygon[^>]* points="([^"]*)")re");
    static const QRegularExpression path(R"re(<path[^>]* d="([^"]*)")re");
    for (auto it = group.globalMatch(svg); it.hasNext();) {
        const auto g = it.next();
        const QString title = plain(g.captured(2)), body = g.captured(3);
        for (auto t = text.globalMatch(body); t.hasNext();) {
            const auto m = t.next();
            QFont face(m.captured(4));
            face.setPixelSize(1000);  // measured large, then scaled: no rounding to whole pixels
            const double size = m.captured(5).toDouble(), k = size / 1000;
            const QFontMetricsF metrics(face);
            const QString words = plain(m.captured(6));
            const double width = metrics.horizontalAdvance(words) * k;
            double x = m.captured(2).toDouble();
            if (m.captured(1) == "middle") x -= width / 2;
            if (m.captured(1) == "end") x -= width;
            const double y = m.captured(3).toDouble();
            p.texts.push_back({words, size, QRectF(x, y - metrics.ascent() * k, width, (metrics.ascent() + metrics.descent()) * k)});
        }
        if (g.captured(1) == "edge") {
            auto& lines = p.arrows[title];
            const auto d = points(path.match(body).captured(1));
            for (std::size_t k = 1; k < d.size(); ++k) lines.emplace_back(d[k - 1], d[k]);
            const auto head = polygon.match(body);
            if (head.hasMatch()) {
                const QRectF h = bounds(points(head.captured(1)));
                lines.emplace_back(h.topLeft(), h.bottomRight());
                lines.emplace_back(h.topRight(), h.bottomLeft());
            }
            continue;
        }
        if (title.endsWith(" conta") || title.endsWith(" pedido")) {
            p.counts.emplace(title.left(title.lastIndexOf(' ')),
                             Picture::Count{bounds(points(polygon.match(body).captured(1))), p.texts.back().box});
            continue;
        }
        const auto e = ellipse.match(body);
        if (e.hasMatch()) {
            const QPointF c(e.captured(1).toDouble(), e.captured(2).toDouble());
            const double rx = e.captured(3).toDouble(), ry = e.captured(4).toDouble();
            p.nodes.emplace_back(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry);
            p.round.push_back(p.nodes.back());
        } else if (const auto b = polygon.match(body); b.hasMatch() && !body.contains("fill=\"none\" stroke=\"transparent\"")) {
            p.nodes.push_back(bounds(points(b.captured(1))));
        }
    }
    return p;
}

// Whether a segment passes through a box.
bool crosses(const QLineF& line, const QRectF& box) {
    if (box.contains(line.p1()) || box.contains(line.p2())) return true;
    const QLineF sides[] = {{box.topLeft(), box.topRight()}, {box.topRight(), box.bottomRight()},
                            {box.bottomRight(), box.bottomLeft()}, {box.bottomLeft(), box.topLeft()}};
    for (const QLineF& side : sides)
        if (line.intersects(side, nullptr) == QLineF::BoundedIntersection) return true;
    return false;
}

bool meets_circle(const QRectF& circle, const QRectF& box) {
    const QPointF c = circle.center();
    const double r = circle.width() / 2;
    const double dx = std::max({box.left() - c.x(), 0.0, c.x() - box.right()});
    const double dy = std::max({box.top() - c.y(), 0.0, c.y() - box.bottom()});
    return dx * dx + dy * dy < r * r;
}

// What keeps a picture, drawn in a view of that size, from reading; and
// the counts that another arrow passes under.
QStringList faults(const Picture& p, QSizeF view, QStringList& crossed) {
    QStringList found;
    const double scale = std::min(view.width() / p.view_box.width(), view.height() / p.view_box.height());
    for (const Text& t : p.texts)
        if (t.size * scale < 10) found << QString("\"%1\" drawn %2 px high").arg(t.words).arg(t.size * scale, 0, 'f', 1);
    const auto apart = [](QRectF a, QRectF b) { return !a.adjusted(0.3, 0.3, -0.3, -0.3).intersects(b); };
    for (std::size_t a = 0; a < p.texts.size(); ++a)
        for (std::size_t b = a + 1; b < p.texts.size(); ++b)
            if (!apart(p.texts[a].box, p.texts[b].box))
                found << QString("\"%1\" over \"%2\"").arg(p.texts[a].words, p.texts[b].words);
    for (const auto& [arrow, count] : p.counts) {
        const QRectF& box = count.ground;
        const QRectF digits = count.digits;  // a copy: lambdas cannot capture a structured binding in C++20
        for (const QRectF& node : p.nodes) {
            const bool round = std::find(p.round.begin(), p.round.end(), node) != p.round.end();
            if (round ? meets_circle(node, box) : !apart(node, box)) found << "the count of " + arrow + " on a node";
        }
        const auto own = p.arrows.find(arrow);
        if (own == p.arrows.end()) {
            found << "a count without its arrow: " + arrow;
            continue;
        }
        if (std::none_of(own->second.begin(), own->second.end(), [&](const QLineF& l) { return crosses(l, box); }))
            found << "the count of " + arrow + " off its arrow";
        for (const auto& [other, lines] : p.arrows)
            if (other != arrow &&
                std::any_of(lines.begin(), lines.end(), [&](const QLineF& l) { return crosses(l, digits); }))
                crossed << "the count of " + arrow + " on " + other;
    }
    return found;
}

// Every step of every graph measured in the view; the faults, and the
// number of counts with another arrow under them out of all counts.
struct Measure {
    QStringList failures, crossed;
    std::size_t counts = 0;
};
Measure measure(const std::vector<std::pair<QString, grafo::RunGraph>>& graphs, const QSizeF& view) {
    Measure m;
    for (const auto& [name, g] : graphs)
        for (int step = 0; step <= g.last_step(); ++step) {
            const Picture picture = parsed(g.picture(step));
            m.counts += picture.counts.size();
            QStringList under;
            for (const QString& fault : faults(picture, view, under))
                m.failures << QString("%1, step %2: %3").arg(name).arg(step).arg(fault);
            m.crossed += under;
        }
    return m;
}

// The view's size in a graph window opened as a user opens it, at the end
// of the 5 x 6 sample's run, whose caption has five lines.
QSizeF default_view() {
    MessageBoxes boxes;
    const auto window = open_window(boxes);
    if (!window || !window->open_scenario(EXEMPLOS "/cinco_processos_seis_recursos.json")) return {};
    for (const char* button : {"btnOkRecExist", "btnFinalizaMC", "btnFinalizaMR"}) click(*window, button);
    window->show_graph();
    auto* graph_window = window->findChild<janela::GraphWindow*>("JanelaGrafo");
    if (!graph_window || !QTest::qWaitForWindowExposed(graph_window)) return {};
    QTest::keyClick(graph_window, Qt::Key_End);
    if (graph_window->step() != 11) return {};
    QTest::qWait(50);
    return graph_window->findChild<QWidget*>("grafo")->size();
}

// deadlock-cli's random scenarios, one a line.
std::vector<cenario::Scenario> generated(const QStringList& arguments, int count) {
    QProcess cli;
    cli.start(DEADLOCK_CLI, arguments);
    std::vector<cenario::Scenario> scenarios;
    if (!cli.waitForFinished(60000)) return scenarios;
    const QStringList lines = QString::fromUtf8(cli.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const auto parsed = cenario::read_scenario(line.toStdString());
        if (std::holds_alternative<cenario::Scenario>(parsed)) scenarios.push_back(std::get<cenario::Scenario>(parsed));
    }
    if (static_cast<int>(scenarios.size()) != count) scenarios.clear();
    return scenarios;
}

}  // namespace

class ReadableGraphTest : public QObject {
    Q_OBJECT

private slots:
    void every_step_reads_at_the_default_size();
    void every_banker_step_reads_at_the_default_size();
};

void ReadableGraphTest::every_banker_step_reads_at_the_default_size() {
    const QSizeF view = default_view();
    QVERIFY(!view.isEmpty());
    std::vector<std::pair<QString, cenario::Scenario>> scenarios;
    for (const char* sample : {"banqueiro_livro", "banqueiro_livro_recusado"}) {
        const auto parsed = cenario::load_scenario(EXEMPLOS "/" + std::string(sample) + ".json");
        QVERIFY(std::holds_alternative<cenario::Scenario>(parsed));
        scenarios.emplace_back(sample, std::get<cenario::Scenario>(parsed));
    }
    const auto random = generated({"--gerar", "100", "--banqueiro", "--semente", "30"}, 100);
    QCOMPARE(random.size(), 100u);
    for (const auto& c : random) scenarios.emplace_back("--gerar --banqueiro", c);
    std::vector<std::pair<QString, grafo::RunGraph>> graphs;
    int requests = 0;
    for (const auto& [name, scenario] : scenarios) {
        auto run = calculo::run_avoidance(scenario);
        if (!std::holds_alternative<calculo::AvoidanceResult>(run)) continue;  // a refused state has no graph
        const auto& result = std::get<calculo::AvoidanceResult>(run);
        requests += result.outcome.decision.has_value();
        graphs.emplace_back(name, grafo::RunGraph(result, scenario.title));
    }
    QVERIFY(graphs.size() > 90);
    QVERIFY(requests > 40);
    const Measure m = measure(graphs, view);
    QVERIFY2(m.failures.isEmpty(), qPrintable(QString("%1 faults, the first ones:\n").arg(m.failures.size()) +
                                              m.failures.mid(0, 30).join('\n')));
    // A request beside its need is one arrow more where they are densest:
    // fewer than 1 in 500 counts with another arrow under their ground.
    qInfo("%lld of %zu counts have another arrow under them", static_cast<long long>(m.crossed.size()), m.counts);
    QVERIFY2(static_cast<std::size_t>(m.crossed.size()) * 500 < m.counts, qPrintable(m.crossed.mid(0, 30).join('\n')));
}

void ReadableGraphTest::every_step_reads_at_the_default_size() {
    // The view's size in a graph window opened as a user opens it, at the
    // end of the 5 x 6 sample's run, whose caption has five lines.
    MessageBoxes boxes;
    const auto window = open_window(boxes);
    QVERIFY(window);
    QVERIFY(window->open_scenario(EXEMPLOS "/cinco_processos_seis_recursos.json"));
    for (const char* button : {"btnOkRecExist", "btnFinalizaMC", "btnFinalizaMR"}) click(*window, button);
    window->show_graph();
    auto* graph_window = window->findChild<janela::GraphWindow*>("JanelaGrafo");
    QVERIFY(graph_window && QTest::qWaitForWindowExposed(graph_window));
    QTest::keyClick(graph_window, Qt::Key_End);
    QCOMPARE(graph_window->step(), 11);
    QTest::qWait(50);
    const QSizeF view = graph_window->findChild<QWidget*>("grafo")->size();

    std::vector<std::pair<QString, cenario::Scenario>> scenarios;
    for (const char* sample : {"cinco_processos_seis_recursos", "tres_processos", "tres_processos_deadlock",
                               "exemplo_resolvido", "inicio_negativo", "ciclo_uma_instancia"}) {
        const auto parsed = cenario::load_scenario(EXEMPLOS "/" + std::string(sample) + ".json");
        QVERIFY(std::holds_alternative<cenario::Scenario>(parsed));
        scenarios.emplace_back(sample, std::get<cenario::Scenario>(parsed));
    }
    QProcess cli;
    cli.start(DEADLOCK_CLI, {"--gerar", "200", "--semente", "30"});
    QVERIFY(cli.waitForFinished(60000));
    const QStringList lines = QString::fromUtf8(cli.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 200);
    for (const QString& line : lines) {
        const auto parsed = cenario::read_scenario(line.toStdString());
        QVERIFY(std::holds_alternative<cenario::Scenario>(parsed));
        scenarios.emplace_back(line, std::get<cenario::Scenario>(parsed));
    }
    int largest = 0;
    std::size_t counts = 0;
    QStringList failures, crossed;
    for (const auto& [name, scenario] : scenarios) {
        const auto g = grafo::run_graph(calculo::run_scenario(scenario), scenario.title);
        QVERIFY2(g, qPrintable(name));
        largest = std::max(largest, scenario.QtdeRecursos * scenario.QtdeProcessos);
        for (int step = 0; step <= g->last_step(); ++step) {
            const Picture picture = parsed(g->picture(step));
            counts += picture.counts.size();
            QStringList under;
            for (const QString& fault : faults(picture, view, under))
                failures << QString("%1, step %2: %3").arg(name).arg(step).arg(fault);
            crossed += under;
        }
    }
    QCOMPARE(largest, 30);
    QVERIFY2(failures.isEmpty(), qPrintable(QString("%1 faults, the first ones:\n").arg(failures.size()) +
                                            failures.mid(0, 30).join('\n')));
    // Where the arrows are densest a count may have to sit where another
    // arrow passes under its white ground: in fewer than 1 in 1000 counts.
    QVERIFY(counts > 3000);
    qInfo("%lld of %zu counts have another arrow under them", static_cast<long long>(crossed.size()), counts);
    QVERIFY2(static_cast<std::size_t>(crossed.size()) * 1000 < counts, qPrintable(crossed.mid(0, 30).join('\n')));
}

QTEST_MAIN(ReadableGraphTest)
#include "grafo_legivel_test.moc"
