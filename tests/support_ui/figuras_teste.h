#pragma once

// Figuras geradas na hora para os testes de janelas (logos, figuras de insumo).

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>

namespace velquin::teste {

// Os bytes de um PNG de uma cor só, no tamanho dado.
inline QByteArray PngDeCor(const QSize& tamanho, const QColor& cor) {
    QImage imagem(tamanho, QImage::Format_ARGB32);
    imagem.fill(cor);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "PNG");
    return bytes;
}

} // namespace velquin::teste
