#pragma once
// The text of --help, the one description of the command line.

#include <string>

#include "calculo/grade.h"

namespace cli {

inline const std::string Usage = R"(Usage: deadlock-cli [--json | --dot] [--] [FILE|-]
       deadlock-cli --lote [--] [FILE|-]
       deadlock-cli --gerar N [--semente S] [--recursos M] [--processos P] [--negativo]
Runs the deadlock detection on one scenario, read as JSON from FILE or, when
FILE is "-" or missing, from standard input:
  {"titulo": "...", "recursos": m (1..6), "processos": n (1..5),
   "existentes": [m cells], "alocacao": [n rows of m cells],
   "requisicoes": [n rows of m cells]}
"titulo" may be left out; the run ignores it. A cell is a string, the text of
its box, or a number, which stands for its text as written. No text may hold
a control character other than a tab, nor be longer than )" + std::to_string(calculo::MaxTextLength) +
                                  R"( characters;
the input may not pass 16 MiB.
Prints the transcript line by line.
  --json        print one JSON object on one line instead: rotulo (the D
                caption), transcricao, deadlock, ordem (the processes in the
                order they ran), bloqueados, disponivel (the final D) and
                faltas: for each blocked process, each resource type whose
                request exceeds the final D, as {"processo", "recurso",
                "pede", "disponivel"}; when D starts negative, each negative
                entry instead, as {"recurso", "disponivel"}. On a refusal or a
                fault: {"erro", "motivo", and where known "chave", "linha",
                "coluna", "rotulo"}, motivo one of nao_preenchida,
                fora_do_limite, malformado, leitura, uso.
  --dot         print the resource-allocation graph in Graphviz's language
                instead: resource nodes with their E, allocation edges from a
                resource to a process, request edges (dashed) from a process
                to a resource, blocked processes in red, the order in the
                caption; for instance: deadlock-cli --dot x.json | dot -Tsvg
  --lote        read JSON Lines, one scenario per line, and write for each
                line its --json object led by "linha" (the line number) and
                "status" (its exit status alone); a faulty cell's row is then
                "linha_celula". A line may not pass 16 MiB.
  --gerar N     write N random scenarios as JSON Lines, with small whole
                values a student can work by hand (E from 1 to 9)
  --semente S   where the random draw of --gerar starts
                (0..18446744073709551615); without it one is drawn and told
                on standard error
  --recursos M  every generated scenario has M resource types (1..6)
  --processos P every generated scenario has P processes (1..5)
  --negativo    every generated scenario starts with D negative
  -h, --help    print this help
  --version     print the version
  --            end of the options: the next argument is the file
Exit status: 0 every process finished (--lote: every line was read), 1 the
run was interrupted (deadlock), 2 the input was refused as the window would
refuse it, 3 malformed or unreadable input or a wrong command line (--lote:
a line was malformed), 4 the output could not be written or memory ran out.
Every failure is one line on standard error.
)";

}  // namespace cli
