/*
 * Reads a paged JSON answer in two steps: LerPaginaResposta records just what the answer holds,
 * and Contadores later fills the gaps from the requested page and the list size.
 */
#include "domain/pagina_resposta.h"

#include "domain/leitores_json.h"

namespace velquin {

namespace {

std::optional<int> Contador(const Json& resposta, const char* nome) {
    int valor = 0;
    if (!LerInteiro(resposta, nome, valor))
        return std::nullopt;
    return valor;
}

} // namespace

TPaginaResposta LerPaginaResposta(const Json& resposta) {
    TPaginaResposta pagina;
    if (!resposta.is_object())
        return pagina;
    const auto dados = resposta.find("dados");
    if (dados != resposta.end() && dados->is_array())
        pagina.Dados = &*dados;
    pagina.Pagina = Contador(resposta, "pagina");
    pagina.TotalPaginas = Contador(resposta, "total_paginas");
    pagina.TotalResultados = Contador(resposta, "total_resultados");
    return pagina;
}

TContadoresPagina TPaginaResposta::Contadores(int paginaPedida) const {
    const int itens = Dados ? int(Dados->size()) : 0;
    TContadoresPagina contadores;
    contadores.Pagina = Pagina.value_or(paginaPedida);
    // Uses the Pagina settled just above: 3 items on requested page 2 with no counters give 2
    // pages, an empty list gives 0.
    contadores.TotalPaginas = TotalPaginas.value_or(itens > 0 ? contadores.Pagina : 0);
    contadores.TotalResultados = TotalResultados.value_or(itens);
    return contadores;
}

} // namespace velquin
