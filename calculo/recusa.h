#pragma once
// Why an input step refused its input, and the words every front end shows.

#include <string_view>

namespace calculo {

enum class Recusa {
    NaoPreenchida,         // a grid whose fill total is 0
    ForaDoLimite,          // a value of the step would leave -32768..32767
    ExecucaoForaDoLimite,  // the run would take an entry of D out of that range
    // The banker's algorithm's own:
    NecessidadeNegativa,  // a process holds more than it declared
    DisponivelNegativo,   // more is allocated than exists
    PedidoNegativo,       // a request for less than nothing
};

// The message of a refusal (UTF-8).
constexpr std::string_view message(Recusa refusal) {
    switch (refusal) {
    case Recusa::NaoPreenchida:
        return "Matriz não foi preenchida";
    case Recusa::NecessidadeNegativa:
        return "Necessidade negativa: o processo detém mais do que declarou";
    case Recusa::DisponivelNegativo:
        return "Disponível negativo: há mais alocado do que existe";
    case Recusa::PedidoNegativo:
        return "Pedido negativo";
    case Recusa::ForaDoLimite:
    case Recusa::ExecucaoForaDoLimite:
        break;
    }
    return "Valor fora do limite permitido (-32768 a 32767)";
}

}  // namespace calculo
