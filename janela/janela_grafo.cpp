#include "janela_grafo.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QSvgRenderer>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

#include "cenario/scenario.h"
#include "frm_principal.h"
#include "graph_picture.h"
#include "graph_source.h"
#include "grafo/run_graph.h"
#include "grafo/scenario_graph.h"
#include "pastas.h"
#include "readable_text.h"
#include "save_file.h"
#include "toolkit/announce.h"
#include "toolkit/first_letter_list.h"
#include "toolkit/msgbox.h"
#include "toolkit/screen_place.h"

namespace janela {

namespace {

constexpr const char* SalvarGrafo = "Salvar grafo…";

QString qt_text(const std::string& utf8) { return QString::fromStdString(utf8); }

// The caption's lines, each wrapped only between its words' groups: "Passo
// 3 de 11" stays together.
QString caption_text(const std::vector<std::string>& lines) {
    QStringList text;
    for (const auto& line : lines) {
        QString l = qt_text(line);
        static const QRegularExpression step("^(Passo) (\\d+) (de) (\\d+)");
        l.replace(step, "\\1\u00a0\\2\u00a0\\3\u00a0\\4");
        text << l;
    }
    return text.join('\n');
}

}  // namespace

// The picture, scaled to the widget with its proportions kept: drawn from
// the SVG at every size, so it stays sharp at any size and scale factor.
class GraphView : public QWidget {
public:
    GraphView(QWidget* parent, const QString& name) : QWidget(parent), renderer_(this) {
        setMinimumSize(200, 120);
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(name);
    }

    void set_svg(const std::string& svg) {
        renderer_.load(QByteArray::fromStdString(svg));
        message_.clear();
        update();
    }
    void set_message(const QString& message) {
        renderer_.load(QByteArray());
        message_ = message;
        update();
    }
    QSvgRenderer& renderer() { return renderer_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        if (!message_.isEmpty()) {
            p.setPen(Qt::black);
            p.drawText(rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap, message_);
            return;
        }
        if (!renderer_.isValid()) return;
        QSizeF size = renderer_.defaultSize();
        size.scale(QSizeF(this->size()), Qt::KeepAspectRatio);
        const QPointF corner((width() - size.width()) / 2, (height() - size.height()) / 2);
        renderer_.render(&p, QRectF(corner, size));
    }

private:
    QSvgRenderer renderer_;
    QString message_;
};

GraphWindow::GraphWindow(QWidget& owner, std::unique_ptr<GraphSource> source)
    : QWidget(&owner, Qt::Window), owner_(owner), source_(std::move(source)) {
    const GraphSource::Names names = source_->names();
    setObjectName(names.object_name);
    setWindowTitle(names.title);
    setAccessibleName(names.title);
    caption_ = new QLabel(this);
    caption_->setObjectName("lblPassoGrafo");
    caption_->setWordWrap(true);
    view_ = new GraphView(this, names.title);
    view_->setObjectName("grafo");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption_);
    layout->addWidget(view_, 1);
    setFocusProxy(view_);

    auto* save_action = new QAction(SalvarGrafo, this);
    save_action->setObjectName("acaoSalvarGrafo");
    save_action->setShortcut(QKeySequence::Save);
    connect(save_action, &QAction::triggered, this, [this] { save_dialog(); });
    addAction(save_action);
    setContextMenuPolicy(Qt::ActionsContextMenu);

    // At this size the 5 x 6 scenario's texts are drawn 10 pixels high or more.
    resize(500, 560);
    if (!restoreGeometry(QSettings(Organizacao, Aplicacao).value(names.geometry_key).toByteArray()))
        place_beside(owner_.frameGeometry());

    // The transcript's current line is the step shown.
    connect(&source_->transcript(), &QListWidget::currentRowChanged, this, [this](int line) {
        if (of_run_ && graph_) show_step(graph_->step_of_line(std::max(0, line)));
    });
}

GraphWindow::~GraphWindow() = default;

