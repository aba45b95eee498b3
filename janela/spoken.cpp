#include "spoken.h"

#include <QStringList>
#include <algorithm>

namespace janela {

namespace {

// "1, 2 e 3".
QString enumeration(const QStringList& itens) {
    if (itens.size() < 2) return itens.join(QString());
    return itens.mid(0, itens.size() - 1).join(", ") + " e " + itens.back();
}

// The cells of a listing line after its opening "(": each is followed by
// three blanks, and the line ends with ")".
QString cells(const QString& resto) {
    QStringList partes = resto.chopped(1).split("   ");
    partes.removeLast();
    for (QString& p : partes) {
        p = p.trimmed();
        if (p.isEmpty()) p = "vazio";
    }
    return partes.join(", ");
}

}  // namespace

QString spoken_outcome(const calculo::Desfecho& desfecho, int QtdeProcessos) {
    QStringList ordem;
    for (const int i : desfecho.ordem) ordem.append(QString::number(i));
    if (desfecho.fim == calculo::Desfecho::Finalizado) return "Todos os processos finalizaram: ordem " + ordem.join(", ");
    QStringList bloqueados;
    for (int i = 1; i <= QtdeProcessos; ++i)
        if (std::find(desfecho.ordem.begin(), desfecho.ordem.end(), i) == desfecho.ordem.end())
            bloqueados.append(QString::number(i));
    if (bloqueados.size() == 1) return "Deadlock: o processo " + bloqueados.front() + " ficou bloqueado";
    return "Deadlock: os processos " + enumeration(bloqueados) + " ficaram bloqueados";
}

QString SpokenLines::next(const QString& line) {
    for (const char* m : {"C", "R"})
        if (line.startsWith(QString(m) + " = (")) {
            matriz_ = m;
            processo_ = 1;
            return QStringLiteral("%1, processo 1: %2").arg(matriz_, cells(line.mid(5)));
        }
    if (!matriz_.isEmpty() && line.startsWith("      (")) {
        ++processo_;
        return QStringLiteral("%1, processo %2: %3").arg(matriz_).arg(processo_).arg(cells(line.mid(7)));
    }
    matriz_.clear();
    if (line.isEmpty()) return "linha em branco";
    const QString vetor = line.trimmed();
    if (vetor.startsWith("D = (") && vetor.endsWith(')'))
        return "D: " + vetor.mid(5).chopped(1).simplified().replace(' ', ", ");
    return {};
}

}  // namespace janela
