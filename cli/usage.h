/*
 * Builds the help text as a single string shared by the units that include it. The usage forms and
 * the option lines come from usage_lines() and options_help(), and the length limit from
 * calculo::MaxTextLength, so these follow the code by themselves. The rest, such as the input
 * format, the JSON keys, the graph steps and the exit statuses, is typed by hand and has to be
 * edited along with the behavior it describes. Both calls run during static initialization, so
 * what they read must be ready by then without leaning on the initialization order of another
 * unit.
 */
#pragma once
// The text of --help, the one description of the command line.

#include <string>

#include "calculo/grade.h"
#include "options.h"

namespace cli {

// In the raw strings, quotes and line breaks are printed as typed, and a closing parenthesis
// followed by a quote ends the literal, so added prose must not hold that pair. The row for "--"
// is typed here and lined up by hand with those of options_help(), its help from the 19th column.
// The 1..6 and 1..5 repeat the limits that read_scenario gives whole_number, and 120 is 5!, the
// orders of five processes, so a new limit on processes changes both. For --passo, three processes
// run make 2 x 3 + 1 = 7 the last step.
inline const std::string Usage = usage_lines() + R"(Executa a detecção de deadlock num cenário lido em JSON de ARQUIVO ou, quando
ARQUIVO é "-" ou falta, da entrada padrão:
  {"titulo": "...", "recursos": m (1..6), "processos": n (1..5),
   "existentes": [m células], "alocacao": [n linhas de m células],
   "requisicoes": [n linhas de m células]}
"titulo" pode faltar; a execução o ignora. Uma célula é um texto, o da sua
caixa, ou um número, que vale pelo seu texto como foi escrito. Nenhum texto
pode ter um caractere de controle além da tabulação, nem passar de )" +
                                  std::to_string(calculo::MaxTextLength) + R"(
caracteres; a entrada não pode passar de 16 MiB.
Escreve a transcrição, linha por linha.
Com "maximo" (o que cada processo pode pedir ao todo) ou "necessidades" (o
que ainda pode pedir), n linhas de m células, no lugar de "requisicoes", o
cenário é do algoritmo do banqueiro: a transcrição diz se o estado é seguro
e, com
  "pedido": {"processo": k, "quantidades": [m células]},
se o pedido do processo k pode ser atendido.

