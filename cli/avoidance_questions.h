#pragma once
// The words of an avoidance exercise, the same in every format: the
// statement, the questions (is the state safe, a safe sequence, and may the
// request be granted when there is one) and the worked answer, as plain text
// for each format to escape and lay out.

#include <string>
#include <vector>

#include "exercise.h"

namespace cli {

// "Um sistema tem 5 processos (P1 a P5) e 3 tipos de recurso (R1 a R3).
// Aplique o algoritmo do banqueiro: ..."
std::string avoidance_statement(const AvoidanceExercise& exercise);

// The label of the declared table: "Máximo (Max)" or "Necessidades (N)".
const char* claims_caption(const AvoidanceExercise& exercise);

inline constexpr const char* QuestionSafe = "a) O estado é seguro?";
inline constexpr const char* QuestionSequence =
    "b) Dê uma sequência segura: os números ou os nomes (P1, P2…), separados por espaços ou por vírgulas "
    "(nenhuma, se o estado não for seguro).";
// "c) P2 pede (1, 0, 2) de R1 a R3. O pedido pode ser atendido?"; only for an
// exercise with a request.
std::string request_question(const AvoidanceExercise& exercise);

// A choice of a one-answer question and whether it is the right one.
struct SingleChoice {
    std::string text;
    bool right = false;
};

// "sim" and "não", in that order whatever the answer.
std::vector<SingleChoice> safe_choices(const AvoidanceExercise& exercise);

// Every outcome a request can have, always all four in the same order, so
// that the choices do not give the answer away.
std::vector<SingleChoice> request_choices(const AvoidanceExercise& exercise);

// Every way an answer may write a safe sequence, for each of them, the run's
// first ("2 4 1 3 5", then "2,4,1,3,5", ...), or "nenhuma" and "nenhum" for
// an unsafe state.
std::vector<std::string> sequence_forms(const AvoidanceExercise& exercise);

// How wide a sequence blank is whatever its answer: the longest form of a
// sequence of n processes, or "nenhuma".
std::size_t sequence_width(int n);

// The worked answer, one line for each question: D (and N when the
// exercise gives Max) with the verdict, every safe sequence and the
// program's own, and the request's decision with its reason.
std::vector<std::string> avoidance_worked_answer(const AvoidanceExercise& exercise);

}  // namespace cli
