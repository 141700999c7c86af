#pragma once

// As larguras das colunas da grade do orçamento, medidas na fonte em uso: cada coluna cabe o
// seu título e o maior valor que costuma mostrar ("R$ 9.999.999,99", "99.999,9999"); a
// descrição fica com o resto, cortada com "…" (inteira na dica), nunca abaixo de um mínimo.
// Os preços com BDI, a fonte, a marca de fornecimento, "Tipo" e a observação saem quando falta
// largura (a que está em edição fica): item, código, descrição, unidade, quantidade, preço e
// total ficam sempre à vista, sem barra de rolagem, em qualquer largura da janela.

#include "ui/orcamento/modelo_orcamento.h"

#include <array>

class QTableView;

namespace velquin {

struct TLargurasOrcamento {
    std::array<int, COLUNAS_ORCAMENTO> Colunas{}; // a da descrição é o seu mínimo
};

// As larguras para a grade (a fonte dela e a do cabeçalho, que é negrito).
TLargurasOrcamento MedirColunasOrcamento(const QTableView* grade);
// A largura mínima da grade para mostrar as colunas que sempre ficam, com a descrição no
// mínimo, a moldura e a barra de rolagem vertical.
int LarguraMinimaGradeOrcamento(const QTableView* grade, const TLargurasOrcamento& larguras);
// Reparte a largura atual da grade: as colunas fixas na sua largura, as que podem sair só
// quando cabem com a descrição no mínimo, e a descrição com o resto. "emEdicao", uma coluna que
// pode sair, fica à vista como as fixas enquanto o seu editor está aberto.
void AjustarColunasOrcamento(QTableView* grade, const TLargurasOrcamento& larguras,
                             int emEdicao = -1);

} // namespace velquin
