#pragma once

// O orçamento como planilha, descrito uma vez para o XLSX e o CSV: o contexto no topo (com o
// BDI numa célula que as fórmulas usam), uma linha por etapa e por item com o preço unitário e
// o total de cada um dos três regimes lado a lado, e o resumo dos regimes no fim. Totais de
// linha são =ARRED(quantidade*preço;2) — a regra de dinheiro do programa, que a planilha
// recalcula se alguém mudar uma quantidade —, subtotais de etapa são =SOMA do trecho e o custo
// direto soma só as linhas de item.

#include "exportacao/tabela_exportacao.h"
#include "orcamento/totais_orcamento.h"

#include <QString>

namespace velquin {

// Linha (de 0) da célula do BDI e a primeira linha de itens, para quem confere a planilha.
inline constexpr int LINHA_BDI_PLANILHA = 4;
inline constexpr int LINHA_CABECALHO_PLANILHA = 6;

TTabelaExportacao TabelaOrcamento(const TOrcamento& orcamento, const TTotaisOrcamento& totais,
                                  const QString& titulo);

} // namespace velquin
