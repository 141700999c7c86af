/*
 * Keeps a copy of the ABC rows for a table view and paints them through a delegate. Rows come in
 * through DefinirLinhas or AtualizarClasses and go out through data() by role. The delegate reads
 * the class back through PAPEL_CLASSE_ABC to choose the Pareto band colour, so that role ties the
 * two classes together.
 */
#include "ui/orcamento/modelo_curva_abc.h"

#include "orcamento/colunas_curva_abc.h"
#include "ui/comum/estilo_grade.h"
#include "ui/orcamento/grafico_pareto.h"

#include <QTableView>

namespace velquin {

void TModeloCurvaAbc::DefinirLinhas(const std::vector<TLinhaAbc>& linhas) {
    beginResetModel();
    FLinhas = linhas;
    endResetModel();
}

void TModeloCurvaAbc::AtualizarClasses(const std::vector<TLinhaAbc>& linhas) {
    // dataChanged cannot add or remove rows, so going from 40 rows to 38 needs a full reset. With
    // equal counts the view keeps its selection and scroll position, but the caller must keep the
    // row order and the other values, as just the class column is announced.
    if (linhas.size() != FLinhas.size()) {
        DefinirLinhas(linhas);
        return;
    }
    FLinhas = linhas;
    // An empty list would make the last row 0 - 1 = -1, an invalid index.
    if (!FLinhas.empty())
        emit dataChanged(index(0, COL_ABC_CLASSE), index(int(FLinhas.size()) - 1, COL_ABC_CLASSE));
}

int TModeloCurvaAbc::rowCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : int(FLinhas.size());
}

int TModeloCurvaAbc::columnCount(const QModelIndex& pai) const {
    return pai.isValid() ? 0 : COLUNAS_ABC;
}

QVariant TModeloCurvaAbc::data(const QModelIndex& indice, int papel) const {
    if (!indice.isValid() || indice.row() >= int(FLinhas.size()))
        return {};
    const TLinhaAbc& linha = FLinhas[size_t(indice.row())];
    switch (papel) {
    case Qt::DisplayRole:
        return TextoCelulaAbc(linha, indice.column());
    case Qt::TextAlignmentRole:
        if (indice.column() == COL_ABC_CLASSE)
            return int(Qt::AlignCenter);
        return int((ColunaAbcNumerica(indice.column()) ? Qt::AlignRight : Qt::AlignLeft) |
                   Qt::AlignVCenter);
    case PAPEL_CLASSE_ABC:
        return int(linha.Classe);
    default:
        return {};
    }
}

QVariant TModeloCurvaAbc::headerData(int secao, Qt::Orientation orientacao, int papel) const {
    if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 &&
        secao < COLUNAS_ABC)
        return TitulosColunasAbc().at(secao);
    return QAbstractTableModel::headerData(secao, orientacao, papel);
}

void TDelegadoCurvaAbc::initStyleOption(QStyleOptionViewItem* opcao,
                                        const QModelIndex& indice) const {
    QStyledItemDelegate::initStyleOption(opcao, indice);
    // A selected cell keeps the standard highlight, so even the class cell gives up its band
    // colour while selected.
    if (opcao->state.testFlag(QStyle::State_Selected))
        return;
    const EPapelColuna coluna =
        indice.column() == COL_ABC_TOTAL ? EPapelColuna::Preco : EPapelColuna::Comum;
    const TEstiloCelula estilo = EstiloCelula(indice.row() + 1, coluna, false);
    QColor fundo = estilo.Fundo;
    bool negrito = estilo.Negrito;
    if (indice.column() == COL_ABC_CLASSE) {
        // The clamp keeps the index within the three bands: a class of 5 would take colour 2.
        fundo =
            CoresFaixasPareto()[size_t(std::clamp(indice.data(PAPEL_CLASSE_ABC).toInt(), 0, 2))];
        negrito = true;
    }
    opcao->backgroundBrush = fundo;
    opcao->palette.setColor(QPalette::Text, estilo.Texto);
    opcao->font.setBold(negrito);
}

void AplicarEstiloCurvaAbc(QTableView* grade) {
    AplicarLinhaDeTitulos(grade);
    // setItemDelegate does not take ownership; the grid as parent is what deletes the delegate.
    grade->setItemDelegate(new TDelegadoCurvaAbc(grade));
}

} // namespace velquin
