/*
 * Turns what one scenario came to into an exit status and one line of JSON. A run becomes an
 * Outcome through outcome_of, which points at the result still held in the run or builds a Failure
 * from its refusal; status_of and append_answer then read that Outcome. The helpers append to one
 * shared string in the order the keys are to appear, and top-level keys bring their own leading
 * comma, so append_answer can overwrite the first one with the opening brace. Optional parts of a
 * result, such as a verdict on a student's answer, add their keys only when present.
 */
#include "answer.h"

#include <utility>

#include "calculo/ciclo.h"
#include "calculo/conversoes.h"
#include "cenario/fault_text.h"
#include "cenario/json_string.h"
#include "json_text.h"

namespace cli {

namespace {

// The comma always comes first, so a call right after an opening brace would give broken JSON:
// nested objects write their first key by hand. The key is not escaped, so it has to be plain
// text, as the literals passed here are.
void append_key(std::string& out, const char* key) { out.append(",\"").append(key).append("\":"); }

// A request that did not fit, as an object: its process when asked for,
// its request (a number, or the finished mark, which never fits) unless D
// started negative, and D.
void append_shortfall(std::string& out, const calculo::Shortfall& f, bool with_process) {
    // A process of 0 stands for none. For process 3 and resource 2 the object starts
    // {"processo":3,"recurso":2 with with_process set, and {"recurso":2 without it.
    if (with_process && f.process > 0) out.append("{\"processo\":").append(std::to_string(f.process)).append(",");
    else out += '{';
    out.append("\"recurso\":").append(std::to_string(f.resource));
    if (f.process > 0) {
        out += ",\"pede\":";
        if (f.marked)
            cenario::append_json_string(out, calculo::MarcaFinalizado);
        else
            append_number(out, f.requested);
    }
    out.append(",\"disponivel\":").append(std::to_string(f.available)).append("}");
}

// An empty list gives [], never null; append_sequence is the one to use where a missing list must
// differ from an empty one.
void append_ints(std::string& out, const std::vector<int>& values) {
    out += '[';
    for (std::size_t k = 0; k < values.size(); ++k) {
        if (k > 0) out += ',';
        out += std::to_string(values[k]);
    }
    out += ']';
}

void append_transcript(std::string& out, const calculo::TranscriptText& transcript) {
    append_key(out, "transcricao");
    out += '[';
    for (std::size_t k = 0; k < transcript.size(); ++k) {
        if (k > 0) out += ',';
        cenario::append_json_string(out, transcript[k]);
    }
    out += ']';
}

// Each entry of "menores" pairs the processes to end with the order the others then run in, while
// "maior_numero" is a single flat list. With no entries "menores" is still written, as [].
void append_recovery(std::string& out, const calculo::Recovery& recovery_result) {
    append_key(out, "recuperacao");
    out += "{\"menores\":[";
    for (std::size_t k = 0; k < recovery_result.smallest.size(); ++k) {
        if (k > 0) out += ',';
        out += "{\"encerrar\":";
        append_ints(out, recovery_result.smallest[k].ended);
        out += ",\"ordem\":";
        append_ints(out, recovery_result.smallest[k].then_run);
        out += '}';
    }
    out += "],\"maior_numero\":";
    append_ints(out, recovery_result.highest_first);
    out += '}';
}

// The keys every answer check gives; the step and the process are null when
// they name nothing.
void append_verdict(std::string& out, const calculo::StepVerdict& verdict) {
    // The key is written even when the value is unknown, so readers find "passo" and "processo" in
    // every verdict and test them for null, not for presence.
    const auto nullable = [&](const char* key, bool known, int value) {
        append_key(out, key);
        out += known ? std::to_string(value) : "null";
    };
    append_key(out, "correta");
    out += verdict.right ? "true" : "false";
    nullable("passo", verdict.step > 0, verdict.step);
    nullable("processo", verdict.process > 0, verdict.process);
    append_key(out, "motivo");
    if (verdict.right)
        out += "null";
    else
        cenario::append_json_string(out, verdict.reason);
    // The shortfall leaves its process out because the verdict already has a "processo" key of its
    // own at the top level.
    if (verdict.shortage) {
        append_key(out, "falta");
        append_shortfall(out, *verdict.shortage, false);
    }
}

void append_order_verdict(std::string& out, const calculo::Verdict& verdict) {
    append_verdict(out, verdict);
    append_key(out, "ordens_validas");
    out += std::to_string(verdict.valid_orders);
    // The condition tests whether the optional holds a value, and the dereference below reads that
    // value. A wrong list of blocked processes therefore gives false, while an answer not judged
    // on them gives no key at all.
    if (verdict.blocked_right) {
        append_key(out, "bloqueados_certos");
        out += *verdict.blocked_right ? "true" : "false";
    }
    // The expected answer goes out only with a wrong one; a right answer may be another of the
    // valid orders, so the run's own order is not set against it.
    if (!verdict.right) {
        append_key(out, "esperado");
        out += "{\"ordem\":";
        append_ints(out, verdict.expected_order);
        out += ",\"bloqueados\":";
        append_ints(out, verdict.expected_blocked);
        out += '}';
    }
}

void append_result(std::string& out, const calculo::Result& result) {
    append_key(out, "rotulo");
    cenario::append_json_string(out, result.label);
    append_transcript(out, result.transcript);
    append_key(out, "deadlock");
    out += result.deadlock ? "true" : "false";
    append_key(out, "ordem");
    append_ints(out, result.order);
    append_key(out, "bloqueados");
    append_ints(out, result.blocked);
    append_key(out, "disponivel");
    append_ints(out, result.available);
    append_key(out, "faltas");
    out += '[';
    for (std::size_t k = 0; k < result.shortfalls.size(); ++k) {
        if (k > 0) out += ',';
        append_shortfall(out, result.shortfalls[k], true);
    }
    out += ']';
    // One instance of each resource type: deadlock exactly when the graph
    // has a cycle. With more, a cycle proves nothing, and none is given.
    if (calculo::single_instance(result.existing, result.before.QtdeRecursos)) {
        append_key(out, "ciclo");
        // "ciclo" has three readings: no key when some resource type has more instances, null when
        // the graph has no cycle, and a list of node names when it has one. The graph comes from
        // result.before, the same state the test above takes its resource count from.
        if (const auto cycle = calculo::find_cycle(result.before)) {
            out += '[';
            for (std::size_t k = 0; k < cycle->size(); ++k) {
                if (k > 0) out += ',';
                cenario::append_json_string(out, (*cycle)[k]);
            }
            out += ']';
        } else {
            out += "null";
        }
    }
    // The recovery decides for both keys: the processes in deadlock are listed only along with the
    // ways out of it.
    if (result.recovery_result) {
        append_key(out, "em_deadlock");
        append_ints(out, result.in_deadlock);
        append_recovery(out, *result.recovery_result);
    }
    if (result.conferencia) append_order_verdict(out, *result.conferencia);
}

// A list of processes, or null when there is none to give.
void append_sequence(std::string& out, const std::vector<int>& sequence, bool given) {
    // The flag decides, not the length: an empty sequence that is given comes out as [], and a
    // sequence that is not given as null, whatever the vector holds.
    if (given)
        append_ints(out, sequence);
    else
        out += "null";
}

void append_sequence_verdict(std::string& out, const calculo::SequenceVerdict& verdict) {
    append_verdict(out, verdict);
    // Here an empty expected sequence stands for no safe sequence and comes out as null, since the
    // verdict has no separate flag for it.
    if (!verdict.right) {
        append_key(out, "esperado");
        out += "{\"sequencia\":";
        append_sequence(out, verdict.expected, !verdict.expected.empty());
        out += '}';
    }
}

void append_avoidance(std::string& out, const calculo::AvoidanceResult& result) {
    // Indexed below by the numeric value of decision->result, so the order of these words must
    // follow the order of that enumeration's values. Changing one without the other would still
    // compile and name the wrong decision.
    static constexpr const char* Results[] = {"excede", "espera", "atendido", "recusado"};
    const calculo::EstadoBanqueiro& state = result.state;
    const int m = state.QtdeRecursos;
    append_key(out, "modo");
    out += "\"banqueiro\"";
    append_transcript(out, result.transcript);
    append_key(out, "necessidades");
    out += '[';
    // Processes and resources are numbered from 1 in the state, so the loops include the upper
    // bound and index 0 is not read.
    for (int i = 1; i <= state.QtdeProcessos; ++i) {
        out += i > 1 ? ",[" : "[";
        for (int j = 1; j <= m; ++j) {
            if (j > 1) out += ',';
            // A need typed as the finished mark never fits: it is given as the mark.
            const std::string& cell = state.MatrizN[i][j];
            if (cell == calculo::MarcaFinalizado)
                cenario::append_json_string(out, cell);
            else
                append_number(out, calculo::Valor_Texto(cell));
        }
        out += ']';
    }
    out += ']';
    append_key(out, "disponivel");
    out += '[';
    for (int j = 1; j <= m; ++j) out.append(j > 1 ? "," : "").append(std::to_string(state.VetorD[j]));
    out += ']';
    const calculo::Seguranca& safety = result.outcome.state_safety;
    append_key(out, "seguro");
    out += safety.safe ? "true" : "false";
    append_key(out, "sequencia");
    // An unsafe state may still hold the processes that could run before the rest got stuck. That
    // partial list is no safe sequence, so the safe flag decides and the key becomes null.
    append_sequence(out, safety.sequence, safety.safe);
    append_key(out, "nao_terminam");
    append_ints(out, safety.stuck);
    append_key(out, "sequencias_seguras");
    out += std::to_string(result.outcome.sequence_count);
    if (const auto& decision = result.outcome.decision) {
        append_key(out, "pedido");
        out.append("{\"resultado\":\"").append(Results[decision->result]).append("\",\"motivo\":");
        cenario::append_json_string(out, decision->reason);
        out += ",\"seguro_apos\":";
        const auto& after = decision->safety_after;
        // Null means there is no state after the request to judge; otherwise the value tells
        // whether that state is safe.
        out += !after ? "null" : after->safe ? "true" : "false";
        out += ",\"sequencia_apos\":";
        // The optional is tested before each access, and a sequence is given only for a safe
        // state, as for "sequencia" above.
        append_sequence(out, after ? after->sequence : std::vector<int>{}, after && after->safe);
        out += '}';
    }
    if (result.conferencia) append_sequence_verdict(out, *result.conferencia);
}

void append_failure(std::string& out, const Failure& what, bool batch) {
    append_key(out, "erro");
    cenario::append_json_string(out, what.error);
    append_key(out, "motivo");
    cenario::append_json_string(out, what.reason);
    // Unlike the verdict's keys, unknown details are left out here instead of being written as
    // null, so readers must test for the key itself.
    if (!what.key_name.empty()) {
        append_key(out, "chave");
        cenario::append_json_string(out, what.key_name);
    }
    if (what.line > 0) {
        // In a batch append_answer has already written "linha" for the input line, and the same
        // name again would put a duplicate key in the object.
        append_key(out, batch ? "linha_celula" : "linha");
        out += std::to_string(what.line);
    }
    if (what.column > 0) {
        append_key(out, "coluna");
        out += std::to_string(what.column);
    }
    if (what.label) {
        append_key(out, "rotulo");
        cenario::append_json_string(out, *what.label);
    }
}

}  // namespace

// Any refusal other than NaoPreenchida is told as "fora_do_limite". Row and column keep their 0,
// so append_failure writes neither.
Failure failure(const calculo::Refusal& refusal) {
    Failure result{refused, refusal.text(),
                   refusal.refusal == calculo::Recusa::NaoPreenchida ? "nao_preenchida" : "fora_do_limite",
                   std::string(refusal.key)};
    result.label = refusal.label;
    return result;
}

Failure failure(const calculo::RecusaBanqueiro& refusal) {
    std::string reason;
    // There is no default, so a new kind of refusal needs its case here, or its reason would stay
    // empty.
    switch (refusal.refusal) {
    case calculo::Recusa::NaoPreenchida: reason = "nao_preenchida"; break;
    case calculo::Recusa::NecessidadeNegativa: reason = "necessidade_negativa"; break;
    case calculo::Recusa::DisponivelNegativo: reason = "disponivel_negativo"; break;
    case calculo::Recusa::PedidoNegativo: reason = "pedido_negativo"; break;
    case calculo::Recusa::ForaDoLimite:
    case calculo::Recusa::ExecucaoForaDoLimite: reason = "fora_do_limite"; break;
    }
    return {refused, cenario::refusal_text(refusal), std::move(reason), std::string(refusal.key), refusal.row, refusal.column};
}

// Both kinds of fault get the same exit status; only the reason tells unreadable input from
// malformed input.
Failure failure(const cenario::Fault& fault) {
    return {malformed, fault.message, fault.kind == cenario::Fault::Unreadable ? "leitura" : "malformado",
            fault.key, fault.row, fault.column};
}

// The non-const reference keeps a temporary run from being passed, which matters because the
// outcome points into the run. A refusal is turned into a Failure with its own strings instead.
Outcome outcome_of(calculo::ScenarioRun& run) {
    if (const auto* refusal = std::get_if<calculo::Refusal>(&run)) return failure(*refusal);
    return &std::get<calculo::Result>(run);
}

Outcome outcome_of(calculo::AvoidanceRun& run) {
    if (const auto* refusal = std::get_if<calculo::RecusaBanqueiro>(&run)) return failure(*refusal);
    return &std::get<calculo::AvoidanceResult>(run);
}

Failure usage_failure(std::string error) { return {malformed, std::move(error), "uso"}; }

// Once an answer was checked, its verdict alone sets the status: a right answer about a deadlocked
// scenario gives 0, not 1. Without a check, a deadlock or a request not granted gives 1.
ExitStatus status_of(const Outcome& outcome) {
    if (const auto* held = std::get_if<calculo::Result*>(&outcome)) {
        const calculo::Result& result = **held;
        if (result.conferencia) return result.conferencia->right ? finished : wrong_answer;
        return result.deadlock ? interrupted : finished;
    }
    if (const auto* held = std::get_if<calculo::AvoidanceResult*>(&outcome)) {
        const calculo::AvoidanceResult& result = **held;
        if (result.conferencia) return result.conferencia->right ? finished : wrong_answer;
        return result.granted() ? finished : interrupted;
    }
    return std::get<Failure>(outcome).status;
}

void append_answer(std::string& out, const Outcome& outcome, const std::optional<BatchLine>& batch) {
    // The buffer may already hold earlier answers of a batch, so the place of this object's first
    // byte is kept. Every branch below starts with append_key, so that byte is a comma with or
    // without a batch.
    const std::size_t start = out.size();
    if (batch) {
        append_key(out, "linha");
        out += std::to_string(batch->line);
        append_key(out, "status");
        out += std::to_string(status_of(outcome));
        if (batch->scenario) {
            append_key(out, "cenario");
            // Inserted as raw JSON, not as a string, so it must be a complete value without a line
            // feed, which would split the answer over two lines.
            out += *batch->scenario;
        }
    }
    if (const auto* result = std::get_if<calculo::Result*>(&outcome))
        append_result(out, **result);
    else if (const auto* avoidance = std::get_if<calculo::AvoidanceResult*>(&outcome))
        append_avoidance(out, **avoidance);
    else
        append_failure(out, std::get<Failure>(outcome), batch.has_value());
    out[start] = '{';  // the first key's comma opens the object
    out += "}\n";
}

}  // namespace cli
