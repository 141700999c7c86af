#pragma once

// Gráfico de linhas do histórico de preços, nos dois regimes (grafico_historico.cpp). Os dados
// entram por DefinirPontos; o que se desenha vem de desenho_historico.h.

#include "ui/detail/desenho_historico.h"

#include <QList>
#include <QWidget>

class QImage;

namespace velquin {

class TGraficoHistorico : public QWidget {
    Q_OBJECT
public:
    explicit TGraficoHistorico(const TEstiloGraficoHistorico& estilo, QWidget* pai = nullptr);
    void DefinirPontos(const QList<THistoricoPreco>& pontos);
    const QList<THistoricoPreco>& Pontos() const { return FPontos; }
    const TEstiloGraficoHistorico& Estilo() const { return FEstilo; }
    // Pinta num QImage do tamanho pedido, sem janela.
    QImage Renderizar(const QSize& tamanho) const;

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    TEstiloGraficoHistorico FEstilo;
    QList<THistoricoPreco> FPontos;
};

} // namespace velquin
