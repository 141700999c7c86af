#pragma once

// Onde abrir uma janela que acompanha outra, como o orçamento ao lado da pesquisa: as duas
// devem continuar à vista (posicao_janela.cpp).

#include <QRect>
#include <QSize>
#include <optional>

namespace velquin {

// A geometria (moldura) da nova janela, dentro de "area" (a área livre da tela): ao lado de
// "outra", sem cobri-la, quando cabe no tamanho preferido à direita (ou à esquerda); senão no
// lado com mais espaço livre, encostada na borda da tela e só tão larga quanto esse espaço, nunca
// menos que a largura mínima, cobrindo o mínimo da outra. O alto acompanha o alto da outra.
QRect GeometriaAoLado(const QRect& outra, const QSize& preferido, const QSize& minimo,
                      const QRect& area);

// Como GeometriaAoLado, mas sem nunca cobrir "outra": no tamanho preferido à direita (ou à
// esquerda), senão mais estreita, até o mínimo, no lado com mais espaço. Vazio quando nem o
// mínimo cabe de um lado ou do outro: quem chama encaixa a janela dentro da outra em vez de
// cobrir os controles dela.
std::optional<QRect> GeometriaAoLadoSemCobrir(const QRect& outra, const QSize& preferido,
                                              const QSize& minimo, const QRect& area);

// A moldura de "outra" alargada em "aMais" pixels (o que se encaixa ao lado do conteúdo dela)
// e com pelo menos "alto" de altura, dentro de "area": cresce para a direita e para baixo e, na
// borda da tela, volta para a esquerda e para cima. Vazio quando a área não tem esse tamanho.
std::optional<QRect> MolduraComEncaixe(const QRect& outra, int aMais, int alto, const QRect& area);

// "moldura" deslocada, no mesmo tamanho, para dentro de "area", como quando a janela alarga e
// passaria da borda da tela; maior que a área, fica encostada em cima e à esquerda.
QRect DentroDaArea(const QRect& moldura, const QRect& area);

} // namespace velquin
