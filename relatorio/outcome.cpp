/*
 * Builds the report's sentences on how a run ended, from the result structures alone and with no
 * state kept between calls. A detection run gives its finishing order or, after a deadlock, the
 * blocked processes and what held them back, worked out from the shortfalls. A banker's run gives
 * one sentence on the state and, separately, one on the request.
 */
#include "outcome.h"

#include <string>
#include <vector>

#include "calculo/conferencia.h"
#include "calculo/conversoes.h"
#include "calculo/words.h"

namespace relatorio {

namespace {

std::string process(int i) { return std::string("P").append(std::to_string(i)); }
std::string resource(int j) { return std::string("R").append(std::to_string(j)); }

// Why the blocked processes never ran: a start with D negative, or what
// each asks beyond the final D.
std::string reasons(const calculo::Result& run_result) {
    std::vector<std::string> negatives;
    // A shortfall with process 0 belongs to no process: it tells of a resource whose D is negative
    // from the start. One such is reason enough, so the blocked processes are then not gone
    // through.
    for (const calculo::Shortfall& f : run_result.shortfalls)
        if (f.process == 0) negatives.push_back(std::to_string(f.available) + " em " + resource(f.resource));
    if (!negatives.empty()) return "D começa negativo: " + calculo::in_words(negatives);

    std::string why;
    for (const int i : run_result.blocked) {
        std::vector<std::string> requests;
        // Marked shortfalls are left out, so a process with only those ends with no requests and
        // is said to hold the mark. One asking 1 of R4 with 0 left gives "P1 pede 1 de R4
        // (disponível: 0)".
        for (const calculo::Shortfall& f : run_result.shortfalls)
            if (f.process == i && !f.marked)
                requests.push_back(calculo::number_text(f.requested) + " de " + resource(f.resource) +
                                   " (disponível: " + std::to_string(f.available) + ")");
        why.append(why.empty() ? "" : "; ").append(process(i));
        // A request typed as the finished mark never fits, whatever D holds.
        why.append(requests.empty() ? " tem a marca \" *\" nas requisições" : " pede " + calculo::in_words(requests));
    }
    return why;
}

}  // namespace

QString outcome_sentence(const calculo::Result& run_result) {
    std::string sentence;
    if (!run_result.deadlock) {
        sentence = "Todos os processos finalizaram na ordem ";
        for (std::size_t k = 0; k < run_result.order.size(); ++k)
            sentence.append(k == 0 ? "" : ", ").append(process(run_result.order[k]));
        return QString::fromStdString(sentence + ".");
    }
    sentence = "Deadlock: " + calculo::process_clause(run_result.blocked, "fica bloqueado", "ficam bloqueados");
    // With nothing finished, the sentence goes straight from the blocked processes to the reasons.
    if (!run_result.order.empty())
        sentence += " depois que " + calculo::process_clause(run_result.order, "finalizou", "finalizaram");
    return QString::fromStdString(sentence + ", pois " + reasons(run_result) + ".");
}

QString state_sentence(const calculo::AvoidanceResult& run) {
    const calculo::Seguranca& safety = run.outcome.state_safety;
    if (!safety.safe)
        return QString::fromStdString("Estado inseguro: " +
                                      calculo::process_clause(safety.stuck, "não teria como terminar", "não teriam como terminar") + ".");
    const std::size_t count = run.outcome.sequence_count;
    return QString::fromStdString("Estado seguro: sequência " + calculo::sequence_text(safety.sequence) + "; o estado tem " +
                                  std::to_string(count) + (count == 1 ? " sequência segura." : " sequências seguras."));
}

QString request_sentence(const calculo::Decisao& decision, const calculo::Pedido& request, int m) {
    std::string asked;
    // m has to be at least 1, since the opening parenthesis comes with the first quantity, and no
    // more than quantidades holds; 1, 0 and 2 give "(1, 0, 2)".
    for (int j = 0; j < m; ++j)
        asked.append(j == 0 ? "(" : ", ").append(calculo::number_text(calculo::Valor_Texto(request.quantidades[static_cast<std::size_t>(j)])));
    std::string sentence = "Pedido de " + process(request.processo) + " " + asked + ")";
    switch (decision.result) {
    case calculo::Decisao::Atendido: sentence += " atendido: "; break;
    case calculo::Decisao::Espera: sentence += ": o processo espera; "; break;
    case calculo::Decisao::Recusado:
    case calculo::Decisao::Excede: sentence += " recusado: "; break;
    }
    // The reason completes the sentence begun above, so it must bring no full stop of its own.
    return QString::fromStdString(sentence + decision.reason + ".");
}

}  // namespace relatorio
