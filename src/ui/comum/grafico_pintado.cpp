/*
 * Sends on-screen painting and off-screen rendering through the same Pintar, so both show the same
 * drawing.
 */
#include "ui/comum/grafico_pintado.h"

#include <QBuffer>
#include <QPaintEvent>
#include <QPainter>

namespace velquin {

TGraficoPintado::TGraficoPintado(QWidget* pai) : QWidget(pai) {
    // Todo gráfico pinta o próprio fundo: o Qt não precisa limpar antes.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage TGraficoPintado::Renderizar(const QSize& tamanho) const {
    // The image starts with undefined pixels, so Pintar has to cover the whole area.
    QImage imagem(tamanho, QImage::Format_RGB32);
    QPainter p(&imagem);
    Pintar(p, tamanho, QRect());
    return imagem;
}

QByteArray TGraficoPintado::RenderizarPng(const QSize& tamanho) const {
    QByteArray png;
    QBuffer destino(&png);
    // The buffer must be open for writing before save can use it.
    destino.open(QIODevice::WriteOnly);
    Renderizar(tamanho).save(&destino, "PNG");
    return png;
}

void TGraficoPintado::paintEvent(QPaintEvent* evento) {
    QPainter p(this);
    Pintar(p, size(), evento->rect());
}

} // namespace velquin
