#pragma once

// As planilhas exportadas relidas por um leitor de verdade: o openpyxl do Python do sistema
// (/usr/bin/python3; outro python3 no PATH pode não ter o pacote) para o XLSX, o módulo csv
// para o CSV. Devolve o que o leitor viu como JSON:
//  XLSX: {"folhas": [...], "congelado": "A8",
//         "celulas": {"A1": {"valor": ..., "calculado": ..., "tipo": "n|s|f", "formato": "...",
//                            "negrito": true, "quebra": false, "borda": false}},
//         "outras": {"BDI": {"B19": {...}}},   (as células das demais folhas, pelo nome)
//         "pagina": {"orientacao": "landscape", "umaPagina": true, "titulos": "$7:$7",
//                    "cabecalho": "...", "rodape": "...", "numeracao": "Página &P de &N", ...},
//         "larguras": {"A": 8.5}, "alturas": {"7": 41}, "mescladas": ["A2:C2"],
//         "imagens": [{"celula": "A40", "png": true, "bytes": 5120}]}
//        (página, larguras, alturas, mescladas e imagens: da folha ativa)
//        ("valor" é o texto da fórmula nas células de fórmula; "calculado", o valor guardado.)
//  CSV:  {"bom": true, "crlf": true, "linhas": [["Item", "Tipo", ...], ...]}
// Em falha do leitor, {"erro": "..."}.

#include "domain/json.h"

#include <QString>

namespace velquin::teste {

Json LerPlanilhaComPython(const QString& caminho);

} // namespace velquin::teste
