/*
 * Keeps a copy of the price points and a drawing style, repaints when the points change, and
 * leaves the drawing itself to PintarHistorico.
 */
#include "ui/detail/grafico_historico.h"

#include <QPainter>

namespace velquin {

TGraficoHistorico::TGraficoHistorico(const TEstiloGraficoHistorico& estilo, QWidget* pai)
    : TGraficoPintado(pai), FEstilo(estilo) {}

void TGraficoHistorico::DefinirPontos(const QList<THistoricoPreco>& pontos) {
    FPontos = pontos;
    update();
}

void TGraficoHistorico::Pintar(QPainter& pintor, const QSize& tamanho, const QRect&) const {
    PintarHistorico(pintor, tamanho, FPontos, FEstilo);
}

} // namespace velquin