Opções:
)" + options_help() + R"(  --              fim das opções: o argumento seguinte é o arquivo

O objeto de --json tem rotulo (a legenda de D), transcricao, deadlock, ordem
(os processos na ordem em que executaram), bloqueados, disponivel (o D final)
e faltas: para cada processo bloqueado, cada tipo de recurso cujo pedido passa
do D final, como {"processo", "recurso", "pede", "disponivel"} (pede é " *"
quando a célula tem a marca de finalizado, que nunca cabe); quando D começa
negativo, cada entrada negativa, como {"recurso", "disponivel"}. Quando um
processo fica bloqueado, também em_deadlock (os bloqueados que detêm ao menos
uma instância) e recuperacao: {"menores": [{"encerrar": [..], "ordem": [..]},
...], "maior_numero": [..]}, cada menor conjunto de bloqueados cujo
encerramento deixa os outros bloqueados terminarem (ordem: esses, como então
executam), e os processos encerrados encerrando sempre o bloqueado de maior
número até não restar nenhum; as duas chaves faltam quando nada fica
bloqueado. Numa recusa ou falha: {"erro", "motivo" e, quando se sabem,
"chave", "linha", "coluna", "rotulo"}, com motivo nao_preenchida,
fora_do_limite, malformado, leitura ou uso.
Com --lote, cada objeto começa por "linha" (o número da linha) e "status" (o
status daquela linha sozinha); a linha de uma célula com falha é "linha_celula".
Um cenário de --lote pode trazer a resposta de um aluno, "resposta" (a ordem)
e, com ela, "bloqueados", textos escritos como para --conferir: o objeto
ganha então as chaves de --conferir --json, e o status é 0 ou 5.
Com --conferir, toda ordem em que os pedidos de cada processo cabem em D na
sua vez é certa. Escreve se a resposta está certa, o primeiro passo errado e
por quê, se os bloqueados dados estão certos, uma resposta certa e quantas
ordens válidas há; com --dica, nada além do primeiro passo errado e dos
bloqueados certos ou não. Com --json, o objeto ganha correta, passo,
processo, motivo, falta, ordens_validas, bloqueados_certos (com a opção
--bloqueados) e, quando errada, esperado {"ordem", "bloqueados"}. Este
programa conta como bloqueado um processo que não detém nada e não pode
obter o que pede (há livros que o marcam como terminado antes da busca:
em_deadlock é a resposta deles).
Num cenário do banqueiro, o objeto de --json tem modo ("banqueiro"),
transcricao, necessidades, disponivel (o D do estado), seguro, sequencia (a
sequência segura que a execução acha, tomando sempre o processo de menor
número que cabe; null quando inseguro), nao_terminam, sequencias_seguras
(quantas há, no máximo 120) e, com um pedido, pedido: {"resultado":
"atendido", "espera", "recusado" ou "excede", "motivo", "seguro_apos",
"sequencia_apos"} (null quando o estado com o pedido não foi testado).
--conferir confere uma sequência segura do estado antes do pedido: toda
sequência segura é certa, e num estado inseguro "nenhuma" (ou "nenhum"); com
--json, em vez de ordens_validas e esperado {"ordem", "bloqueados"}, há
sequencias_seguras e esperado {"sequencia"}. --bloqueados não vale para um
cenário do banqueiro.
O grafo de --dot e --svg tem os recursos com seu E e seu D, uma aresta do
recurso ao processo para cada alocação e uma tracejada do processo ao recurso
para cada pedido, o passo, a ordem e os bloqueados na legenda; no fim, os
processos bloqueados em vermelho, com os pedidos que os prendem grossos e
vermelhos:
  deadlock-cli --dot x.json | dot -Tsvg > x.svg
Os passos de --passo: 0 é o cenário antes da execução; para o k-ésimo
processo que executa, 2k - 1 depois de receber o que pede e 2k depois de
terminar; o último, 2 x (processos que executaram) + 1, é o fim. Um cenário
que a execução recusa tem só o passo 0.
O grafo de um cenário do banqueiro tem, no lugar dos pedidos, as
necessidades: uma aresta tracejada do processo ao recurso para o que ele
ainda pode pedir. Seus passos são os mesmos na execução de segurança, e o
fim dela diz se o estado é seguro; com um pedido, seguem o pedido (uma aresta
cheia do processo ao recurso), o estado com ele atendido, a execução desse
estado e o fim do pedido; um pedido recusado porque deixaria o estado
inseguro termina no estado de antes, e um que espera ou excede o declarado
termina no próprio pedido, em vermelho.
--gerar sorteia E de 1 a 9 por tipo de recurso, cada instância com um processo
ou com nenhum, e cada pedido dentro do que o processo poderia obter, até que
a execução termine como --tipo pede; assim um processo nunca fica bloqueado
sozinho. Com --banqueiro, cada máximo dentro do que existe e cada pedido
dentro da necessidade, até que o estado e o pedido terminem como --tipo
pede: algum processo sempre executa, em toda execução que o exercício
mostra. Sem --semente, uma é sorteada e dita na saída de erro.
--lote, --moodle, --gift e --latex leem os cenários de cada ARQUIVO, um depois
do outro: JSON Lines (um por linha), arquivos de cenário em várias linhas
(um depois do outro, como cat os junta) ou ambos; as linhas são contadas
sobre todos. --moodle, --gift e --latex escrevem uma questão de respostas
embutidas (Cloze) por cenário: D antes da execução, os processos que terminam
bloqueados, uma ordem de execução (toda ordem válida é aceita) e D ao final,
com a resposta resolvida como feedback; um cenário do banqueiro, se o estado
é seguro, uma sequência segura (toda sequência segura é aceita; nenhuma num
estado inseguro) e, com um pedido, se ele pode ser atendido. Importe o Moodle XML em Banco de
questões > Importar > Moodle XML. Um cenário recusado ou malformado fica de
fora, com uma linha na saída de erro que diz a sua linha da entrada; o status
é então 2 (recusado) ou 3 (malformado). A mesma entrada dá sempre os mesmos
bytes.

Status de saída: 0 todo processo terminou (--lote: toda linha foi lida;
banqueiro: o estado é seguro e o pedido, se houver, atendido), 1 a execução
foi interrompida (deadlock; banqueiro: o estado é inseguro, ou o pedido espera,
foi recusado ou excede o declarado), 2 a entrada foi recusada como a janela a
recusaria, 3 entrada malformada ou ilegível ou linha de comando errada (--lote:
uma linha estava malformada), 4 a saída não pôde ser escrita ou a memória
acabou, 5 a resposta dada a --conferir está errada (0 quando está certa).
Toda falha é uma linha na saída de erro.
)";

}  // namespace cli
