#pragma once

// Curva ABC dos serviços: as linhas do orçamento (composições e insumos como foram lançados)
// agregadas por item — o mesmo item em duas etapas é uma linha só, com as quantidades somadas
// e o total igual à soma dos totais das linhas, como o orçamento soma. Só o regime do
// orçamento conta. Linhas sem preço nesse regime ficam fora da curva, com o motivo.

#include "orcamento/curva_abc.h"
#include "orcamento/orcamento.h"

namespace velquin {

TCurvaAbc CurvaServicos(const TOrcamento& orcamento, const TLimitesAbc& limites);

} // namespace velquin
