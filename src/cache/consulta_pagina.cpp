/*
 * Reads search pages and single-item pages cache first. Both kinds build their key with
 * ChavePagina, so a one-result search for a code and the price lookup of that item share a stored
 * entry. The page route hands back parsed JSON, while the item route leaves the reading of the
 * text to the caller's function.
 */
#include "cache/consulta_pagina.h"

#include "cache/consulta_com_cache.h"
#include "domain/codigos.h"
#include "domain/pagina_resposta.h"
#include "service/api_cliente.h"

#include <QStringList>

namespace velquin {

QString ChavePagina(const TPedidoPagina& pedido) {
    return QStringList{pedido.Pesquisa, pedido.Estado, pedido.Referencia,
                       QString::number(pedido.Limite), QString::number(pedido.Pagina)}
        .join(QLatin1Char('|'));
}

bool ConsultarPaginaComCache(const QString& tipo, const TPedidoPagina& pedido, bool lerCache,
                             const ConsultaPagina& consultar, Json& resposta, EOrigemPagina& origem,
                             QString& mensagem) {
    Json lida;
    const auto pagina = [](const Json& r) {
        return LerPaginaResposta(r).Aceita(CONTADORES_PESQUISA);
    };
    const auto servico = [&](Json& r, QString& m) { return consultar(pedido, r, m); };
    bool aceita = false;
    // With "lerCache" false the stored page is skipped, but a recognized answer is still written
    // and replaces the old one under that key.
    const bool ok =
        ConsultarComCache({tipo, ChavePagina(pedido), lerCache}, ReconhecerJson(lida, pagina),
                          servico, origem, aceita, mensagem);
    // Uma resposta que não é página volta assim mesmo: o chamador avisa.
    resposta = ok ? std::move(lida) : Json();
    return ok;
}

namespace {

// Page 1 with limit 1 makes the key end in "|1|1". ConsultarPaginaDoItem repeats these two numbers
// in its service calls, so a change here must be made there too, or the key would describe another
// page.
TPedidoPagina PedidoDoItem(const QString& codigo, const QString& estado,
                           const QString& referencia) {
    TPedidoPagina pedido;
    pedido.Pesquisa = codigo;
    pedido.Estado = estado;
    pedido.Regime = REGIME_TODOS;
    pedido.Referencia = referencia;
    pedido.Pagina = 1;
    pedido.Limite = 1;
    return pedido;
}

} // namespace

QString ChavePrecoItem(const QString& codigo, const QString& estado, const QString& referencia) {
    return ChavePagina(PedidoDoItem(codigo, estado, referencia));
}

bool ConsultarPaginaDoItem(const QString& tipo, const QString& codigo, const QString& estado,
                           const QString& referencia, const TReconhecerResposta& ler, bool& doCache,
                           bool& reconhecida, QString& mensagem) {
    const TPedidoPagina pedido = PedidoDoItem(codigo, estado, referencia);
    const auto servico = [&](Json& r, QString& m) {
        // Any type other than TIPO_COMPOSICAO is queried as an input, yet cached under the type it
        // was given.
        if (tipo == TIPO_COMPOSICAO)
            return ConsultarComposicoes(codigo, estado, REGIME_TODOS, referencia, 1, 1, r, m);
        return ConsultarInsumos(codigo, estado, REGIME_TODOS, referencia, 1, 1, false, r, m);
    };
    EOrigemResposta origem = EOrigemResposta::Servico;
    const bool ok =
        ConsultarComCache({tipo, ChavePagina(pedido)}, ler, servico, origem, reconhecida, mensagem);
    doCache = origem == EOrigemResposta::Cache;
    return ok;
}

} // namespace velquin
