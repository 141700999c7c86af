#pragma once

// Dinheiro e valores como as grades, o CSV e os detalhes os mostram (formatos.cpp). Um preço
// lido direto de uma resposta é FormatarPreco, em leitores_json.h.

#include <QString>

namespace velquin {

// Dinheiro: "R$ 1.234,50", sempre com "," e "." qualquer que seja o locale.
QString FormatarValor(double valor, int casas = 2); // "1.234,50"; não finito → "-"
QString FormatarMoeda(double valor);                // "R$ 1.234,50"; não finito → "-"

} // namespace velquin
