#pragma once
// The text of --help, the one description of the command line.

#include <string_view>

namespace cli {

inline constexpr std::string_view Usage = R"(Uso: deadlock-cli [--json | --dot] [--] [ARQUIVO|-]
     deadlock-cli --lote [--] [ARQUIVO|-]
     deadlock-cli --gerar N [--semente S] [--recursos M] [--processos P] [--negativo]
Executa a detecção de deadlock num cenário lido em JSON de ARQUIVO ou, quando
ARQUIVO é "-" ou falta, da entrada padrão:
  {"titulo": "...", "recursos": m (1..6), "processos": n (1..5),
   "existentes": [m células], "alocacao": [n linhas de m células],
   "requisicoes": [n linhas de m células]}
"titulo" pode faltar; a execução o ignora. Uma célula é um texto, o da sua
caixa, ou um número, que vale pelo seu texto como foi escrito. Nenhum texto
pode ter um caractere de controle além da tabulação, nem passar de 32767
caracteres; a entrada não pode passar de 16 MiB.
Escreve a transcrição, linha por linha.

Opções:
  --json          escreve um objeto JSON numa linha em vez da transcrição (veja abaixo)
  --dot           escreve o grafo de alocação de recursos na linguagem do Graphviz
  --lote          lê JSON Lines, um cenário por linha, e escreve o objeto de --json de cada linha
  --gerar N       escreve N cenários aleatórios em JSON Lines, com valores pequenos
  --semente S     onde começa o sorteio de --gerar (0..18446744073709551615)
  --recursos M    cada cenário gerado tem M tipos de recurso (1..6)
  --processos P   cada cenário gerado tem P processos (1..5)
  --negativo      cada cenário gerado começa com D negativo
  -h, --help      mostra esta ajuda
  -v, --version   mostra a versão
  --              fim das opções: o argumento seguinte é o arquivo

O objeto de --json tem rotulo (a legenda de D), transcricao, deadlock, ordem
(os processos na ordem em que executaram), bloqueados, disponivel (o D final)
e faltas: para cada processo bloqueado, cada tipo de recurso cujo pedido passa
do D final, como {"processo", "recurso", "pede", "disponivel"}; quando D começa
negativo, cada entrada negativa, como {"recurso", "disponivel"}. Numa recusa ou
falha: {"erro", "motivo" e, quando se sabem, "chave", "linha", "coluna",
"rotulo"}, com motivo nao_preenchida, fora_do_limite, malformado, leitura ou uso.
Com --lote, cada objeto começa por "linha" (o número da linha) e "status" (o
status daquela linha sozinha); a linha de uma célula com falha é "linha_celula".
O grafo de --dot tem os recursos com seu E, uma aresta do recurso ao processo
para cada alocação e uma tracejada do processo ao recurso para cada pedido, os
processos bloqueados em vermelho e a ordem na legenda:
  deadlock-cli --dot x.json | dot -Tsvg > x.svg
--gerar sorteia E de 1 a 9 por tipo de recurso, cada instância com um processo
ou com nenhum, e cada pedido dentro do que o processo poderia obter; sem
--semente, uma é sorteada e dita na saída de erro.

Status de saída: 0 todo processo terminou (--lote: toda linha foi lida), 1 a
execução foi interrompida (deadlock), 2 a entrada foi recusada como a janela a
recusaria, 3 entrada malformada ou ilegível ou linha de comando errada (--lote:
uma linha estava malformada), 4 a saída não pôde ser escrita ou a memória
acabou. Toda falha é uma linha na saída de erro.
)";

}  // namespace cli
