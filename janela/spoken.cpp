/*
 * Turns calculation results and transcript lines into the short Portuguese phrases a screen reader
 * says. The two outcome functions build a sentence straight from a finished run. Lines take two
 * steps: SpokenLines classifies each one as it arrives, remembering the listing under way, and the
 * SpokenLine it gives back builds the words later from the same text. The lines must therefore be
 * classified in order, with a reset when a new transcript starts.
 */
#include "spoken.h"

#include <QStringList>

#include <string>
#include <vector>

#include "calculo/conferencia.h"
#include "calculo/words.h"

namespace janela {

namespace {

// The cells of a listing line after its opening "(": each is followed by
// three blanks, and the line ends with ")".
QString cells(const QString& rest) {
    // With the final ")" cut, "1   0   )" splits into "1", "0" and an empty piece, which stands
    // after the last three blanks and is no cell.
    QStringList parts_list = rest.chopped(1).split("   ");
    parts_list.removeLast();
    // all_of is true of an empty list, so without the first test a line with no cells would say
    // "finalizado".
    const bool finished = !parts_list.isEmpty() && std::all_of(parts_list.begin(), parts_list.end(), [](const QString& p) {
        return p.trimmed() == "*";
    });
    if (finished) return "finalizado";
    for (QString& p : parts_list) {
        p = p.trimmed();
        if (p.isEmpty()) p = "vazio";
        else if (p == "*") p = "finalizado";
    }
    return parts_list.join(", ");
}

// A line of one character repeated, as the banners' borders are.
bool only(const QString& line, QChar c) {
    return !line.isEmpty() && std::all_of(line.begin(), line.end(), [c](QChar k) { return k == c; });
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

QString spoken_outcome(const calculo::AvoidanceResult& run, const std::optional<calculo::Pedido>& request) {
    const calculo::Seguranca& state = run.outcome.state_safety;
    const QString verdict =
        state.safe ? "Estado seguro: sequência " + QString::fromStdString(calculo::sequence_text(state.sequence))
                   : "Estado inseguro: " + QString::fromStdString(calculo::process_clause(
                                               state.stuck, "não teria como terminar", "não teriam como terminar"));
    // The sentence on the request needs both: the decision for what became of it, the request for
    // who asked.
    if (!run.outcome.decision || !request) return verdict;
    const calculo::Decisao& d = *run.outcome.decision;
    const QString asker = QString::fromStdString(calculo::sequence_text({request->processo}));
    QString decided;
    switch (d.result) {
    case calculo::Decisao::Atendido:
        // Only this case reads safety_after, which a granted decision has to carry.
        decided = "Pedido de " + asker + " atendido: o estado continua seguro, sequência " +
                  QString::fromStdString(calculo::sequence_text(d.safety_after->sequence));
        break;
    case calculo::Decisao::Recusado: decided = "Pedido de " + asker + " recusado: o estado ficaria inseguro"; break;
    case calculo::Decisao::Excede:
        decided = "Pedido de " + asker + " recusado: " + QString::fromStdString(d.reason);
        break;
    case calculo::Decisao::Espera: decided = asker + " espera: " + QString::fromStdString(d.reason); break;
    }
    // The state's own verdict first only when it is unsafe, which the request does not change.
    return state.safe ? decided : verdict + ". " + decided;
}

SpokenLine SpokenLines::next(const QString& line) {
    for (const char m : {'C', 'R', 'N'})
        if (line.startsWith(QString(QChar(m)) + " = (")) {
            matrix_ = m;
            process_ = 1;
            return {SpokenLine::Listing, m, 1};
        }
    // Rows after the first carry no letter: after "C = (" as row 1, the next two lines opening
    // with six blanks and "(" are rows 2 and 3 of C.
    if (matrix_ != 0 && line.startsWith("      (")) return {SpokenLine::Listing, matrix_, ++process_};
    // Any other line ends the listing, so a later indented row is not counted into it.
    matrix_ = 0;
    if (line.isEmpty()) return {SpokenLine::Blank};
    if (only(line, '*') || only(line, '#')) return {SpokenLine::Separator};
    const QString words = line.simplified();
    if (words == "# PROCESSO INTERROMPIDO #") return {SpokenLine::Interrupted};
    if (words == "PROCESSO FINALIZADOS COM SUCESSO #") return {SpokenLine::Succeeded};
    if (words.startsWith("D = (") && words.endsWith(')')) return {SpokenLine::Vector};
    return {};
}

QString SpokenLine::text(const QString& line) const {
    switch (kind) {
    case AsShown: break;
    case Blank: return "linha em branco";
    case Listing:
        // The cells start after "C = (", 5 characters, in the first row and after six blanks and
        // "(", 7 characters, in the others.
        return QStringLiteral("%1, processo %2: %3")
            .arg(QChar(matrix))
            .arg(process)
            .arg(cells(line.mid(process == 1 ? 5 : 7)));
    case Vector: return "D: " + line.trimmed().mid(5).chopped(1).simplified().replace(' ', ", ");
    case Separator: return "separador";
    case Interrupted: return "processo interrompido";
    case Succeeded: return "processos finalizados com sucesso";
    }
    return {};
}

}  // namespace janela
