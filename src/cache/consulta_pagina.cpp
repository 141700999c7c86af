#include "cache/consulta_pagina.h"

#include "cache/cache_consultas.h"
#include "domain/pagina_resposta.h"

#include <QStringList>

namespace velquin {

namespace {

// Texto guardado que não é uma página (de uma versão que gravava qualquer resposta, ou
// danificado) vale como falta: o serviço é consultado de novo.
bool LerDoCache(const QString& tipo, const QString& chave, Json& resposta) {
    std::string texto;
    if (!LerCache(tipo, chave, texto))
        return false;
    Json lida = Json::parse(texto, nullptr, false);
    if (!LerPaginaResposta(lida).Aceita(CONTADORES_PESQUISA))
        return false;
    resposta = std::move(lida);
    return true;
}

} // namespace

QString ChavePagina(const TPedidoPagina& pedido) {
    return QStringList{pedido.Pesquisa, pedido.Estado, pedido.Referencia,
                       QString::number(pedido.Limite), QString::number(pedido.Pagina)}
        .join(QLatin1Char('|'));
}

bool ConsultarPaginaComCache(const QString& tipo, const TPedidoPagina& pedido, bool lerCache,
                             const ConsultaPagina& consultar, Json& resposta, EOrigemPagina& origem,
                             QString& mensagem) {
    const QString chave = ChavePagina(pedido);
    if (lerCache && LerDoCache(tipo, chave, resposta)) {
        origem = EOrigemPagina::Cache;
        return true;
    }
    origem = EOrigemPagina::Servico;
    resposta = Json();
    if (!consultar(pedido, resposta, mensagem)) {
        resposta = Json();
        return false;
    }
    if (LerPaginaResposta(resposta).Aceita(CONTADORES_PESQUISA)) {
        // Uma falha do cache nunca impede a página: o motivo não é mostrado.
        QString motivo;
        (void)GravarCache(tipo, chave,
                          resposta.dump(-1, ' ', false, Json::error_handler_t::replace), motivo);
    }
    return true;
}

} // namespace velquin
