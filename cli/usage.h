#pragma once
// The text of --help, the one description of the command line.

#include <string_view>

namespace cli {

inline constexpr std::string_view Usage = R"(Usage: deadlock-cli [--json | --dot | --svg] [--passo K] [--] [FILE|-]
       deadlock-cli --conferir ORDEM [--bloqueados PROCESSOS] [--json] [--] [FILE|-]
       deadlock-cli --lote [--] [FILE|-]
       deadlock-cli --gerar N [--semente S] [--recursos M] [--processos P] [--negativo]
       deadlock-cli --moodle | --gift | --latex [--gabarito] [--categoria NOME] [--] [FILE|-]
Runs the deadlock detection on one scenario, read as JSON from FILE or, when
FILE is "-" or missing, from standard input:
  {"titulo": "...", "recursos": m (1..6), "processos": n (1..5),
   "existentes": [m cells], "alocacao": [n rows of m cells],
   "requisicoes": [n rows of m cells]}
"titulo" may be left out; the run ignores it. A cell is a string, the text of
its box, or a number, which stands for its text as written. No text may hold
a control character other than a tab, nor be longer than 32767 characters;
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
                When a process ends blocked, also em_deadlock (the blocked
                processes that hold at least one instance) and recuperacao:
                {"menores": [{"encerrar": [..], "ordem": [..]}, ...],
                "maior_numero": [..]}, every smallest set of blocked
                processes whose ending lets the other blocked ones finish
                (ordem: those, as they then run), and the processes ended
                by ending the highest-numbered blocked one until none is
                blocked. Both keys are absent when nothing is blocked.
  --conferir ORDEM
                check a student's answer instead of printing the transcript:
                the processes in the order they ran, by number, separated by
                blanks or commas ("3 2 1"; "" for none). Any order in which
                each process's requests fit when it runs is right. Prints
                whether it is right, the first wrong step and why, and how
                many valid orders there are; with --json adds correta,
                passo, processo, motivo, falta, ordens_validas and, when
                wrong, esperado {"ordem", "bloqueados"}.
  --bloqueados PROCESSOS
                the processes the answer says end blocked, checked too.
                This program counts as blocked a process that holds nothing
                and cannot get what it asks (some books mark it finished
                first: em_deadlock is their answer).
  --dot         print the resource-allocation graph in Graphviz's language
                instead: resource nodes with their E and D, allocation edges
                from a resource to a process, request edges (dashed) from a
                process to a resource, the step, the order and the blocked
                processes in the caption; at the end the blocked processes
                in red, with the requests that keep them so thick and red;
                for instance: deadlock-cli --dot x.json | dot -Tsvg
  --svg         print the same graph as an SVG picture, drawn by the program
                itself, every step with the nodes at the same places
  --passo K     the graph at step K instead of the last: 0 is the scenario
                before the run; for the k-th process that runs, 2k - 1 once
                it has received its requests and 2k once it has finished; the
                last, 2 x (processes that ran) + 1, is the end. A scenario
                that the run refuses has step 0 alone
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
  --moodle      exercícios para a turma: lê cenários em JSON Lines (um por
                linha, como --lote; ou um só arquivo de cenário) e escreve um
                questionário Moodle XML, uma questão de respostas embutidas
                (Cloze) por cenário: D antes da execução, os processos que
                terminam bloqueados, uma ordem de execução (toda ordem válida
                é aceita) e D ao final, com a resposta resolvida como
                feedback. Importe em Banco de questões > Importar > Moodle XML
  --gift        as mesmas questões em GIFT, quatro por cenário
  --latex       uma folha de exercícios em LaTeX para o pdflatex (article,
                babel em português, lmodern)
  --gabarito    com --latex: o gabarito no fim, em uma página própria
  --categoria NOME
                a categoria das questões e o título da folha (no Moodle, uma
                / abre uma subcategoria); sem ela, o nome do arquivo de
                entrada sem a extensão, ou "Detecção de deadlock"
                Um cenário recusado ou malformado fica de fora, com uma linha
                na saída de erros que diz a sua linha da entrada; o código de
                saída é então 2 (recusado) ou 3 (malformado). A mesma entrada
                dá sempre os mesmos bytes.
  -h, --help    print this help
  --version     print the version
  --            end of the options: the next argument is the file
Exit status: 0 every process finished (--lote: every line was read), 1 the
run was interrupted (deadlock), 2 the input was refused as the window would
refuse it, 3 malformed or unreadable input or a wrong command line (--lote:
a line was malformed), 4 the output could not be written or memory ran out,
5 the answer given to --conferir is wrong (0 when it is right).
Every failure is one line on standard error.
)";

}  // namespace cli
