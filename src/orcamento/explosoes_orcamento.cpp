/*
 * Collects the exploded compositions a budget needs by walking a queue of codes, starting from the
 * budget's own and adding the unopened subcompositions found in each answer. A code joins the
 * queue only when it is new to the set of seen codes, so repeats are skipped and cycles end. Each
 * code taken from the queue gets an entry in Explosoes, with its components or the failure
 * message, and the progress callback can then stop the walk.
 */
#include "orcamento/explosoes_orcamento.h"

#include "domain/codigos.h"
#include "orcamento/composicoes_proprias.h"
#include "orcamento/itens_orcamento.h"

#include <deque>
#include <set>
#include <utility>

namespace velquin {

QString RegimeDaExplosao(const QString& regime, QString& motivo) {
    motivo.clear();
    if (regime == REGIME_DESONERADO || regime == REGIME_NAO_DESONERADO)
        return regime;
    const TRegime* r = RegimePorCodigo(regime);
    motivo = QStringLiteral("a composição explodida só tem preços Desonerado e Não desonerado, "
                            "e o orçamento está em %1")
                 .arg(r ? r->Texto : regime);
    return {};
}

TResultadoExplosoes BuscarExplosoes(const TOrcamento& orcamento, const TConsultaExplosao& consultar,
                                    const TProgressoExplosoes& progresso) {
    TResultadoExplosoes resultado;
    const TContextoOrcamento& contexto = orcamento.Contexto;
    // Largura primeiro: cada código aparece pela primeira vez no seu nível mais raso.
    std::deque<std::pair<QString, int>> fila;
    std::set<QString> vistos;
    // As composições do SINAPI das linhas e as que estão dentro das composições próprias.
    for (const TItemCatalogo& item : ItensParaPrecificar(orcamento))
        if (item.Tipo == TIPO_COMPOSICAO && vistos.insert(item.Codigo).second)
            fila.emplace_back(item.Codigo, 1);

    QString motivo;
    const QString regime = RegimeDaExplosao(contexto.Regime, motivo);
    // Nothing is consulted in these two cases, yet each queued code still gets an entry with the
    // reason. Falhas stays at zero, since it counts failed consultations only.
    if (regime.isEmpty() || !TipoExisteNoEstado(TIPO_COMPOSICAO, contexto.Estado)) {
        for (const auto& [codigo, nivel] : fila)
            resultado.Explosoes[codigo].Mensagem =
                regime.isEmpty() ? motivo : MENSAGEM_COMPOSICOES_MEDIA_NACIONAL;
        return resultado;
    }

    int feitas = 0;
    while (!fila.empty()) {
        const auto [codigo, nivel] = fila.front();
        fila.pop_front();
        Json resposta;
        QString mensagem;
        bool doCache = false;
        TExplosao explosao;
        if (consultar(codigo, contexto.Estado, regime, contexto.Referencia, resposta, doCache,
                      mensagem)) {
            explosao = LerExplosao(resposta);
            ++(doCache ? resultado.DoCache : resultado.DoServico);
            // A composition at level 8 is still read and stored, but its subcompositions are not
            // queued, so they have no entry unless they were already reached elsewhere.
            if (nivel < PROFUNDIDADE_MAXIMA_EXPLOSAO)
                for (const TComponenteExplosao& c : explosao.Componentes)
                    if (c.Problema.isEmpty() && c.Tipo == TIPO_COMPOSICAO &&
                        vistos.insert(c.Codigo).second)
                        fila.emplace_back(c.Codigo, nivel + 1);
        } else {
            explosao.Mensagem = mensagem;
            ++resultado.Falhas;
        }
        resultado.Explosoes[codigo] = std::move(explosao);
        ++feitas;
        // The total is what is done plus what still waits: with two codes queued, a first one that
        // brings one new subcomposition reports 1 of 3.
        if (progresso && !progresso(feitas, feitas + int(fila.size()))) {
            resultado.Cancelada = true;
            return resultado;
        }
    }
    return resultado;
}

} // namespace velquin
