/*
 * Places one window beside another using inclusive QRect edges, where right() is left plus width
 * minus one, hence the +1 terms. The side placement picks a position and may cover part of the
 * other window; the non-covering variant checks the free space first and then delegates to it. The
 * docking variant enlarges the other frame and shifts it back into the area.
 */
#include "ui/comum/posicao_janela.h"

#include <algorithm>

namespace velquin {

QRect GeometriaAoLado(const QRect& outra, const QSize& preferido, const QSize& minimo,
                      const QRect& area) {
    int largura = std::min(preferido.width(), area.width());
    const int altura = std::min(preferido.height(), area.height());
    // Free columns past the other window: with edges at 1919 and 1199, 720 remain.
    const int livreDireita = area.right() - outra.right();
    const int livreEsquerda = outra.left() - area.left();
    int x;
    if (livreDireita >= largura) {
        x = outra.right() + 1;
    } else if (livreEsquerda >= largura) {
        x = outra.left() - largura;
    } else {
        const bool direita = livreDireita >= livreEsquerda;
        const int livre = direita ? livreDireita : livreEsquerda;
        // The minimum wins over the free space: with 300 free, 500 preferred and 400 minimum, the
        // width is 400 and covers 100 pixels.
        largura = std::max(std::min(minimo.width(), area.width()), std::min(livre, largura));
        x = direita ? area.right() + 1 - largura : area.left();
    }
    // The height was capped to the area above, so the clamp bounds cannot cross.
    const int y = std::clamp(outra.top(), area.top(), area.bottom() + 1 - altura);
    return QRect(x, y, largura, altura);
}

std::optional<QRect> GeometriaAoLadoSemCobrir(const QRect& outra, const QSize& preferido,
                                              const QSize& minimo, const QRect& area) {
    const int livreDireita = area.right() - outra.right();
    const int livreEsquerda = outra.left() - area.left();
    if (std::max(livreDireita, livreEsquerda) < minimo.width())
        return std::nullopt;
    return GeometriaAoLado(outra, preferido, minimo, area);
}

std::optional<QRect> MolduraComEncaixe(const QRect& outra, int aMais, int alto, const QRect& area) {
    const QRect alargada(outra.topLeft(),
                         QSize(outra.width() + aMais, std::max(outra.height(), alto)));
    if (alargada.width() > area.width() || alargada.height() > area.height())
        return std::nullopt;
    return DentroDaArea(alargada, area);
}

QRect DentroDaArea(const QRect& moldura, const QRect& area) {
    const int x =
        std::max(area.left(), std::min(moldura.left(), area.right() + 1 - moldura.width()));
    const int y =
        std::max(area.top(), std::min(moldura.top(), area.bottom() + 1 - moldura.height()));
    return QRect(QPoint(x, y), moldura.size());
}

} // namespace velquin
