#pragma once

// Resposta paginada do serviço (páginas de insumos, de composições e de favoritos): um objeto
// com a lista "dados" e os contadores "pagina", "total_paginas" e "total_resultados". A regra
// de quando uma resposta é uma página aceita (Aceita) mora aqui: o cache, as abas de pesquisa,
// as de favoritos e a exportação de uma consulta a leem, e só usam o que foi lido.

#include "domain/json.h"

#include <optional>

namespace velquin {

// O que a aceitação pede dos contadores. As abas de pesquisa leem os que vierem e tiram os que
// faltam da página pedida e da lista (Contadores); as de favoritos só navegam pelo que o serviço
// disse, e sem os três a página vale como lista inválida.
enum class EContadoresPagina { Opcionais, Exigidos };
inline constexpr EContadoresPagina CONTADORES_PESQUISA = EContadoresPagina::Opcionais;
inline constexpr EContadoresPagina CONTADORES_FAVORITOS = EContadoresPagina::Exigidos;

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
    // A regra de aceitação: um objeto com a lista "dados", e os três contadores quando exigidos.
    bool Aceita(EContadoresPagina contadores) const {
        return contadores == EContadoresPagina::Exigidos ? Completa() : TemLista();
    }
    // Contadores para a paginação. Os que faltam saem da página pedida e da própria lista: com
    // itens, uma página e tantos resultados quantos itens; sem itens (ou sem lista), nenhum.
    TContadoresPagina Contadores(int paginaPedida) const;
};

// Nunca falha: o que não é uma página sai sem lista (os contadores são lidos mesmo assim).
TPaginaResposta LerPaginaResposta(const Json& resposta);

} // namespace velquin
