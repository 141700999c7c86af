#pragma once

// Uma página de pesquisa (insumos ou composições), cache primeiro (consulta_com_cache.h): a
// resposta guardada sob o tipo e a chave da consulta; sem ela, a do serviço, que vai para o
// cache quando é uma página. E a página de um item só, a que o orçamento lê para o preço.

#include "cache/consulta_com_cache.h"
#include "domain/json.h"

#include <QString>
#include <functional>

namespace velquin {

// Parâmetros da consulta de uma página, na ordem em que a operação do serviço os recebe.
struct TPedidoPagina {
    QString Pesquisa;
    QString Estado;
    QString Regime;
    QString Referencia;
    int Pagina = 1;
    int Limite = 20;
};

// Chave do cache: pesquisa, estado, referência, tamanho da página e página, unidos por "|"
// ("cimento|SP|2025-03-01|20|1"). O regime não entra: toda página é pedida com "TODOS".
QString ChavePagina(const TPedidoPagina& pedido);

// Operação do serviço que responde a página.
using ConsultaPagina =
    std::function<bool(const TPedidoPagina& pedido, Json& resposta, QString& mensagem)>;

// De onde a página veio: a origem de toda leitura cache primeiro.
using EOrigemPagina = EOrigemResposta;

// A página do pedido, do cache do tipo ("INSUMO" ou "COMPOSICAO") quando "lerCache" e o texto
// guardado é uma página; senão da operação. A resposta do serviço vai para o cache só quando é
// uma página: uma sem a lista ficaria servida do cache para sempre. false só quando a operação
// falha, com a mensagem dela; uma resposta que não é página volta assim mesmo (o chamador avisa).
[[nodiscard]] bool ConsultarPaginaComCache(const QString& tipo, const TPedidoPagina& pedido,
                                           bool lerCache, const ConsultaPagina& consultar,
                                           Json& resposta, EOrigemPagina& origem,
                                           QString& mensagem);

// Chave da página de um item (a pesquisa do código, um resultado por página, a página 1): a
// mesma que a pesquisa desse código montaria, "1379|PE|2024-10-01|1|1".
QString ChavePrecoItem(const QString& codigo, const QString& estado, const QString& referencia);

// A página do item do tipo ("INSUMO" ou "COMPOSICAO") no contexto, com o regime "TODOS" (uma
// resposta traz o preço de todos os regimes), cache primeiro sob ChavePrecoItem. "ler" lê o
// texto da página (sem montar o JSON: são milhares no orçamento) e diz se era uma página. A
// porta da precificação do orçamento (precificacao.h).
[[nodiscard]] bool ConsultarPaginaDoItem(const QString& tipo, const QString& codigo,
                                         const QString& estado, const QString& referencia,
                                         const TReconhecerResposta& ler, bool& doCache,
                                         bool& reconhecida, QString& mensagem);

} // namespace velquin
