#pragma once
// Why an input step refused its input, and the words every front end shows.

#include <string_view>

namespace calculo {

enum class Recusa {
    NaoPreenchida,         // a grid whose fill total is 0
    ForaDoLimite,          // a value of the step would leave -32768..32767
    ExecucaoForaDoLimite,  // the run would take an entry of D out of that range
};

// The message of a refusal (UTF-8).
constexpr std::string_view message(Recusa refusal) {
    switch (refusal) {
    case Recusa::NaoPreenchida:
        return "Matriz não foi preenchida";
    case Recusa::ForaDoLimite:
    case Recusa::ExecucaoForaDoLimite:
        break;
    }
    return "Valor fora do limite permitido (-32768 a 32767)";
}

}  // namespace calculo
