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
QString cells(const QString& rest) {
    QStringList partes = rest.chopped(1).split("   ");
    partes.removeLast();
    for (QString& p : partes) {
        p = p.trimmed();
        if (p.isEmpty()) p = "vazio";
    }
    return partes.join(", ");
}

}  // namespace

QString spoken_outcome(const calculo::Desfecho& outcome, int QtdeProcessos) {
    QStringList order;
    for (const int i : outcome.order) order.append(QString::number(i));
    if (outcome.ending == calculo::Desfecho::Finalizado) return "Todos os processos finalizaram: ordem " + order.join(", ");
    QStringList blocked;
    for (int i = 1; i <= QtdeProcessos; ++i)
        if (std::find(outcome.order.begin(), outcome.order.end(), i) == outcome.order.end())
            blocked.append(QString::number(i));
    if (blocked.size() == 1) return "Deadlock: o processo " + blocked.front() + " ficou bloqueado";
    return "Deadlock: os processos " + enumeration(blocked) + " ficaram bloqueados";
}

QString SpokenLines::next(const QString& line) {
    for (const char* m : {"C", "R"})
        if (line.startsWith(QString(m) + " = (")) {
            matriz_ = m;
            process_ = 1;
            return QStringLiteral("%1, processo 1: %2").arg(matriz_, cells(line.mid(5)));
        }
    if (!matriz_.isEmpty() && line.startsWith("      (")) {
        ++process_;
        return QStringLiteral("%1, processo %2: %3").arg(matriz_).arg(process_).arg(cells(line.mid(7)));
    }
    matriz_.clear();
    if (line.isEmpty()) return "linha em branco";
    const QString vetor = line.trimmed();
    if (vetor.startsWith("D = (") && vetor.endsWith(')'))
        return "D: " + vetor.mid(5).chopped(1).simplified().replace(' ', ", ");
    return {};
}

}  // namespace janela
