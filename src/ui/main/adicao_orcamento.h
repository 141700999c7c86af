#pragma once

// "Adicionar ao orçamento" (no menu da linha e pela tecla Insert) nas grades de resultado e de
// favoritos: as linhas selecionadas viram itens (tipo e objeto da linha, lidos pela tabela de
// colunas da grade) que a janela principal entrega à janela do orçamento, onde são
// precificados no contexto dela.

#include "orcamento/itens_orcamento.h"

#include <QKeySequence>
#include <QString>
#include <functional>
#include <vector>

class QTableView;

namespace velquin {

class TColunasResultado;

inline const QString TEXTO_ADICIONAR_ORCAMENTO = QStringLiteral("Adicionar ao orçamento");
inline const QKeySequence TECLA_ADICIONAR_ORCAMENTO = QKeySequence(Qt::Key_Insert);

// Legenda da entrada do menu para as linhas que ela vai adicionar: "Adicionar ao orçamento" para
// uma, "Adicionar 3 itens ao orçamento" para três. O botão direito sobre uma linha de uma
// seleção de várias mantém a seleção: a legenda diz quantas vão.
QString TextoAdicionarOrcamento(size_t quantidade);

// Quem recebe os itens (a janela principal, que abre o orçamento se preciso).
using AdicaoOrcamento = std::function<void(const std::vector<TItemGrade>& itens)>;

// As linhas selecionadas (ou a corrente) da grade, como itens do tipo dado; linhas sem código
// ficam de fora (a linha vazia de uma aba de favoritos ainda não consultada).
std::vector<TItemGrade> ItensParaOrcamento(const QTableView& grade,
                                           const TColunasResultado& colunas, const QString& tipo);

} // namespace velquin
