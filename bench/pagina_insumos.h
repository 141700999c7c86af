#pragma once

// A página de insumos das bancadas: o JSON de uma página da pesquisa, como o serviço a manda.

#include "domain/json.h"

#include <string>

namespace velquin::bancada {

inline std::string PaginaDeInsumos(int itens) {
    Json dados = Json::array();
    for (int i = 1; i <= itens; ++i)
        dados.push_back(Json{
            {"codigo", std::to_string(1000 + i)},
            {"nome", "CIMENTO PORTLAND COMPOSTO CP II-32, SACO 50 KG ITEM " + std::to_string(i)},
            {"unidade", "SC"},
            {"tipo", "Material"},
            {"data_referencia", "2025-03-01"},
            {"preco_desonerado", 1234.5 + i},
            {"preco_naodesonerado", 1300.25 + i},
            {"preco_semencargos", 1400.75 + i}});
    return Json{{"success", true},
                {"pagina", 1},
                {"total_paginas", 42},
                {"total_resultados", 4200},
                {"dados", dados}}
        .dump();
}

} // namespace velquin::bancada
