#pragma once

// Uma TTabelaExportacao gravada como planilha .xlsx (libxlsxwriter): uma folha (e uma para cada
// uma das Folhas que ela leva), números como
// números com o formato certo (R$, quantidade, %), fórmulas como fórmulas com o valor já
// calculado guardado junto — sem ele um leitor que não recalcula (visualizações, importadores)
// veria 0. A biblioteca grava direto num caminho: o arquivo nasce numa pasta temporária e
// chega ao destino por QSaveFile, de modo que uma falha nunca estraga o que o destino tinha.

#include "exportacao/tabela_exportacao.h"

#include <QString>

namespace velquin {

[[nodiscard]] bool GravarPlanilhaXlsx(const TTabelaExportacao& tabela, const QString& caminho,
                                      QString& mensagem);

} // namespace velquin
