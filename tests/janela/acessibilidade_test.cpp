// The window as assistive technology reads it, through Qt's accessibility
// interface: every control's name and description, the roles, the value of
// D and the warning.

#include <QAccessible>
#include <QSet>
#include <QTest>

#include "calculo/grade.h"
#include "message_boxes.h"
#include "window_driver.h"
#include "window_test.h"

namespace {

QAccessibleInterface* acessivel(const QWidget& window, const QString& name) {
    return QAccessible::queryAccessibleInterface(control(window, name));
}

// The controls of the window, by name.
QStringList nomes(const QWidget& window) {
    QStringList n;
    for (const QWidget* w : window.findChildren<QWidget*>())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith("qt_")) n.append(w->objectName());
    return n;
}

}  // namespace

class AcessibilidadeTest : public WindowTest {
    Q_OBJECT

private slots:
    void every_control_has_its_own_name();
    void names_data();
    void names();
    void reachable_from_the_window();
    void vector_and_warning();
};

void AcessibilidadeTest::every_control_has_its_own_name() {
    // No two controls sound the same, however many boxes a frame holds.
    QMap<QString, QString> por_nome;
    for (const QString& nome : nomes(*janela_)) {
        const QString falado = acessivel(*janela_, nome)->text(QAccessible::Name);
        QVERIFY2(!falado.isEmpty(), qPrintable(nome + " has no accessible name"));
        QVERIFY2(!por_nome.contains(falado),
                 qPrintable(QString("%1 and %2 are both \"%3\"").arg(por_nome.value(falado), nome, falado)));
        por_nome.insert(falado, nome);
    }
    QCOMPARE(por_nome.size(), 98);
}

void AcessibilidadeTest::names_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    using A = QAccessible;
    QTest::newRow("Frame3") << "Frame3" << A::Border << "Escolha das quantidades" << "";
    QTest::newRow("Frame1") << "Frame1" << A::Grouping << "Quantidade de recursos" << "";
    QTest::newRow("Option1") << "Option1" << A::RadioButton << "1 recurso" << "";
    QTest::newRow("Option6") << "Option6" << A::RadioButton << "6 recursos" << "";
    QTest::newRow("Option7") << "Option7" << A::RadioButton << "1 processo" << "";
    QTest::newRow("Option11") << "Option11" << A::RadioButton << "5 processos" << "";
    QTest::newRow("btnCriar") << "btnCriar" << A::Button << "Ok" << "Abre um cenário com as quantidades escolhidas";
    QTest::newRow("lblRec2") << "lblRec2" << A::StaticText << "2" << "";
    for (int r : {1, 3, 6})
        QTest::addRow("txtR%d", r) << QString("txtR%1").arg(r) << A::EditableText
                                   << QString("Recurso existente %1").arg(r) << "Somente algarismos, até 2";
    QTest::newRow("btnOkRecExist") << "btnOkRecExist" << A::Button << "Ok dos recursos existentes" << "";
    QTest::newRow("btnSair") << "btnSair" << A::Button << "Sair" << "Pergunta antes de encerrar o programa";
    QTest::newRow("btnNovo") << "btnNovo" << A::Button << "Limpar"
                             << "Apaga a transcrição, o vetor disponível e o aviso de deadlock";
    QTest::newRow("FrameAloCorrente") << "FrameAloCorrente" << A::Grouping << "Alocação Corrente" << "";
    for (const auto& [i, j] : {std::pair{1, 1}, {1, 3}, {1, 4}, {2, 3}, {5, 6}}) {
        const int k = calculo::BoxNumber(i, j);
        const QString limite = k <= 3 ? "Até 2 caracteres" : "";
        QTest::addRow("txtLinha%d", k) << QString("txtLinha%1").arg(k) << A::EditableText
                                       << QString("Alocação, processo %1, recurso %2").arg(i).arg(j) << limite;
        QTest::addRow("txtReq%d", k) << QString("txtReq%1").arg(k) << A::EditableText
                                     << QString("Requisição, processo %1, recurso %2").arg(i).arg(j) << limite;
    }
    QTest::newRow("btnFinalizaMC") << "btnFinalizaMC" << A::Button << "Finalizar alocação"
                                   << "Calcula o vetor disponível";
    QTest::newRow("lblDeaLock") << "lblDeaLock" << A::AlertMessage << "DEALOCK"
                                << "O cálculo parou: os processos restantes não podem prosseguir";
    QTest::newRow("FrameRequisicoes") << "FrameRequisicoes" << A::Grouping << "Requisições" << "";
    QTest::newRow("btnFinalizaMR") << "btnFinalizaMR" << A::Button << "Finalizar requisições"
                                   << "Calcula a detecção de deadlock";
    QTest::newRow("LabelVD") << "LabelVD" << A::StaticText << "Vetor disponível" << "";
    QTest::newRow("ListBox3") << "ListBox3" << A::List << "Transcrição do cálculo" << "";
}

void AcessibilidadeTest::names() {
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QAccessibleInterface* i = acessivel(*janela_, control);
    QCOMPARE(i->role(), role);
    QCOMPARE(i->text(QAccessible::Name), name);
    QCOMPARE(i->text(QAccessible::Description), description);
}

void AcessibilidadeTest::reachable_from_the_window() {
    // A screen reader walks down from the window: every control is there,
    // once.
    QSet<QString> achados;
    QList<QAccessibleInterface*> pendentes{QAccessible::queryAccessibleInterface(janela_.get())};
    while (!pendentes.isEmpty()) {
        QAccessibleInterface* i = pendentes.takeFirst();
        for (int k = 0; k < i->childCount(); ++k) {
            QAccessibleInterface* filho = i->child(k);
            if (!filho || !filho->object()) continue;
            const QString nome = filho->object()->objectName();
            if (!nome.isEmpty() && !nome.startsWith("qt_")) {
                QVERIFY2(!achados.contains(nome), qPrintable(nome));
                achados.insert(nome);
            }
            pendentes.append(filho);
        }
    }
    const QStringList todos = nomes(*janela_);
    QCOMPARE(achados, QSet<QString>(todos.begin(), todos.end()));
}

void AcessibilidadeTest::vector_and_warning() {
    QAccessibleInterface* vetor = acessivel(*janela_, "LabelVD");
    QAccessibleInterface* aviso = acessivel(*janela_, "lblDeaLock");
    QCOMPARE(vetor->text(QAccessible::Value), QString());
    QVERIFY(aviso->state().invisible);

    run_scenario(*janela_, 1, 2, {"1"}, {"1", "0"}, {"1", "1"});
    // D is read as the label's value and as its text; the name stays.
    QCOMPARE(vetor->text(QAccessible::Name), QString("Vetor disponível"));
    QCOMPARE(vetor->text(QAccessible::Value), QString("D = (  0   )"));
    QAccessibleTextInterface* texto = vetor->textInterface();
    QVERIFY(texto);
    QCOMPARE(texto->text(0, texto->characterCount()), QString("D = (  0   )"));
    QVERIFY(!aviso->state().invisible);

    // The transcript's lines are its items, readable one by one.
    QAccessibleInterface* lista = acessivel(*janela_, "ListBox3");
    QCOMPARE(lista->childCount(), 6);
    QCOMPARE(lista->child(3)->text(QAccessible::Name), QString("##############################"));
    QCOMPARE(boxes_->shown.size(), 1);  // the welcome box only
}

QTEST_MAIN(AcessibilidadeTest)
#include "acessibilidade_test.moc"
