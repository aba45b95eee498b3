"""The trials a listener makes, each moment marked with the words Orca is to say there.

Run by run.sh inside a screen-reader session; EXPECT (a JSON file) receives, for each moment, the
words that must be heard after its mark and before the next one.
"""
import json, os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from driver import *  # noqa: E402,F401

HERE = os.path.dirname(os.path.abspath(__file__))
EXAMPLES = os.environ.get("EXEMPLOS", os.path.join(HERE, "..", "..", "exemplos"))
WORK = os.environ.get("ORCA_SESSION_MARK", "/tmp")
expected = {}


def moment(name, *words):
    section(name)
    expected[name] = list(words)


def scenario_file(name, m, n, E, C, R):
    path = os.path.join(WORK, name)
    with open(path, "w") as f:
        json.dump({"recursos": m, "processos": n, "existentes": E, "alocacao": C, "requisicoes": R}, f)
    return path


def opened(path):
    """The window opened on a scenario file, the welcome box closed: the focus on the first E box."""
    start(path)
    key("Return", **LONG)


def to_requests():
    tab_until("Ok dos recursos existentes")
    key("space", **LONG)
    tab_until("Finalizar alocação")


def to_order_box():
    """The answer check's order box, its text selected to be typed over."""
    tab_until("Ordem em que os processos executaram")
    key("ctrl+a")


def run():
    tab_until("Finalizar requisições")


def requests():
    """The worked example up to its requests: D said with the first request box and again."""
    opened(os.path.join(EXAMPLES, "exemplo_resolvido.json"))
    to_requests()
    moment("D com a primeira requisição", "Vetor disponível", "D = (  1   1   )")
    key("Return", **LONG)
    moment("D de novo, onde estou", "Requisição, processo 1, recurso 1", "Vetor disponível")
    key("Tab")
    key("shift+Tab")
    key("KP_Enter", **LONG)


def transcript():
    """The run: its outcome, its first line, the finished mark, the separator and the success line."""
    run()
    moment("transcrição: primeira linha e desfecho", "RECURSO DISPONIVEL", "Todos os processos finalizaram: ordem 2, 1")
    key("Return", **LONG)
    moment("transcrição: primeira linha com Home", "RECURSO DISPONIVEL")
    key("Down")
    key("Home")
    moment("transcrição: asterisco", "R, processo 2: finalizado")
    for _ in range(10):
        key("Down", least=0.4, quiet=0.5)
    moment("transcrição: separador", "separador")
    key("End")
    for _ in range(3):
        key("Up", least=0.4, quiet=0.5)
    moment("transcrição: sucesso", "processos finalizados com sucesso")
    key("End")


def menu():
    """The context menu, opened three times."""
    for k in (1, 2, 3):
        moment("menu de contexto, abertura %d" % k, "Abrir cenário")
        key("Menu", **LONG)
        key("Escape")


def graph():
    """The graph window, stepped with its keys."""
    moment("grafo: abertura", "Passo 5 de 5: fim: todos os processos terminaram")
    key("ctrl+g", **LONG)
    moment("grafo: Home", "Passo 0 de 5")
    key("Home", **LONG)
    moment("grafo: Right", "Passo 1 de 5: 2º processo em execução", "P2: em execução")
    key("Right", **LONG)
    moment("grafo: Right de novo", "Passo 2 de 5: 2º processo finalizado")
    key("Right", **LONG)
    moment("grafo: Left", "Passo 1 de 5")
    key("Left", **LONG)
    moment("grafo: End", "Passo 5 de 5")
    key("End", **LONG)
    key("alt+F4", **LONG)


def help():
    """The help, by arrows and by reading everything."""
    moment("ajuda: abertura", "Os passos")
    key("F1", **LONG)
    moment("ajuda: setas", "1. Escolha a quantidade", "2. Digite os recursos existentes")
    key("Down")
    key("Down")
    moment("ajuda: ler tudo", "Atalhos e menu de contexto", "Mostrar grafo")
    key("ctrl+Home")
    key("KP_Add", least=4.0, quiet=2.0, most=40.0)
    key("Escape", **LONG)


