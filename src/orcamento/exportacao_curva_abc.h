#pragma once

// Uma aba da curva ABC como planilha, descrita uma vez para o XLSX e o CSV (como o orçamento,
// exportacao_orcamento.h): o contexto e os limites das classes no topo, em células que as
// fórmulas usam; uma linha por item com as colunas da grade; o total e a lista "Fora da
// análise" no fim. O acumulado é =ROUND(SUM(total até aqui)/total geral;4), a participação é
// a diferença entre dois acumulados e a classe compara o acumulado de antes com os limites —
// a regra da janela, que a planilha refaz se alguém mudar um total ou um limite.

#include "exportacao/tabela_exportacao.h"
#include "orcamento/curva_abc.h"

namespace velquin {

// Linhas (de 0) das células dos limites e do cabeçalho, para quem confere a planilha.
inline constexpr int LINHA_LIMITE_A_PLANILHA = 4;
inline constexpr int LINHA_LIMITE_B_PLANILHA = 5;
inline constexpr int LINHA_CABECALHO_CURVA = 9;

// "titulo": "Curva ABC dos serviços: Obra X".
TTabelaExportacao TabelaCurvaAbc(const TCurvaAbc& curva, const TLimitesAbc& limites,
                                 const TContextoOrcamento& contexto, const QString& titulo,
                                 const QString& nomeFolha);

} // namespace velquin
