#include "outcome.h"

#include <QStringList>

#include "calculo/conversoes.h"

namespace relatorio {

namespace {

QString process(int i) { return "P" + QString::number(i); }
QString resource(int j) { return "R" + QString::number(j); }

// "a", "a e b", "a, b e c".
QString in_words(const QStringList& itens) {
    if (itens.size() <= 1) return itens.join("");
    return QStringList(itens.begin(), itens.end() - 1).join(", ") + " e " + itens.back();
}

QStringList processes(const std::vector<int>& lista) {
    QStringList nomes;
    for (const int i : lista) nomes.append(process(i));
    return nomes;
}

// The number as the transcript writes it, without its leading blank.
QString number(double valor) { return QString::fromStdString(calculo::Texto_Numero(valor)).trimmed(); }

// Why the blocked processes never ran: a start with D negative, or what
// each asks beyond the final D.
QString reasons(const cli::Result& execucao) {
    QStringList negativos;
    for (const cli::Shortfall& f : execucao.faltas)
        if (f.processo == 0) negativos.append(QString::number(f.disponivel) + " em " + resource(f.recurso));
    if (!negativos.isEmpty()) return "D começa negativo: " + in_words(negativos);

    QStringList porque;
    for (const int i : execucao.bloqueados) {
        QStringList pedidos;
        for (const cli::Shortfall& f : execucao.faltas)
            if (f.processo == i)
                pedidos.append(number(f.pede) + " de " + resource(f.recurso) + " (disponível: " +
                               QString::number(f.disponivel) + ")");
        // A request typed as the finished mark never fits, whatever D holds.
        porque.append(pedidos.isEmpty() ? process(i) + " tem a marca \" *\" nas requisições"
                                        : process(i) + " pede " + in_words(pedidos));
    }
    return porque.join("; ");
}

}  // namespace

QString outcome_sentence(const cli::Result& execucao) {
    if (!execucao.deadlock) return "Todos os processos finalizaram na ordem " + processes(execucao.ordem).join(", ") + ".";
    QString frase = "Deadlock: " + in_words(processes(execucao.bloqueados)) +
                    (execucao.bloqueados.size() == 1 ? " fica bloqueado" : " ficam bloqueados");
    if (!execucao.ordem.empty())
        frase += " depois que " + in_words(processes(execucao.ordem)) +
                 (execucao.ordem.size() == 1 ? " finalizou" : " finalizaram");
    return frase + ", pois " + reasons(execucao) + ".";
}

}  // namespace relatorio
