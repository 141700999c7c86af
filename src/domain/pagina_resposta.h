#pragma once

// Resposta paginada do serviço (páginas de insumos, de composições e de favoritos): um objeto
// com a lista "dados" e os contadores "pagina", "total_paginas" e "total_resultados". A regra
// de quando uma resposta é uma página mora aqui; as abas e a exportação só usam o que foi lido.

#include "domain/json.h"

#include <optional>

namespace velquin {

struct TContadoresPagina {
    int Pagina = 1;
    int TotalPaginas = 0;
    int TotalResultados = 0;
};

struct TPaginaResposta {
    // A lista "dados" dentro da resposta lida (vale enquanto ela existir); nullptr sem lista.
    const Json* Dados = nullptr;
    // Cada contador como inteiro de 32 bits (número, ou texto que se lê como número); vazio
    // quando falta, é nulo, não é número ou não cabe.
    std::optional<int> Pagina;
    std::optional<int> TotalPaginas;
    std::optional<int> TotalResultados;

    // Um objeto com a lista "dados": há o que mostrar (e o que guardar no cache).
    bool TemLista() const { return Dados != nullptr; }
    // A lista e os três contadores: a página pode ser navegada.
    bool Completa() const { return TemLista() && Pagina && TotalPaginas && TotalResultados; }
    // Contadores para a paginação. Os que faltam saem da página pedida e da própria lista: com
    // itens, uma página e tantos resultados quantos itens; sem itens (ou sem lista), nenhum.
    TContadoresPagina Contadores(int paginaPedida) const;
};

// Nunca falha: o que não é uma página sai sem lista (os contadores são lidos mesmo assim).
TPaginaResposta LerPaginaResposta(const Json& resposta);

} // namespace velquin
