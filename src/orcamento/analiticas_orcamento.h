#pragma once

// As composições analíticas do orçamento, para o anexo "Composições analíticas" do documento:
// cada composição distinta com os seus itens (código, descrição, unidade, coeficiente e preço
// no regime do orçamento), pela porta TConsultaAnalitica, que a camada de cima liga ao cache
// primeiro (cache/composicoes_com_cache.h). A falha de uma composição não para as outras: fica
// com a mensagem.

#include "domain/dinheiro.h"
#include "domain/json.h"
#include "orcamento/orcamento.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace velquin {

struct TItemAnalitico {
    QString Tipo; // TIPO_INSUMO ou TIPO_COMPOSICAO
    QString Codigo;
    QString Descricao;
    QString Unidade;
    int64_t Coeficiente = 0;        // CASAS_COEFICIENTE casas
    std::optional<TPreco> Preco;    // como veio; vazio: sem preço no regime
    std::optional<TCentavos> Total; // coeficiente × preço, arredondado a centavos
};

struct TComposicaoAnalitica {
    QString Codigo;
    QString Descricao;
    QString Unidade;
    bool Obtida = false;
    QString Mensagem; // por que não foi obtida
    std::vector<TItemAnalitico> Itens;
};

struct TResultadoAnaliticas {
    bool Cancelada = false;
    std::vector<TComposicaoAnalitica> Composicoes; // na ordem do orçamento
    int DoCache = 0;
    int DoServico = 0;
    int Falhas = 0;
};

// Chamado depois de cada composição; devolver false cancela (o resultado vem marcado).
using TProgressoAnaliticas = std::function<bool(int feitas, int total)>;

// Porta: a composição com os itens analíticos no contexto (regime "TODOS"); "doCache" diz de
// onde veio. false com a mensagem da operação, quando falhou.
using TConsultaAnalitica =
    std::function<bool(const QString& codigo, const QString& estado, const QString& referencia,
                       Json& resposta, bool& doCache, QString& mensagem)>;

TResultadoAnaliticas BuscarAnaliticas(const TOrcamento& orcamento,
                                      const TConsultaAnalitica& consultar,
                                      const TProgressoAnaliticas& progresso = {});

// A resposta do serviço lida no regime ("itens" ausente: sem itens analíticos).
TComposicaoAnalitica LerComposicaoAnalitica(const Json& resposta, const QString& regime);

} // namespace velquin
