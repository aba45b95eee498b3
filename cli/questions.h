#pragma once
// The words of an exercise, the same in every format: the statement, the
// four questions and the worked answer, as plain text for each format to
// escape and lay out.

#include <string>
#include <string_view>
#include <vector>

#include "exercise.h"

namespace cli {

// A title as every format prints it: past TitleLength characters cut to
// that many, the last one "…", so that an exercise keeps to its page on the
// sheet and a quiz question's name to what Moodle keeps of one (255).
inline constexpr std::size_t TitleLength = 200;
std::string shown_title(std::string_view title);

// "Exercício 7", or with `width` 2 "Exercício 07": names that sort in a list.
std::string exercise_name(std::size_t number, std::size_t width = 1);

// The width that makes the names of `count` exercises sort.
std::size_t name_width(std::size_t count);

// "Um sistema tem 3 processos (P1 a P3) e 1 tipo de recurso (R1)".
std::string system_text(int n, int m);

// "(1, 0, 2)": a vector as the worked answers write it.
std::string vector_text(const std::vector<int>& D);

// What the exercise is about, for instance "Um sistema tem 3 processos (P1 a
// P3) e 4 tipos de recurso (R1 a R4). ..."
std::string statement(const Exercise& exercise);

// The labels of the three tables.
inline constexpr const char* CaptionExisting = "Recursos Existentes (E)";
inline constexpr const char* CaptionAllocation = "Alocação Corrente (C)";
inline constexpr const char* CaptionRequest = "Requisições (R)";

// The four questions, in their order.
inline constexpr const char* QuestionBefore = "a) Quais são os recursos disponíveis D antes da execução?";
inline constexpr const char* QuestionBlocked = "b) Quais processos terminam bloqueados?";
inline constexpr const char* QuestionOrder =
    "c) Dê uma ordem em que os processos executam até o fim: os números ou os nomes (P1, P2…), separados "
    "por espaços ou por vírgulas (nenhum, se nenhum executar).";
inline constexpr const char* QuestionAfter = "d) Quais são os recursos disponíveis D ao final da execução?";

// The answer for no process at all, to the blocked and to the order question.
inline constexpr const char* None = "nenhum";

// "P2", "R5".
std::string process_name(int i);
std::string resource_name(int j);

// "P3, P1, P2": processes as the worked answers name them.
std::string process_list(const std::vector<int>& processes);

// A choice of the blocked question and its grade in percent ("50", "-33.33333").
struct Choice {
    std::string text;
    std::string percent;
};

// P1..Pn and "nenhum", always all of them so that the choices do not give the
// answer away: the right ones share 100%, the wrong ones -100%.
std::vector<Choice> blocked_choices(const Exercise& exercise);

// "3 2 1": an order as a student writes it, or "nenhum" when it is empty.
std::string order_text(const std::vector<int>& order);

// Every way an answer may write the order: "3 1 2" first, then "3,1,2",
// "3, 1, 2" and the same with the names ("P3 P1 P2"); "nenhum" when it is
// empty. A platform's short answer takes each as it is, in any case.
std::vector<std::string> order_forms(const std::vector<int>& order);

// The longest form of an order of n processes: how wide an order blank is
// whatever its answer.
std::size_t order_width(int n);

// Every way an answer may write D's values: "1 0 2", "1,0,2", "1, 0, 2", and
// each in parentheses.
std::vector<std::string> values_forms(const std::vector<int>& D);

// The widest entry D can have (-32768): how wide a blank for one is.
std::size_t value_width();

// The worked answer, one line for each question: D before, the blocked
// processes with what each lacks, every valid order and the program's own,
// D at the end.
std::vector<std::string> worked_answer(const Exercise& exercise);

}  // namespace cli
