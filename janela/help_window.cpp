#include "help_window.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "toolkit/msgbox.h"

namespace janela {

namespace {

// The input steps, as the student meets them.
constexpr const char* Passos[] = {
    "Escolha a quantidade de recursos e de processos e clique em <b>Ok</b>.",
    "Digite os recursos existentes (E) e clique em <b>Ok</b>.",
    "Digite a alocação corrente (C) e clique em <b>Finalizar</b>: aparece o vetor D dos recursos disponíveis.",
    "Digite as requisições (R) e clique em <b>Finalizar</b>: a transcrição mostra cada processo que executa.",
};

QString sem_atalho(const QString& texto) { return QString(texto).remove('&').toHtmlEscaped(); }

QString linha(const QString& tecla, const QString& o_que) {
    return "<tr><td><b>" + tecla.toHtmlEscaped() + "</b></td><td>" + o_que + "</td></tr>";
}

// The shortcut of an action as it works: where only some widgets take it,
// named with them.
QString tecla_da_acao(const QAction& acao, const QWidget& window) {
    QString tecla = acao.shortcut().toString(QKeySequence::NativeText);
    if (tecla.isEmpty() || acao.shortcutContext() != Qt::WidgetShortcut) return tecla;
    QStringList onde;
    for (const QObject* objeto : acao.associatedObjects())
        if (const auto* w = qobject_cast<const QWidget*>(objeto); w && w != &window) onde.append(w->accessibleName());
    return onde.isEmpty() ? tecla : tecla + " (em " + onde.join(", ") + ")";
}

QString help_html(const QWidget& window) {
    QString html = "<h3>Os passos</h3>";
    int numero = 0;
    for (const char* passo : Passos) html += "<p>" + QString::number(++numero) + ". " + QString::fromUtf8(passo) + "</p>";

    html += "<h3>Atalhos e menu de contexto</h3>"
            "<p>Um clique com o botão direito na janela ou na transcrição oferece estas ações:</p><table>";
    for (const QAction* acao : window.actions())
        if (!acao->isSeparator()) html += linha(tecla_da_acao(*acao, window), sem_atalho(acao->text()));
    html += "</table><p>Os botões também respondem ao teclado:</p><table>";
    for (const QPushButton* botao : window.findChildren<QPushButton*>())
        if (const QKeySequence tecla = QKeySequence::mnemonic(botao->text());
            botao->window() == &window && !tecla.isEmpty())
            html += linha(tecla.toString(QKeySequence::NativeText), sem_atalho(botao->text()));
    html += "</table><p>Um arquivo de cenário (<b>.json</b>) arrastado para a janela também se abre.</p>";
    return html;
}

}  // namespace

HelpWindow::HelpWindow(QWidget& window) : QDialog(&window), window_(window), texto_(new QTextBrowser(this)) {
    setObjectName("JanelaAjuda");
    setWindowTitle(QString(toolkit::TituloPrograma) + " - Ajuda");
    texto_->setObjectName("textoAjuda");
    texto_->setAccessibleName("Ajuda");
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Close, this);
    botoes->button(QDialogButtonBox::Close)->setText("&Fechar");
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(texto_);
    layout->addWidget(botoes);
    resize(520, 480);
}

void HelpWindow::show_help() {
    texto_->setHtml(help_html(window_));
    show();
    raise();
    activateWindow();
}

void add_help_action(QWidget& window, QWidget& transcript) {
    auto* acao = new QAction("Ajuda", &window);
    acao->setObjectName("acaoAjuda");
    acao->setShortcut(QKeySequence(Qt::Key_F1));
    // Made the first time it is asked for, so that the window holds only its
    // own controls until then.
    QObject::connect(acao, &QAction::triggered, &window, [&window, ajuda = static_cast<HelpWindow*>(nullptr)]() mutable {
        if (!ajuda) ajuda = new HelpWindow(window);
        ajuda->show_help();
    });
    window.addAction(acao);
    transcript.addAction(acao);
}

}  // namespace janela
