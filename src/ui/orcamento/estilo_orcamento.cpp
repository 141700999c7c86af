#include "ui/orcamento/estilo_orcamento.h"

#include "ui/main/estilo_grade.h"
#include "ui/orcamento/modelo_orcamento.h"

#include <QTableView>

namespace velquin {

namespace {

const QColor FUNDO_ETAPA(0xFC, 0xF6, 0xF0);
const QColor TEXTO_ETAPA(0x70, 0x4F, 0x30);
const QColor TEXTO_SEM_PRECO(119, 119, 119);
// A coluna que as grades de resultado pintam como preço.
constexpr int COLUNA_PRECO_GRADE = 4;

} // namespace

void TDelegadoOrcamento::initStyleOption(QStyleOptionViewItem* opcao,
                                         const QModelIndex& indice) const {
    QStyledItemDelegate::initStyleOption(opcao, indice);
    if (opcao->state.testFlag(QStyle::State_Selected))
        return;
    const bool dinheiro = indice.column() == COL_ORC_PRECO || indice.column() == COL_ORC_TOTAL;
    const TEstiloCelula estilo =
        GridPrepareCanvas(indice.row() + 1, dinheiro ? COLUNA_PRECO_GRADE : 0, false, -1);
    QColor fundo = estilo.Fundo;
    QColor texto = estilo.Texto;
    bool negrito = estilo.Negrito;
    if (indice.data(PAPEL_ETAPA).toBool()) {
        fundo = FUNDO_ETAPA;
        if (!dinheiro)
            texto = TEXTO_ETAPA;
        negrito = true;
    }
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
    AplicarEstiloGrade(grade, -1);
    QAbstractItemDelegate* daGrade = grade->itemDelegate();
    grade->setItemDelegate(new TDelegadoOrcamento(grade));
    delete daGrade;
}

} // namespace velquin
