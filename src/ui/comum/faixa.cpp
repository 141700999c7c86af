/*
 * Creates named panels and paints their background through the palette; a height of zero or less
 * leaves the panel free to resize.
 */
#include "ui/comum/faixa.h"

#include <QPalette>
#include <QWidget>

namespace velquin {

QWidget* NovaFaixa(QWidget* pai, const char* nome, int altura, const QColor& fundo) {
    auto* painel = new QWidget(pai);
    painel->setObjectName(QString::fromLatin1(nome));
    if (altura > 0)
        painel->setFixedHeight(altura);
    PintarFaixa(painel, fundo);
    return painel;
}

void PintarFaixa(QWidget* painel, const QColor& fundo) {
    QPalette paleta = painel->palette();
    paleta.setColor(QPalette::Window, fundo);
    painel->setPalette(paleta);
    // Without this, a plain QWidget would not fill itself with the Window colour.
    painel->setAutoFillBackground(true);
}

} // namespace velquin
