#pragma once

// O orçamento como planilha, descrito uma vez para o XLSX e o CSV: o contexto no topo, uma
// linha por etapa e por item com o preço unitário e o total de cada um dos três regimes lado a
// lado, a marca de fornecimento e o preço e o total com BDI de cada regime, e o resumo dos
// regimes no fim. Totais de linha são =ARRED(quantidade*preço;2) — a regra de dinheiro do
// programa, que a planilha recalcula se alguém mudar uma quantidade —, subtotais de etapa são
// =SOMA do trecho e os totais somam só as linhas de item. O BDI vem da folha "BDI"
// (exportacao_bdi.h), que segue junto: o total com BDI é a soma dos totais com BDI das linhas,
// e os rótulos com o percentual são fórmulas que leem a mesma folha. As colunas são as da
// tabela das colunas do orçamento (colunas_orcamento.h), a fonte de cada item no fim delas; no
// XLSX a memória de cálculo e as composições próprias vão nas suas folhas (folhas_orcamento.h),
// quando há o que mostrar; o CSV, uma folha só, leva a conta e a observação em colunas.

#include "exportacao/formato_planilha.h"
#include "exportacao/tabela_exportacao.h"
#include "orcamento/totais_orcamento.h"

#include <QString>

namespace velquin {

// Linha (de 0) do texto dos BDIs e a do cabeçalho dos itens, para quem confere a planilha.
inline constexpr int LINHA_BDI_PLANILHA = 4;
inline constexpr int LINHA_CABECALHO_PLANILHA = 6;

TTabelaExportacao TabelaOrcamento(const TOrcamento& orcamento, const TTotaisOrcamento& totais,
                                  const QString& titulo,
                                  EFormatoPlanilha formato = EFormatoPlanilha::Xlsx);

} // namespace velquin
