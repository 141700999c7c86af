#pragma once

// Os formatos em que uma planilha (TTabelaExportacao) sai do programa: XLSX, com números,
// formatos e fórmulas (planilha_xlsx.h), ou CSV nas convenções do programa (planilha_csv.h).
// Um formato novo é uma entrada aqui e o seu gravador.

#include "exportacao/tabela_exportacao.h"

#include <QString>
#include <optional>

namespace velquin {

enum class EFormatoPlanilha { Xlsx, Csv };

// "xlsx" ou "csv", sem o ponto.
QString ExtensaoPlanilha(EFormatoPlanilha formato);
// O formato de uma extensão, sem diferença de maiúsculas ("XLSX", "csv"); vazio se não é de
// planilha.
std::optional<EFormatoPlanilha> FormatoDaExtensao(const QString& extensao);
// Grava a tabela no formato; em falha, a mensagem para o usuário e o destino intacto.
[[nodiscard]] bool GravarPlanilha(const TTabelaExportacao& tabela, const QString& caminho,
                                  EFormatoPlanilha formato, QString& mensagem);

} // namespace velquin
