#pragma once

// Uma planilha recalculada pelo LibreOffice sem tela, como um usuário a veria depois de mudar
// uma célula: o LibreOffice não recalcula um XLSX ao abrir (mostra os valores guardados), então
// um perfil próprio, descartável, manda recalcular sempre. O XLSX é convertido em outro XLSX
// (com os valores refeitos) e relido pelo openpyxl (leitor_planilha.h). Antes, "alterar" pode
// trocar valores de células pelo openpyxl: {"BDI": {"B10": 0.08}}.

#include "domain/json.h"

#include <QString>

namespace velquin::teste {

// Devolve o que LerPlanilhaComPython devolve do arquivo recalculado; em falha, {"erro": ...}.
Json RecalcularComLibreOffice(const QString& xlsx, const Json& alterar = Json::object());

} // namespace velquin::teste
