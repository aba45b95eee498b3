#include "spoken.h"

#include <QStringList>

#include <string>
#include <vector>

#include "calculo/words.h"

namespace janela {

namespace {

// The cells of a listing line after its opening "(": each is followed by
// three blanks, and the line ends with ")".
QString cells(const QString& rest) {
    QStringList parts_list = rest.chopped(1).split("   ");
    parts_list.removeLast();
    for (QString& p : parts_list) {
        p = p.trimmed();
        if (p.isEmpty()) p = "vazio";
    }
    return parts_list.join(", ");
}

}  // namespace

QString spoken_outcome(const calculo::Result& run) {
    QStringList order;
    for (const int i : run.order) order.append(QString::number(i));
    if (!run.deadlock) return "Todos os processos finalizaram: ordem " + order.join(", ");
    std::vector<std::string> blocked;
    for (const int i : run.blocked) blocked.push_back(std::to_string(i));
    if (blocked.size() == 1) return QString::fromStdString("Deadlock: o processo " + blocked.front() + " ficou bloqueado");
    return QString::fromStdString("Deadlock: os processos " + calculo::in_words(blocked) + " ficaram bloqueados");
}

QString SpokenLines::next(const QString& line) {
    for (const char* m : {"C", "R"})
        if (line.startsWith(QString(m) + " = (")) {
            matrix_ = m;
            process_ = 1;
            return QStringLiteral("%1, processo 1: %2").arg(matrix_, cells(line.mid(5)));
        }
    if (!matrix_.isEmpty() && line.startsWith("      (")) {
        ++process_;
        return QStringLiteral("%1, processo %2: %3").arg(matrix_).arg(process_).arg(cells(line.mid(7)));
    }
    matrix_.clear();
    if (line.isEmpty()) return "linha em branco";
    const QString vector_line = line.trimmed();
    if (vector_line.startsWith("D = (") && vector_line.endsWith(')'))
        return "D: " + vector_line.mid(5).chopped(1).simplified().replace(' ', ", ");
    return {};
}

}  // namespace janela
