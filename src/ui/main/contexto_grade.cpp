/*
 * Opens item details and grid menus through two replaceable function objects, held in
 * function-local statics and so shared by the whole process. Each opener calls its hook when one
 * is set and otherwise falls back to the real dialog or QMenu::exec. Row selection for the menu
 * works directly on the grid's selection model and has no hook.
 */
#include "ui/main/contexto_grade.h"

#include "domain/codigos.h"
#include "ui/detail/abrir_detalhe.h"

#include <QItemSelectionModel>
#include <QMenu>
#include <QPoint>
#include <QTableView>

namespace velquin {

namespace {
AbridorDetalhe& Detalhe() {
    static AbridorDetalhe abridor;
    return abridor;
}
AbridorMenu& Menu() {
    static AbridorMenu abridor;
    return abridor;
}
} // namespace

void AbrirDetalheItem(const TPedidoDetalhe& pedido) {
    if (Detalhe()) {
        Detalhe()(pedido);
        return;
    }
    // The comparison ignores case, and whatever is not a composition, an empty type included,
    // opens the supply detail.
    if (pedido.Tipo.compare(TIPO_COMPOSICAO, Qt::CaseInsensitive) == 0)
        AbrirDetalheComposicao(pedido.Dono, pedido.Codigo, pedido.Estado, pedido.Regime,
                               pedido.Referencia);
    else
        AbrirDetalheInsumo(pedido.Dono, pedido.Codigo, pedido.Estado, pedido.Regime,
                           pedido.Referencia);
}

void AbrirMenuGrade(QMenu* menu, const QPoint& posicaoTela) {
    if (Menu()) {
        Menu()(menu, posicaoTela);
        return;
    }
    menu->exec(posicaoTela);
}

void SelecionarLinhaDoMenu(QTableView* grade, const QModelIndex& indice) {
    QItemSelectionModel* selecao = grade->selectionModel();
    // NoUpdate moves only the current index; ClearAndSelect here would drop the other selected
    // rows.
    if (selecao->isRowSelected(indice.row(), indice.parent()))
        selecao->setCurrentIndex(indice, QItemSelectionModel::NoUpdate);
    else
        selecao->setCurrentIndex(indice,
                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void DefinirAbridorDetalhe(AbridorDetalhe abridor) {
    Detalhe() = std::move(abridor);
}
void DefinirAbridorMenu(AbridorMenu abridor) {
    Menu() = std::move(abridor);
}

} // namespace velquin