void GraphWindow::follow() {
    if (!isVisible()) return;  // drawn again when shown
    // The transcript's run, until another scenario is opened.
    QListWidget& list = source_->transcript();
    std::optional<grafo::RunGraph> g;
    bool of_run = false;
    QString failure;
    try {
        if (list.count() > 0) g = source_->run_graph();
        of_run = g.has_value();
        if (!of_run) g = source_->boxes_graph();
        if (!g) failure = source_->no_graph();
        else g->picture(0);  // drawn now: a failure shows here
    } catch (const std::exception& e) {
        g.reset();
        failure = "O grafo não pôde ser desenhado: " + qt_text(e.what());
    }
    of_run_ = of_run && g;
    if (!g) {
        graph_.reset();
        step_ = 0;
        caption_->setText(failure);
        view_->set_message(failure);
        view_->setAccessibleDescription(failure);
        return;
    }
    graph_ = std::make_unique<grafo::RunGraph>(std::move(*g));
    show_step(of_run_ ? graph_->step_of_line(std::max(0, list.currentRow())) : 0);
}

void GraphWindow::follow_later() {
    QTimer::singleShot(0, this, [this] { follow(); });
}

void GraphWindow::show_step(int step) {
    step_ = step;
    caption_->setText(caption_text(graph_->caption_lines(step)));
    try {
        view_->set_svg(graph_->picture(step));
    } catch (const std::exception& e) {
        view_->set_message("O grafo não pôde ser desenhado: " + qt_text(e.what()));
    }
    // The picture's own, which the window leaves alone: a reader says the
    // window's as it comes up and the picture's as it takes the focus.
    view_->setAccessibleDescription(qt_text(graph_->description(step)));
    // The steps on either side are drawn while the window waits for the
    // next key, so that the key only has to show them.
    QTimer::singleShot(0, this, [this, g = graph_.get(), step] {
        if (g != graph_.get()) return;  // another graph since
        for (const int k : {step + 1, step - 1})
            if (k >= 0 && k <= g->last_step()) try {
                    g->picture(k);
                } catch (const std::exception&) {
                    // said when the step is shown
                }
    });
}

void GraphWindow::go_to_step(int step) {
    if (!graph_ || !of_run_) return;
    step = std::clamp(step, 0, graph_->last_step());
    const int line = graph_->first_line(step);
    QListWidget& list = source_->transcript();
    list.setCurrentRow(line);
    list.scrollToItem(list.item(line));
    show_step(step);  // also when the line was current already
    toolkit::announce(view_->accessibleDescription());
}

std::vector<std::pair<QString, QString>> GraphWindow::keys() {
    const auto key = [](int k) { return QKeySequence(k).toString(QKeySequence::NativeText); };
    return {{key(Qt::Key_Left) + ", " + key(Qt::Key_Right), "o passo anterior, o seguinte (e a linha da transcrição)"},
            {key(Qt::Key_Home) + ", " + key(Qt::Key_End), "o primeiro passo, o último"},
            {QKeySequence(QKeySequence::Save).toString(QKeySequence::NativeText),
             QString(SalvarGrafo) + " (também no menu de contexto): o passo mostrado em SVG ou PNG"},
            {key(Qt::Key_Escape), "fecha a janela do grafo e volta à janela principal ou à do banqueiro"}};
}

void GraphWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left: return go_to_step(step_ - 1);
    case Qt::Key_Right: return go_to_step(step_ + 1);
    case Qt::Key_Home: return go_to_step(0);
    case Qt::Key_End: return go_to_step(graph_ ? graph_->last_step() : 0);
    case Qt::Key_Escape:
        // Back to the window it follows, whose focus stays where it was.
        hide();
        owner_.activateWindow();
        return;
    default: QWidget::keyPressEvent(event);
    }
}

void GraphWindow::place_beside(const QRect& owner) {
    const QRect area = owner_.screen()->availableGeometry();
    move(toolkit::fit_to_screen(QRect(owner.topRight() + QPoint(1, 0), frameGeometry().size()), area));
}

void GraphWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    follow();
}

void GraphWindow::hideEvent(QHideEvent* event) {
    QSettings(Organizacao, Aplicacao).setValue(source_->names().geometry_key, saveGeometry());
    QWidget::hideEvent(event);
}

bool GraphWindow::save_graph(const QString& file_name) {
    if (!graph_) {
        toolkit::MsgBox("Não há grafo para salvar.");
        return false;
    }
    std::string data;
    try {
        data = graph_->svg(step_);
    } catch (const std::exception& e) {
        toolkit::MsgBox("Não foi possível salvar o grafo:\n" + qt_text(e.what()));
        return false;
    }
    const QByteArray picture =
        graph_picture(QByteArray::fromStdString(data), file_name.endsWith(".png", Qt::CaseInsensitive));
    const QString failure =
        picture.isEmpty() ? "o desenho do grafo está vazio ou não pôde ser lido" : save_file(file_name, picture);
    if (!failure.isEmpty()) {
        toolkit::MsgBox(fit_for_message("Não foi possível salvar o grafo:\n" + failure, this));
        return false;
    }
    return true;
}

