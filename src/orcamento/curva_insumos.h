#pragma once

// Curva ABC dos insumos: tudo o que o orçamento consome, agregado por insumo no orçamento
// inteiro. Uma linha de insumo entra direto, com o seu preço; uma composição entra pela sua
// composição explodida (no regime do orçamento) vezes a quantidade da linha. Uma subcomposição
// que o serviço não abriu é aberta pela composição explodida dela, com os coeficientes
// multiplicados; a que não tem insumos fica como está, pelo preço da linha. Um ciclo (a
// composição que volta a uma que está acima dela) e mais de PROFUNDIDADE_MAXIMA_EXPLOSAO níveis
// param ali, e o trecho sai da análise com o motivo — nunca como zero.
//
// Contas exatas em inteiros: quantidades com 14 casas (4 da linha × 10 do coeficiente) e
// valores com 18, arredondados a centavos só no total de cada insumo.

#include "domain/explosao_composicao.h"
#include "orcamento/curva_abc.h"
#include "orcamento/orcamento.h"

namespace velquin {

TCurvaAbc CurvaInsumos(const TOrcamento& orcamento, const TExplosoes& explosoes,
                       const TLimitesAbc& limites);

} // namespace velquin
