#pragma once

// As composições analíticas do orçamento, para o anexo "Composições analíticas" do documento:
// cada composição distinta com os seus itens (código, descrição, unidade, coeficiente e preço
// no regime do orçamento), do cache de consultas primeiro e do serviço quando falta (guardada
// então no cache, tipo "COMPOSICAO_ANALITICA", chave código|estado|referência: a resposta traz
// todos os regimes). A falha de uma composição não para as outras: fica com a mensagem.

#include "domain/dinheiro.h"
#include "domain/json.h"
#include "orcamento/orcamento.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace velquin {

inline const QString TIPO_CACHE_ANALITICA = QStringLiteral("COMPOSICAO_ANALITICA");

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

TResultadoAnaliticas BuscarAnaliticas(const TOrcamento& orcamento,
                                      const TProgressoAnaliticas& progresso = {});

// A resposta do serviço lida no regime ("itens" ausente: sem itens analíticos).
TComposicaoAnalitica LerComposicaoAnalitica(const Json& resposta, const QString& regime);

} // namespace velquin
