#pragma once

// O BDI no arquivo .orcamento (a partir do formato 2), no membro "bdi" do contexto:
//  {"principal": {"modo": "COMPOSTO",
//                 "informado": {"DESONERADO": 25, "NAO_DESONERADO": 25, "SEM_ENCARGOS": 25},
//                 "componentes": {"administracao_central": 4, "seguro": 0.4, ..., "cprb": 4.5},
//                 "faixa": {"nome": "Construção de edifícios", "primeiro_quartil": 20.34,
//                           "medio": 22.12, "terceiro_quartil": 25}},
//   "fornecimento": {... o mesmo, para o BDI reduzido ...}}
// No formato 1 o membro é um número: o BDI único, lido como informado em todos os regimes.

#include "domain/json.h"
#include "orcamento/bdi.h"

namespace velquin {

Json BdiParaJson(const TBdiOrcamento& bdi);
// Em falha, false e o motivo (para "está danificado (motivo)"); "bdi" não muda.
bool LerBdiJson(const Json& valor, TBdiOrcamento& bdi, QString& motivo);

} // namespace velquin
