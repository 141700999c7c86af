#include "ui/detail/grafico_historico.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>

namespace velquin {

TGraficoHistorico::TGraficoHistorico(const TEstiloGraficoHistorico& estilo, QWidget* pai)
    : QWidget(pai), FEstilo(estilo) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TGraficoHistorico::DefinirPontos(const QList<THistoricoPreco>& pontos) {
    FPontos = pontos;
    update();
}

QImage TGraficoHistorico::Renderizar(const QSize& tamanho) const {
    QImage imagem(tamanho, QImage::Format_RGB32);
    QPainter p(&imagem);
    PintarHistorico(p, tamanho, FPontos, FEstilo);
    return imagem;
}

void TGraficoHistorico::paintEvent(QPaintEvent*) {
    QPainter p(this);
    PintarHistorico(p, size(), FPontos, FEstilo);
}

} // namespace velquin
