#include "help_window.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "banker_table.h"
#include "janela_grafo.h"
#include "toolkit/msgbox.h"

namespace janela {

namespace {

// The input steps, as the student meets them.
constexpr const char* Steps[] = {
    "Escolha a quantidade de recursos e de processos e clique em <b>Ok</b>.",
    "Digite os recursos existentes (E) e clique em <b>Ok</b>.",
    "Digite a alocação corrente (C) e clique em <b>Finalizar</b>: aparece o vetor D dos recursos disponíveis.",
    "Digite as requisições (R) e clique em <b>Finalizar</b>: a transcrição mostra cada processo que executa.",
};

// The banker's window's steps, its buttons' access keys (%1 and on) read from its table.
constexpr const char* BankerSteps[] = {
    "Escolha a quantidade de recursos e de processos e clique em <b>Ok</b> (%1).",
    "Digite E, a alocação C e, conforme <b>Digitar</b>, o máximo (Max) ou as necessidades (N); a outra "
    "matriz aparece calculada ao lado.",
    "<b>Verificar estado</b> (%2) calcula D e o algoritmo de segurança: estado seguro, com a sequência, "
    "ou inseguro.",
    "Marque o processo, digite o pedido e clique em <b>Pedir</b> (%3): atendido, o processo espera, ou "
    "recusado. <b>Limpar</b> (%4) apaga o cálculo; <b>Fechar</b> (%5) esconde a janela.",
};

QString banker_key(const char* button) {
    return QKeySequence::mnemonic(banker_control_named(button).caption).toString(QKeySequence::NativeText);
}

// The ampersands go before escaping; the other way round, "&lt;" would lose its own and show as
// "lt;".
QString without_mnemonic(const QString& text) { return QString(text).remove('&').toHtmlEscaped(); }

// One line each, the action first and its keys after it, so that moving
// through the lines with a screen reader hears both.
QString row(const QString& keys, const QString& what) {
    return "<p>" + what + (keys.isEmpty() ? QString() : ": <b>" + keys.toHtmlEscaped() + "</b>") + "</p>";
}

// The shortcut of an action as it works: where only some widgets take it,
// named with them.
QString shortcut_as_it_works(const QAction& action, const QWidget& window) {
    QString keys = action.shortcut().toString(QKeySequence::NativeText);
    if (keys.isEmpty() || action.shortcutContext() != Qt::WidgetShortcut) return keys;
    QStringList where;
    for (const QObject* object : action.associatedObjects())
        // A menu that lists the action is no place of its own.
        if (const auto* w = qobject_cast<const QWidget*>(object); w && w != &window && !qobject_cast<const QMenu*>(w))
            where.append(w->accessibleName());
    return where.isEmpty() ? keys : keys + " (em " + where.join(", ") + ")";
}

QString help_html(const QWidget& window) {
    QString html = "<h3>Os passos</h3>";
    int number = 0;
    for (const char* step : Steps) html += "<p>" + QString::number(++number) + ". " + QString::fromUtf8(step) + "</p>";

    html += "<h3>Atalhos e menu de contexto</h3>"
            "<p>Um clique com o botão direito na janela ou na transcrição oferece estas ações:</p>";
    for (const QAction* action : window.actions())
        if (!action->isSeparator()) html += row(shortcut_as_it_works(*action, window), without_mnemonic(action->text()));
    html += "<p>Os botões também respondem ao teclado:</p>";
    for (const QPushButton* button : window.findChildren<QPushButton*>())
        if (const QKeySequence keys = QKeySequence::mnemonic(button->text());
            button->window() == &window && !keys.isEmpty())
            html += row(keys.toString(QKeySequence::NativeText), without_mnemonic(button->text()));
    html += "<p>Um arquivo de cenário (<b>.json</b>) arrastado para a janela também se abre.</p>";
    html += "<h3>Na janela do banqueiro</h3>";
    number = 0;
    for (const char* step : BankerSteps) {
        QString text = QString::fromUtf8(step);
        int k = 0;
        for (const char* button : {"btnCriar", "btnVerificar", "btnPedir", "btnNovo", "btnFechar"})
            text.replace('%' + QString::number(++k), banker_key(button));
        html += "<p>" + QString::number(++number) + ". " + text + "</p>";
    }
    html += "<h3>Na janela do grafo</h3>";
    // Keys first here: each says what its keys do.
    for (const auto& [keys, what] : GraphWindow::keys())
        html += "<p><b>" + keys.toHtmlEscaped() + "</b>: " + what.toHtmlEscaped() + "</p>";
    return html;
}

}  // namespace

HelpWindow::HelpWindow(QWidget& window) : QDialog(&window), window_(window), text_(new QTextEdit(this)) {
    setObjectName("JanelaAjuda");
    setWindowTitle(QString(toolkit::TituloPrograma) + " - Ajuda");
    text_->setObjectName("textoAjuda");
    text_->setAccessibleName("Ajuda");
    // Orca 43 reads none of a text browser (a label to it): a read-only text with a caret, line by line.
    text_->setReadOnly(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    text_->setTabChangesFocus(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText("&Fechar");
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(buttons);
    resize(520, 480);
}

void HelpWindow::show_help() {
    text_->setHtml(help_html(window_));
    show();
    raise();
    activateWindow();
}

void add_help_action(QWidget& window, QWidget& transcript) {
    auto* action = new QAction("Ajuda", &window);
    action->setObjectName("acaoAjuda");
    action->setShortcut(QKeySequence(Qt::Key_F1));
    // From every window of the program: the graph, the answer check, the help.
    action->setShortcutContext(Qt::ApplicationShortcut);
    // Made the first time it is asked for, so that the window holds only its
    // own controls until then.
    QObject::connect(action, &QAction::triggered, &window, [&window, help = static_cast<HelpWindow*>(nullptr)]() mutable {
        if (!help) help = new HelpWindow(window);
        help->show_help();
    });
    window.addAction(action);
    transcript.addAction(action);
}

}  // namespace janela