void GraphWindow::save_dialog() {
    const QString svg = "Imagem SVG (*.svg)", png = "Imagem PNG (*.png)";
    // The dialog adds the chosen kind's suffix to a name typed without one,
    // so that its question before replacing a file sees the real name.
    QFileDialog dialog(this, "Salvar grafo", save_folder(), svg + ";;" + png);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("svg");
    connect(&dialog, &QFileDialog::filterSelected, &dialog,
            [&dialog, png](const QString& filter) { dialog.setDefaultSuffix(filter == png ? "png" : "svg"); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString file_name = dialog.selectedFiles().front();
    if (save_graph(file_name)) remember_save_folder(file_name);
}

// The main window as the graph window follows it: the run of its
// transcript, kept with the boxes it read, or the boxes as typed.
class MainGraphSource : public GraphSource {
public:
    explicit MainGraphSource(const FrmPrincipal& main_window) : main_(main_window) {}

    Names names() const override { return {"Grafo de alocação", "JanelaGrafo", "grafo/geometria"}; }
    QListWidget& transcript() const override { return *main_.ListBox3; }
    std::optional<grafo::RunGraph> run_graph() const override {
        if (!main_.last_run_) return std::nullopt;
        return grafo::RunGraph(main_.last_run_->result, main_.last_run_->scenario.title);
    }
    std::optional<grafo::RunGraph> boxes_graph() const override {
        if (main_.state().QtdeRecursos == 0) return std::nullopt;
        return grafo::scenario_graph(main_.boxes_scenario());
    }
    QString no_graph() const override { return "Escolha as dimensões e clique em \"Ok\" para ver o grafo do cenário."; }

private:
    const FrmPrincipal& main_;
};

// The main window's side: Ctrl+G and "Mostrar grafo" in both context menus,
// and what the run read, kept for the graph of its transcript.
void FrmPrincipal::add_graph_action() {
    auto* show_action = new QAction("Mostrar grafo", this);
    show_action->setObjectName("acaoMostrarGrafo");
    show_action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    connect(show_action, &QAction::triggered, this, [this] { show_graph(); });
    addAction(show_action);
    ListBox3->addAction(show_action);

    // The transcript's run is drawn from its record; a later "&Ok" may
    // change the boxes while the transcript stays.
    QAbstractItemModel* lines = ListBox3->model();
    const auto redraw = [this] {
        if (graph_window_) graph_window_->follow_later();
    };
    connect(lines, &QAbstractItemModel::rowsInserted, this, redraw);
    connect(lines, &QAbstractItemModel::rowsRemoved, this, redraw);
    connect(lines, &QAbstractItemModel::modelReset, this, redraw);
    // Typing redraws the boxes' scenario; "&Ok" changes which boxes are in use.
    for (const auto* grid : {&txtLinha, &txtReq})
        for (QLineEdit* box : *grid) connect(box, &QLineEdit::textChanged, this, redraw);
    for (QLineEdit* box : txtR) connect(box, &QLineEdit::textChanged, this, redraw);
    connect(btnCriar, &QPushButton::clicked, this, redraw);
}

// The list empties as Qt destroys the window's children, after this
// window's own members are gone: the graph's connections end first.
FrmPrincipal::~FrmPrincipal() { ListBox3->model()->disconnect(this); }

void FrmPrincipal::show_graph() {
    if (!graph_window_) graph_window_ = new GraphWindow(*this, std::make_unique<MainGraphSource>(*this));
    graph_window_->show();
    graph_window_->raise();
    graph_window_->activateWindow();
}

calculo::Scenario FrmPrincipal::boxes_scenario() const {
    calculo::Scenario c;
    c.title = opened_.title;
    c.QtdeRecursos = state_.QtdeRecursos;
    c.QtdeProcessos = state_.QtdeProcessos;
    for (int r = 1; r <= 6; ++r) c.existing[r - 1] = txtR[r - 1]->text().toStdString();
    for (int k = 1; k <= 30; ++k) {
        c.allocation[k - 1] = txtLinha[k - 1]->text().toStdString();
        c.requests[k - 1] = txtReq[k - 1]->text().toStdString();
    }
    return c;
}

}  // namespace janela
