#pragma once

// A planilha do orçamento que vai para o cliente, com as colunas do documento impresso: Item,
// Código, Fonte, Descrição, Unid., Quant., Preço unitário, Preço unitário com BDI e Total, só
// no regime escolhido do orçamento. No topo, os dados da obra preenchidos, o BDI em células que
// as fórmulas usam e a origem dos preços; as etapas com o subtotal; no fim o custo direto, o
// BDI e o total geral, também por extenso, e as observações. Nada de uso interno: nem os outros
// regimes, nem a comparação entre eles. Preço com BDI é =ARRED(preço×(1+BDI);2) e o total
// =ARRED(quantidade×preço com BDI;2), a regra das planilhas de licitação e a do programa (bdi.h);
// cada fórmula leva o valor que o programa calculou.

#include "exportacao/tabela_exportacao.h"
#include "orcamento/totais_orcamento.h"

#include <QString>

namespace velquin {

TTabelaExportacao TabelaObra(const TOrcamento& orcamento, const TTotaisOrcamento& totais,
                             const QString& titulo);

} // namespace velquin
