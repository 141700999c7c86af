/*
 * Paints a label whose text may be too long for its area. Painting first works out whether lines
 * must be cut; if not, QLabel does the drawing, otherwise the shortened lines are drawn here one
 * by one.
 */
#include "ui/comum/rotulo_elidido.h"

#include "ui/comum/linhas_inteiras.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace velquin {

TRotuloElidido::TRotuloElidido(const QString& texto, QWidget* pai) : QLabel(texto, pai) {
    // Plain text keeps the measured characters the same as the drawn ones; markup would be
    // measured as text.
    setTextFormat(Qt::PlainText);
}

void TRotuloElidido::paintEvent(QPaintEvent* evento) {
    const QRect area = contentsRect();
    const QFontMetrics medida(font());
    TLinhasInteiras linhas;
    if (wordWrap()) {
        linhas = LinhasInteiras(text(), font(), area.width(), area.height());
    } else if (medida.horizontalAdvance(text()) > area.width()) {
        linhas.Linhas << medida.elidedText(text(), Qt::ElideRight, area.width());
        linhas.Cortado = true;
    }
    if (!linhas.Cortado)
        return QLabel::paintEvent(evento);

    QPainter pintor(this);
    const int passo = medida.lineSpacing();
    const int altura = passo * int(linhas.Linhas.size());
    int y = area.top();
    // Two lines of 16 in an area 50 high start 9 pixels below its top.
    if (alignment() & Qt::AlignVCenter)
        y += (area.height() - altura) / 2;
    else if (alignment() & Qt::AlignBottom)
        y += area.height() - altura;
    const int horizontal = int(alignment() & Qt::AlignHorizontal_Mask);
    for (const QString& linha : linhas.Linhas) {
        style()->drawItemText(&pintor, QRect(area.left(), y, area.width(), passo),
                              horizontal | Qt::AlignTop | Qt::TextSingleLine, palette(),
                              isEnabled(), linha, foregroundRole());
        y += passo;
    }
}

} // namespace velquin