def check():
    """The answer check: right, wrong and malformed answers, the result, the answer asked for, the blocked box."""
    moment("conferência: certa", "Resposta correta")
    key("ctrl+k", **LONG)
    typ("2 1")
    key("Return", **LONG)
    moment("conferência: errada", "Resposta errada", "passo 1")
    to_order_box()
    typ("1 2")
    key("Return", **LONG)
    moment("conferência: malformada", "Escreva os processos pelo número")
    to_order_box()
    typ("x")
    key("Return", **LONG)
    moment("conferência: resultado desde a primeira linha", "Resultado: read only text", "Resposta errada: passo 1")
    to_order_box()
    typ("1 2")
    key("Return", **LONG)
    tab_until("Resultado da conferência")
    moment("conferência: a resposta, pedida", "Resposta esperada")
    tab_until("Mostrar a resposta")
    key("space", **LONG)
    moment("conferência: resultado, segunda linha", "Resposta esperada")
    tab_until("Resultado da conferência")
    key("Down")
    moment("conferência: bloqueados", "Processos que ficam bloqueados")
    tab_until("Conferir também os bloqueados:", k="shift+Tab")
    key("space")
    key("Tab", **LONG)
    key("Escape", **LONG)


def report():
    """The report exported and printed."""
    moment("relatório exportado", "Relatório salvo em")
    key("Menu", **LONG)
    for _ in range(3):  # past "Ajuda" and "Conferir minha resposta…", from the top round to the bottom
        key("Up")
    key("Return", **LONG)
    wait_for(lambda: windows("^Exportar"), 10)
    key("ctrl+a")
    typ(os.path.join(WORK, "relatorio.pdf"), least=1.0, quiet=1.0, most=20.0)
    key("Return", **LONG)
    moment("relatório impresso", "Relatório impresso em")
    key("ctrl+p", **LONG)
    wait_for(lambda: windows("^Imprimir"), 10)
    key("Return", **LONG)


def out_of_range():
    """A value out of range: the box at fault takes the focus after the message."""
    opened(scenario_file("fora.json", 2, 2, ["3", "2"], [["1", "0"], ["40000", "1"]], [["2", "2"], ["1", "0"]]))
    to_requests()
    moment("valor fora do limite", "Valor fora do limite permitido (-32768 a 32767)")
    key("Return", **LONG)
    moment("valor fora do limite: depois do OK", "Alocação, processo 2, recurso 1")
    key("Return", **LONG)


def deadlock():
    """A deadlock: the outcome and the interruption banner."""
    opened(os.path.join(EXAMPLES, "tres_processos_deadlock.json"))
    to_requests()
    key("Return", **LONG)
    run()
    moment("deadlock: desfecho", "DEALOCK", "Deadlock: os processos 1, 2 e 3 ficaram bloqueados")
    key("Return", **LONG)
    moment("deadlock: faixa", "processo interrompido")
    key("End")
    key("Up")


def banker():
    """The banker's window on the textbook's state: the verdict, D, a derived need, the request granted.

    Its boxes come before its buttons: from the first E box, "Verificar estado" is 51 Tabs away."""
    opened(os.path.join(EXAMPLES, "banqueiro_livro.json"))
    tab_until("Verificar estado", most=80)
    moment("banqueiro: veredito", "Estado seguro: sequência P2, P4, P1, P3, P5")
    key("space", **LONG)
    moment("banqueiro: D", "D: 3, 3, 2")
    key("Down")
    tab_until("Necessidade calculada, processo 1, recurso 3", k="shift+Tab")
    moment("banqueiro: necessidade calculada", "Necessidade calculada, processo 2, recurso 1", "1")
    key("Tab")
    tab_until("Pedir", most=80)
    moment("banqueiro: pedido atendido", "Pedido de P2 atendido")
    key("space", **LONG)


