#pragma once

// As linhas de uma composição explodida (domain/explosao_composicao.h) lidas com as regras de
// dinheiro: coeficiente com 10 casas, preço como veio, e o problema de cada linha que
// não pode entrar na conta.

#include "domain/explosao_composicao.h"
#include "domain/json.h"

namespace velquin {

// A resposta já validada, linha a linha.
TExplosao LerExplosao(const Json& resposta);

} // namespace velquin
