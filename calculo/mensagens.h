#pragma once
// The refusals of the input steps, shown by every front end in these words.

namespace calculo {

// A grid whose fill total is 0.
inline constexpr const char* MatrizNaoPreenchida = "Matriz não foi preenchida";

// A step whose numbers would leave the 16-bit range.
inline constexpr const char* ValorForaDoLimite = "Valor fora do limite permitido (-32768 a 32767)";

}  // namespace calculo
