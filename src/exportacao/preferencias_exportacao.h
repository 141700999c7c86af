#pragma once

// A pasta e o formato da última exportação, lembrados na seção "Programa" do arquivo de
// configurações (chaves "PastaExportacao" e "FormatoExportacao"): toda exportação do programa
// (pesquisas, favoritos, orçamento, curva ABC) começa por eles e os atualiza.

#include "exportacao/formato_planilha.h"

#include <QString>
#include <optional>

namespace velquin {

// A pasta lembrada, se ainda existe; senão a pasta de documentos do usuário.
QString PastaExportacao();
// O formato da última exportação; vazio se nenhuma foi lembrada (ou o valor não é um formato).
std::optional<EFormatoPlanilha> UltimoFormatoExportacao();
// Lembra a pasta do arquivo exportado e o formato. Lembrar é conveniência: se o arquivo de
// configurações não puder ser gravado, a exportação segue e nada é dito.
void LembrarExportacao(const QString& arquivo, EFormatoPlanilha formato);

} // namespace velquin
