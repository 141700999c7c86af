#pragma once

// A resposta da busca de insumos e de composições escrita num texto só, sem árvore JSON: os
// textos de cada item já vêm em JSON do índice (TTextoJson), e só códigos, preços e a data
// são escritos por pedido.

#include "catalogo.h"

#include <string>

namespace velquin::referencia {

// "detalheInsumo": os campos extras do insumo com "detail" (representatividade, origem,
// variação mensal).
std::string EscreverBusca(const TCatalogo& catalogo, const TFiltroBusca& filtro,
                          bool detalheInsumo);

} // namespace velquin::referencia
