#pragma once

// Gráfico de linhas do histórico de preços, nos dois regimes (grafico_historico.cpp). Os dados
// entram por DefinirPontos; o que se desenha vem de desenho_historico.h.

#include "ui/comum/grafico_pintado.h"
#include "ui/detail/desenho_historico.h"

#include <QList>

namespace velquin {

class TGraficoHistorico : public TGraficoPintado {
    Q_OBJECT
public:
    explicit TGraficoHistorico(const TEstiloGraficoHistorico& estilo, QWidget* pai = nullptr);
    void DefinirPontos(const QList<THistoricoPreco>& pontos);
    const QList<THistoricoPreco>& Pontos() const { return FPontos; }
    const TEstiloGraficoHistorico& Estilo() const { return FEstilo; }

protected:
    void Pintar(QPainter& pintor, const QSize& tamanho, const QRect& recorte) const override;

private:
    TEstiloGraficoHistorico FEstilo;
    QList<THistoricoPreco> FPontos;
};

} // namespace velquin
