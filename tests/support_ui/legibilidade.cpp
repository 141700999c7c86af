/*
 * Measures a shown window for two reading problems: a label whose text needs more room than its
 * visible part offers, and controls whose visible parts cross. Both checks work on what is left
 * after clipping by the parents, not on the widgets' nominal sizes, so a control half hidden by a
 * parent counts only for the half that shows.
 */
#include "support_ui/legibilidade.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegion>
#include <QTabBar>
#include <vector>

namespace velquin::teste {

bool TextoInteiroVisivel(const QLabel* rotulo, QString* motivo) {
    const QRect visivel = rotulo->visibleRegion().boundingRect();
    // Com quebra, as linhas vão até a largura do próprio rótulo: se um pai corta o rótulo pela
    // direita, o fim das linhas fica escondido, por mais que a altura baste.
    const QRect conteudo = rotulo->contentsRect();
    // With wrapping, the width needed is the left margin plus the widest wrapped line, and the
    // huge height (1 << 20) keeps the measure from being bounded vertically. With a margin of 4
    // and a widest line of 180, the label needs 184; if a parent shows only 150, it fails even
    // when the height is enough.
    const QSize preciso =
        rotulo->wordWrap()
            ? QSize(conteudo.left() + rotulo->fontMetrics()
                                          .boundingRect(QRect(0, 0, conteudo.width(), 1 << 20),
                                                        Qt::TextWordWrap | Qt::AlignLeft,
                                                        rotulo->text())
                                          .width(),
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

namespace {

bool EhControle(const QWidget* w) {
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QTabBar*>(w);
}

// A parte do controle à vista, em coordenadas da janela: o retângulo dele cortado pelos pais.
QRect ParteVisivel(const QWidget* w, const QWidget* janela) {
    // Window coordinates let controls with different parents be compared. A control 200 wide at
    // the left edge of a parent 120 wide keeps only 120.
    QRect parte(w->mapTo(janela, QPoint(0, 0)), w->size());
    for (const QWidget* pai = w->parentWidget(); pai && pai != janela; pai = pai->parentWidget())
        parte &= QRect(pai->mapTo(janela, QPoint(0, 0)), pai->size());
    return parte & janela->rect();
}

} // namespace

QStringList ControlesSobrepostos(const QWidget* janela) {
    std::vector<std::pair<const QWidget*, QRect>> controles;
    for (const QWidget* w : janela->findChildren<QWidget*>()) {
        if (!w->isVisible() || !EhControle(w))
            continue;
        // The walk stops before the window, so the window being a control itself would not turn
        // its children into internal parts.
        bool interno = false;
        for (const QWidget* pai = w->parentWidget(); pai && pai != janela;
             pai = pai->parentWidget())
            interno = interno || EhControle(pai);
        const QRect parte = ParteVisivel(w, janela);
        if (!interno && !parte.isEmpty())
            controles.emplace_back(w, parte);
    }
    QStringList sobrepostos;
    // Each pair is tested once. Neighbours that only touch do not cross: one 100 wide at x = 0
    // ends at pixel 99, and the next may start at 100.
    for (std::size_t i = 0; i < controles.size(); ++i)
        for (std::size_t j = i + 1; j < controles.size(); ++j)
            if (controles[i].second.intersects(controles[j].second))
                sobrepostos << QStringLiteral("%1 x %2").arg(controles[i].first->objectName(),
                                                             controles[j].first->objectName());
    return sobrepostos;
}

} // namespace velquin::teste
