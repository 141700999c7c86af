#include "ui/comum/aparencia_detalhe.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPoint>
#include <QRect>

namespace velquin {

QFont FonteDetalhe(int pontos, bool negrito) {
    QFont fonte(QStringLiteral("Segoe UI"), pontos);
    fonte.setBold(negrito);
    return fonte;
}

// O cinza de texto desabilitado do sistema clássico: legível sobre branco em qualquer tema.
QColor CinzaTextoSistema() {
    return QColor(0x6D, 0x6D, 0x6D);
}

QColor CorTextoGrafico() {
    return QColor(0x33, 0x33, 0x33);
}

void EscreverLinha(QPainter& pintor, const QPoint& posicao, const QString& texto) {
    // A caixa do tamanho do texto (+2 para o último pixel do traço) evita que o alinhamento
    // dependa de uma largura arbitrária.
    const QFontMetrics m = pintor.fontMetrics();
    pintor.drawText(QRect(posicao, QSize(m.horizontalAdvance(texto) + 2, m.height())),
                    Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, texto);
}

} // namespace velquin
