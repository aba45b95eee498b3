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

QStringList processes(const std::vector<int>& list) {
    QStringList nomes;
    for (const int i : list) nomes.append(process(i));
    return nomes;
}

// The number as the transcript writes it, without its leading blank.
QString number(double valor) { return QString::fromStdString(calculo::Texto_Numero(valor)).trimmed(); }

// Why the blocked processes never ran: a start with D negative, or what
// each asks beyond the final D.
QString reasons(const cli::Result& execucao) {
    QStringList negatives;
    for (const cli::Shortfall& f : execucao.shortfalls)
        if (f.process == 0) negatives.append(QString::number(f.available) + " em " + resource(f.resource));
    if (!negatives.isEmpty()) return "D começa negativo: " + in_words(negatives);

    QStringList porque;
    for (const int i : execucao.blocked) {
        QStringList pedidos;
        for (const cli::Shortfall& f : execucao.shortfalls)
            if (f.process == i)
                pedidos.append(number(f.requested) + " de " + resource(f.resource) + " (disponível: " +
                               QString::number(f.available) + ")");
        // A request typed as the finished mark never fits, whatever D holds.
        porque.append(pedidos.isEmpty() ? process(i) + " tem a marca \" *\" nas requisições"
                                        : process(i) + " pede " + in_words(pedidos));
    }
    return porque.join("; ");
}

}  // namespace

QString outcome_sentence(const cli::Result& execucao) {
    if (!execucao.deadlock) return "Todos os processos finalizaram na ordem " + processes(execucao.order).join(", ") + ".";
    QString frase = "Deadlock: " + in_words(processes(execucao.blocked)) +
                    (execucao.blocked.size() == 1 ? " fica bloqueado" : " ficam bloqueados");
    if (!execucao.order.empty())
        frase += " depois que " + in_words(processes(execucao.order)) +
                 (execucao.order.size() == 1 ? " finalizou" : " finalizaram");
    return frase + ", pois " + reasons(execucao) + ".";
}

}  // namespace relatorio
