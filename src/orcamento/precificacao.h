#pragma once

// Preços dos itens do orçamento num contexto (estado, referência). Uma consulta por item
// distinto: a página do item pelo código, com o regime "TODOS" (uma resposta traz o preço de
// todos os regimes), pela porta TConsultaPaginaItem, que a camada de cima liga ao cache e ao
// serviço (cache/consulta_pagina.h, ConsultarPaginaDoItem). Nada muda no orçamento aqui: quem
// chama aplica o resultado inteiro de uma vez, ou nada (cancelamento ou falha deixam os preços
// anteriores).

#include "orcamento/itens_orcamento.h"
#include "orcamento/orcamento.h"

#include <QString>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace velquin {

struct TItemPrecificado {
    bool Encontrado = false; // o contexto tem o item (com ou sem preço em cada regime)
    QString Descricao;
    QString Unidade;
    TPrecosItem Precos;
    QString Motivo; // quando não foi encontrado
};

enum class EFimPrecificacao { Concluida, Cancelada, Falhou };

struct TResultadoPrecificacao {
    EFimPrecificacao Fim = EFimPrecificacao::Concluida;
    QString Mensagem; // da operação do serviço, quando falhou
    std::unordered_map<TItemCatalogo, TItemPrecificado, THashItemCatalogo> Itens;
    int DoCache = 0;
    int DoServico = 0;
};

// Chamado depois de cada item; devolver false cancela.
using TProgressoPrecificacao = std::function<bool(int feitos, int total)>;

// Porta: a página do item do tipo e código no contexto. "ler" recebe o texto da página (a
// guardada e, se ela não serve, a do serviço) e diz se era uma página; "doCache" diz de onde
// veio e "lida" se "ler" a aceitou. false só quando a operação falha, com a mensagem dela.
using TConsultaPaginaItem = std::function<bool(
    const QString& tipo, const QString& codigo, const QString& estado, const QString& referencia,
    const std::function<bool(const std::string& texto)>& ler, bool& doCache, bool& lida,
    QString& mensagem)>;

TResultadoPrecificacao PrecificarItens(const std::vector<TItemCatalogo>& itens,
                                       const QString& estado, const QString& referencia,
                                       const TConsultaPaginaItem& consultar,
                                       const TProgressoPrecificacao& progresso = {});

// As linhas com os preços, a descrição e a unidade do resultado; um item que o contexto não
// tem fica sem preço em todos os regimes (nunca com zero). As etapas não mudam.
std::vector<TLinhaOrcamento> LinhasPrecificadas(const std::vector<TLinhaOrcamento>& linhas,
                                                const TResultadoPrecificacao& resultado);

} // namespace velquin
