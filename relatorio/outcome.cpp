#include "outcome.h"

#include <QStringList>

#include "calculo/conferencia.h"
#include "calculo/conversoes.h"

namespace relatorio {

namespace {

QString process(int i) { return "P" + QString::number(i); }
QString resource(int j) { return "R" + QString::number(j); }

// "a", "a e b", "a, b e c".
QString in_words(const QStringList& item_list) {
    if (item_list.size() <= 1) return item_list.join("");
    return QStringList(item_list.begin(), item_list.end() - 1).join(", ") + " e " + item_list.back();
}

QStringList processes(const std::vector<int>& list) {
    QStringList name_list;
    for (const int i : list) name_list.append(process(i));
    return name_list;
}

// The number as the transcript writes it, without its leading blank.
QString number(double value) { return QString::fromStdString(calculo::Texto_Numero(value)).trimmed(); }

// Why the blocked processes never ran: a start with D negative, or what
// each asks beyond the final D.
QString reasons(const calculo::Result& run_result) {
    QStringList negatives;
    for (const calculo::Shortfall& f : run_result.shortfalls)
        if (f.process == 0) negatives.append(QString::number(f.available) + " em " + resource(f.resource));
    if (!negatives.isEmpty()) return "D começa negativo: " + in_words(negatives);

    QStringList why;
    for (const int i : run_result.blocked) {
        QStringList requests_list;
        for (const calculo::Shortfall& f : run_result.shortfalls)
            if (f.process == i && !f.marked)
                requests_list.append(number(f.requested) + " de " + resource(f.resource) + " (disponível: " +
                               QString::number(f.available) + ")");
        // A request typed as the finished mark never fits, whatever D holds.
        why.append(requests_list.isEmpty() ? process(i) + " tem a marca \" *\" nas requisições"
                                        : process(i) + " pede " + in_words(requests_list));
    }
    return why.join("; ");
}

}  // namespace

QString outcome_sentence(const calculo::Result& run_result) {
    if (!run_result.deadlock) return "Todos os processos finalizaram na ordem " + processes(run_result.order).join(", ") + ".";
    QString phrase_text = "Deadlock: " + QString::fromStdString(calculo::process_clause(run_result.blocked, "fica bloqueado", "ficam bloqueados"));
    if (!run_result.order.empty())
        phrase_text += " depois que " + QString::fromStdString(calculo::process_clause(run_result.order, "finalizou", "finalizaram"));
    return phrase_text + ", pois " + reasons(run_result) + ".";
}

}  // namespace relatorio
