#pragma once

// A folha "BDI" da planilha do orçamento: os componentes das duas definições (o BDI e o BDI
// reduzido das linhas de fornecimento) em células de porcentagem, os tributos de cada regime
// e o BDI de cada regime como fórmula deles (ou o número, quando informado), arredondado a
// quatro casas como o programa o arredonda. A folha do orçamento lê o BDI daqui: mudar um
// componente na planilha refaz os preços com BDI, os totais e a comparação.

#include "exportacao/tabela_exportacao.h"
#include "orcamento/orcamento.h"

namespace velquin {

inline const QString NOME_FOLHA_BDI = QStringLiteral("BDI");

TTabelaExportacao TabelaBdi(const TBdiOrcamento& bdi);
// "BDI!$B$20": a célula do BDI do regime (o reduzido, na coluna ao lado).
QString CelulaBdiRegime(int regime, bool reduzido);
// A fórmula que escreve a porcentagem da célula como "25,00%" em qualquer idioma da planilha.
QString FormulaTextoPercentual(const QString& celula);

} // namespace velquin
