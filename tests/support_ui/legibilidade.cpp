#include "support_ui/legibilidade.h"

#include <QLabel>
#include <QRegion>

namespace velquin::teste {

bool TextoInteiroVisivel(const QLabel* rotulo, QString* motivo) {
    const QRect visivel = rotulo->visibleRegion().boundingRect();
    const QSize preciso = rotulo->wordWrap() ? QSize(rotulo->minimumSizeHint().width(),
                                                     rotulo->heightForWidth(rotulo->width()))
                                             : rotulo->sizeHint();
    const bool cabe = preciso.width() <= visivel.width() && preciso.height() <= visivel.height();
    if (!cabe && motivo)
        *motivo = QStringLiteral("%1: precisa de %2 x %3, mostra %4 x %5 (\"%6\")")
                      .arg(rotulo->objectName())
                      .arg(preciso.width())
                      .arg(preciso.height())
                      .arg(visivel.width())
                      .arg(visivel.height())
                      .arg(rotulo->text().left(60));
    return cabe;
}

} // namespace velquin::teste
