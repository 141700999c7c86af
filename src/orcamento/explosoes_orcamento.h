#pragma once

// As composições explodidas de que a curva ABC de insumos precisa: as das composições do
// orçamento e, quando uma delas traz uma subcomposição que o serviço não abriu, a dessa
// subcomposição, até PROFUNDIDADE_MAXIMA_EXPLOSAO níveis. Cada código é consultado uma vez, no
// regime do orçamento, pela porta TConsultaExplosao (a camada de cima a liga ao cache primeiro,
// cache/composicoes_com_cache.h). A falha de uma composição não para as outras: fica
// registrada com a mensagem da operação e a composição sai da análise.

#include "domain/json.h"
#include "domain/leitura_explosao.h"
#include "orcamento/orcamento.h"

#include <functional>

namespace velquin {

// Níveis de composições explodidas abertas uma dentro da outra (a do orçamento é o nível 1).
inline constexpr int PROFUNDIDADE_MAXIMA_EXPLOSAO = 8;

struct TResultadoExplosoes {
    bool Cancelada = false;
    TExplosoes Explosoes;
    int DoCache = 0;
    int DoServico = 0;
    int Falhas = 0;
};

// Chamado depois de cada composição; o total cresce quando aparecem subcomposições. Devolver
// false cancela (o que já veio fica no resultado, marcado como cancelado).
using TProgressoExplosoes = std::function<bool(int feitas, int total)>;

// Porta: a composição explodida de um código no contexto, já aceita (domain/explosao_composicao.h);
// "doCache" diz de onde veio. false com a mensagem, quando não foi obtida.
using TConsultaExplosao = std::function<bool(const QString& codigo, const QString& estado,
                                             const QString& regime, const QString& referencia,
                                             Json& resposta, bool& doCache, QString& mensagem)>;

TResultadoExplosoes BuscarExplosoes(const TOrcamento& orcamento, const TConsultaExplosao& consultar,
                                    const TProgressoExplosoes& progresso = {});

// Regime que a composição explodida aceita ("DESONERADO" ou "NAO_DESONERADO"); vazio para
// "SEM_ENCARGOS" ou outro, e então "motivo" diz por que não há composição explodida.
QString RegimeDaExplosao(const QString& regime, QString& motivo);

} // namespace velquin
