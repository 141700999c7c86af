/*
 * Chooses colours and font for each cell of the budget table from its column and the flags its
 * model exposes. Later rules override earlier ones: base style, then stage, then missing price.
 */
#include "ui/orcamento/estilo_orcamento.h"

#include "ui/comum/estilo_grade.h"
#include "ui/orcamento/modelo_orcamento.h"

#include <QTableView>

namespace velquin {

namespace {

const QColor FUNDO_ETAPA(0xFC, 0xF6, 0xF0);
const QColor TEXTO_ETAPA(0x70, 0x4F, 0x30);
const QColor TEXTO_SEM_PRECO(119, 119, 119);

} // namespace

void TDelegadoOrcamento::initStyleOption(QStyleOptionViewItem* opcao,
                                         const QModelIndex& indice) const {
    QStyledItemDelegate::initStyleOption(opcao, indice);
    // Selected cells keep the standard look, without the stage or missing-price marks.
    if (opcao->state.testFlag(QStyle::State_Selected))
        return;
    const bool dinheiro = indice.column() == COL_ORC_PRECO || indice.column() == COL_ORC_TOTAL ||
                          indice.column() == COL_ORC_PRECO_BDI ||
                          indice.column() == COL_ORC_TOTAL_BDI;
    const TEstiloCelula estilo =
        EstiloCelula(indice.row() + 1, dinheiro ? EPapelColuna::Preco : EPapelColuna::Comum, false);
    QColor fundo = estilo.Fundo;
    QColor texto = estilo.Texto;
    bool negrito = estilo.Negrito;
    if (indice.data(PAPEL_ETAPA).toBool()) {
        fundo = FUNDO_ETAPA;
        // Money columns keep their price colour even on a stage row.
        if (!dinheiro)
            texto = TEXTO_ETAPA;
        negrito = true;
    }
    // Comes last so that it also wins on a stage row: the stage background stays, but the text
    // turns grey, italic and not bold.
    if (indice.data(PAPEL_SEM_PRECO).toBool()) {
        texto = TEXTO_SEM_PRECO;
        negrito = false;
        opcao->font.setItalic(true);
    }
    opcao->backgroundBrush = fundo;
    opcao->palette.setColor(QPalette::Text, texto);
    opcao->font.setBold(negrito);
}

void AplicarEstiloOrcamento(QTableView* grade) {
    AplicarLinhaDeTitulos(grade);
    grade->setItemDelegate(new TDelegadoOrcamento(grade));
}

} // namespace velquin
