/*
 * Puts a banker's algorithm exercise into Portuguese: the statement, the questions with their
 * choices, the accepted answers and the worked answer. Nothing is solved here: the safety verdict,
 * the safe sequences and the decision are read from the exercise, so the choices marked right and
 * the worked answer rest on the same data. Whether the exercise declares Max or the needs changes
 * the wording in several places. The question and choices about a request are for exercises that
 * have one.
 */
#include "avoidance_questions.h"

#include <algorithm>
#include <string_view>

#include "calculo/conferencia.h"
#include "calculo/conversoes.h"
#include "questions.h"

namespace cli {

namespace {

// The answer for no safe sequence; "nenhum" is taken too.
constexpr std::string_view NoSequence = "nenhuma";

// The values 7, 4 and 3 give "(7, 4, 3)"; an empty list gives "()".
std::string numbers_text(const std::vector<double>& values) {
    std::string text = "(";
    for (std::size_t k = 0; k < values.size(); ++k) text.append(k ? ", " : "").append(calculo::number_text(values[k]));
    return text + ")";
}

// "N = Max - C: P1 (7, 4, 3), P2 (1, 2, 2)".
std::string needs_text(const AvoidanceExercise& exercise) {
    std::string text = "N = Max - C: ";
    // The vector counts from 0 and the processes from 1, so needs[0] belongs to P1.
    for (std::size_t i = 0; i < exercise.needs.size(); ++i)
        text.append(i ? ", " : "").append(process_name(static_cast<int>(i) + 1)).append(" ").append(numbers_text(exercise.needs[i]));
    return text;
}

std::string safety_line(const AvoidanceExercise& exercise) {
    std::string text = "a) D = " + vector_text(exercise.available);
    // N is spelled out only when the exercise gives Max, since the student then had to work it
    // out; otherwise it is already in the exercise's table.
    if (exercise.declared == calculo::Declaracao::Maximo) text += "; " + needs_text(exercise);
    const calculo::Seguranca& safety = exercise.outcome.state_safety;
    if (safety.safe) return text + ". O estado é seguro.";
    return text + ". O estado não é seguro: " +
           calculo::process_clause(safety.stuck, "não teria como terminar", "não teriam como terminar") + ".";
}

std::string sequences_line(const AvoidanceExercise& exercise) {
    const calculo::Seguranca& safety = exercise.outcome.state_safety;
    if (!safety.safe) {
        // In an unsafe state safety.sequence holds the processes that could still run before the
        // rest got stuck. When it is empty nothing could start, and the text says so instead of
        // listing an empty run.
        if (safety.sequence.empty()) return "b) Não há sequência segura (nenhuma): nenhum processo cabe em D.";
        return "b) Não há sequência segura (nenhuma): o programa executa " + process_list(safety.sequence) +
               ", e depois nenhum outro processo cabe em D.";
    }
    std::string text = "b) Sequências seguras (" + std::to_string(exercise.safe_sequences.size()) + "): ";
    for (std::size_t k = 0; k < exercise.safe_sequences.size(); ++k)
        text.append(k ? "; " : "").append(order_text(exercise.safe_sequences[k]));
    return text + ". O programa executa " + process_list(safety.sequence) +
           " (a cada passo, o processo de menor número cuja necessidade cabe em D).";
}

// The reason follows a colon and gets its full stop here, so it must read as the end of a sentence
// and bring no stop of its own.
std::string decision_line(const calculo::Decisao& decision) {
    const char* verdict = "";
    switch (decision.result) {
    case calculo::Decisao::Atendido: verdict = "c) Sim, o pedido é atendido: "; break;
    case calculo::Decisao::Espera: verdict = "c) Não, o processo espera: "; break;
    case calculo::Decisao::Recusado: verdict = "c) Não, o pedido é recusado: "; break;
    case calculo::Decisao::Excede: verdict = "c) Não, o pedido é um erro: "; break;
    }
    return verdict + decision.reason + ".";
}

}  // namespace

std::string avoidance_statement(const AvoidanceExercise& exercise) {
    // With Max the statement explains how N is derived; without it, " N" is added after
    // "necessidade" to tie the word to the table shown.
    const bool maximum = exercise.declared == calculo::Declaracao::Maximo;
    return system_text(exercise.n, exercise.m) + ". Aplique o algoritmo do banqueiro: " +
           (maximum ? "a necessidade de cada processo é o seu máximo menos o que tem alocado (N = Max - C); " : "") +
           "a cada passo, um processo cuja necessidade" + (maximum ? "" : " N") +
           " cabe nos recursos disponíveis D executa até o fim e devolve o que tem alocado, e o estado é seguro "
           "quando todos podem terminar.";
}

const char* claims_caption(const AvoidanceExercise& exercise) {
    return exercise.declared == calculo::Declaracao::Maximo ? "Máximo (Max)" : "Necessidades (N)";
}

std::string request_question(const AvoidanceExercise& exercise) {
    // With a single resource type the amount stands without parentheses, as in "2 de R1". front()
    // needs at least one requested value.
    const std::string asked = exercise.m == 1 ? calculo::number_text(exercise.requested.front()) + " de R1"
                                              : numbers_text(exercise.requested) + " de R1 a " + resource_name(exercise.m);
    return "c) " + process_name(exercise.requester) + " pede " + asked + ". O pedido pode ser atendido?";
}

std::vector<SingleChoice> safe_choices(const AvoidanceExercise& exercise) {
    const bool safe = exercise.outcome.state_safety.safe;
    return {{"sim", safe}, {"não", !safe}};
}

std::vector<SingleChoice> request_choices(const AvoidanceExercise& exercise) {
    // The decision is read without a test, so this may be called only for an exercise with a
    // request. Each choice compares the same result with a different value, so no two can be
    // right.
    const auto result = exercise.outcome.decision->result;
    return {{"sim: é atendido", result == calculo::Decisao::Atendido},
            {"não: o processo espera (falta recurso disponível)", result == calculo::Decisao::Espera},
            {"não: é recusado (o estado ficaria inseguro)", result == calculo::Decisao::Recusado},
            {"não: é um erro (pede mais do que declarou)", result == calculo::Decisao::Excede}};
}

std::vector<std::string> sequence_forms(const AvoidanceExercise& exercise) {
    // The list of sequences decides here, not the safe flag, so the two must agree for the
    // accepted answers to match safe_choices.
    if (exercise.safe_sequences.empty()) return {std::string(NoSequence), None};
    std::vector<std::string> forms;
    // All the forms of one sequence come before those of the next, which keeps the first
    // sequence's forms at the front.
    for (const auto& sequence : exercise.safe_sequences)
        for (auto& form : order_forms(sequence)) forms.push_back(std::move(form));
    return forms;
}

// Depends on n alone: a blank sized to the actual answer would hint at whether the state is safe.
std::size_t sequence_width(int n) { return std::max(order_width(n), NoSequence.size()); }

std::vector<std::string> avoidance_worked_answer(const AvoidanceExercise& exercise) {
    std::vector<std::string> lines = {safety_line(exercise), sequences_line(exercise)};
    // The third line is there only with a decision, so callers must not count on three lines.
    if (exercise.outcome.decision) lines.push_back(decision_line(*exercise.outcome.decision));
    return lines;
}

}  // namespace cli
