#pragma once

// Onde abrir uma janela que acompanha outra, como o orçamento ao lado da pesquisa: as duas
// devem continuar à vista (posicao_janela.cpp).

#include <QRect>
#include <QSize>

namespace velquin {

// A geometria (moldura) da nova janela, dentro de "area" (a área livre da tela): ao lado de
// "outra", sem cobri-la, quando cabe no tamanho preferido à direita (ou à esquerda); senão no
// lado com mais espaço livre, encostada na borda da tela e só tão larga quanto esse espaço, nunca
// menos que a largura mínima, cobrindo o mínimo da outra. O alto acompanha o alto da outra.
QRect GeometriaAoLado(const QRect& outra, const QSize& preferido, const QSize& minimo,
                      const QRect& area);

// "moldura" deslocada, no mesmo tamanho, para dentro de "area", como quando a janela alarga e
// passaria da borda da tela; maior que a área, fica encostada em cima e à esquerda.
QRect DentroDaArea(const QRect& moldura, const QRect& area);

} // namespace velquin