def banker_refused():
    """The banker's window: a request refused, then a state that is not safe."""
    opened(os.path.join(EXAMPLES, "banqueiro_livro_recusado.json"))
    tab_until("Pedir", most=80)
    moment("banqueiro: pedido recusado", "RECUSADO", "Pedido de P1 recusado: o estado ficaria inseguro")
    key("space", **LONG)
    path = os.path.join(WORK, "inseguro.json")
    with open(path, "w") as f:
        json.dump({"recursos": 1, "processos": 2, "existentes": ["3"], "alocacao": [["1"], ["1"]],
                   "maximo": [["3"], ["3"]]}, f)
    stop()
    opened(path)
    tab_until("Verificar estado", most=80)
    moment("banqueiro: estado inseguro", "INSEGURO", "Estado inseguro")
    key("space", **LONG)


def banker_graph():
    """The banker's graph, stepped with its keys: the granted request of the textbook case."""
    opened(os.path.join(EXAMPLES, "banqueiro_livro.json"))
    key("ctrl+b", **LONG)  # the banker's window to the front: the file opened there, but the welcome box's end may leave the main window active
    key("alt+p", **LONG)  # "&Pedir"
    moment("banqueiro: grafo, abertura", "Grafo do banqueiro")
    key("ctrl+g", **LONG)
    moment("banqueiro: grafo, Home", "Passo 0 de 24: o estado antes da verificação",
           "P1: aguarda; detém 1 de R2; ainda pode pedir 7 de R1, 4 de R2 e 3 de R3")
    key("Home", **LONG)
    moment("banqueiro: grafo, Right", "Passo 1 de 24: 2º processo em execução",
           "P2: em execução, recebeu o que ainda podia pedir")
    key("Right", **LONG)
    moment("banqueiro: grafo, Right de novo", "Passo 2 de 24: 2º processo finalizado")
    key("Right", **LONG)
    for _ in range(8):
        key("Right", least=0.4, quiet=0.5)
    moment("banqueiro: grafo, o estado seguro", "Passo 11 de 24: estado seguro", "Sequência segura: P2, P4, P1, P3, P5")
    key("Right", **LONG)
    moment("banqueiro: grafo, o pedido", "Passo 12 de 24: pedido do 2º processo", "P2: aguarda; pede agora 1 de R1 e 2 de R3")
    key("Right", **LONG)
    moment("banqueiro: grafo, o pedido atendido", "Passo 13 de 24: estado com o pedido atendido",
           "recebeu agora 1 de R1 e 2 de R3")
    key("Right", **LONG)
    moment("banqueiro: grafo, End", "Passo 24 de 24: fim: pedido atendido", "Motivo: com o pedido atendido o estado é seguro")
    key("End", **LONG)
    moment("banqueiro: grafo, Left", "Passo 23 de 24: 5º processo finalizado", "No estado com o pedido atendido")
    key("Left", **LONG)


def banker_refused_graph():
    """The banker's graph of a refused request: its last steps."""
    opened(os.path.join(EXAMPLES, "banqueiro_livro_recusado.json"))
    key("ctrl+b", **LONG)  # the banker's window to the front: the file opened there, but the welcome box's end may leave the main window active
    key("alt+p", **LONG)  # "&Pedir"
    key("ctrl+g", **LONG)
    moment("banqueiro recusado: grafo, End", "Passo 15 de 15: fim: pedido recusado",
           "O estado volta ao que era antes do pedido", "P1: aguarda; pede agora 2 de R2; o pedido não é atendido")
    key("End", **LONG)
    moment("banqueiro recusado: grafo, Left", "Passo 14 de 15: com o pedido, o estado seria inseguro",
           "Não terminariam: P1, P2, P3, P4, P5", "P4: não termina")
    key("Left", **LONG)


# The trials of the worked example go on from where the run left the window. ONLY (names separated
# by blanks) picks some trials; the run comes before any of the worked example's.
only = os.environ.get("ONLY", "").split()
chosen = lambda trial: not only or trial.__name__ in only
worked_example = [menu, graph, help, check, report]
if not only or any(chosen(t) for t in [requests, transcript] + worked_example):
    requests()
    transcript()
    for trial in worked_example:
        if chosen(trial):
            trial()
    stop()
for trial in (out_of_range, deadlock, banker, banker_refused, banker_graph, banker_refused_graph):
    if chosen(trial):
        trial()
        stop()

with open(os.environ.get("EXPECT", "expected.json"), "w") as f:
    json.dump(expected, f, ensure_ascii=False, indent=1)
