#pragma once

// A grade de uma aba da curva ABC: uma linha por item, nas colunas de colunas_curva_abc.h, e o
// estilo das grades de resultado (títulos, zebra, total no verde do preço) com a célula da
// classe no fundo da sua faixa do gráfico de Pareto.

#include "orcamento/curva_abc.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <vector>

class QTableView;

namespace velquin {

// Papel com a classe (0 = A, 1 = B, 2 = C) de cada célula.
inline constexpr int PAPEL_CLASSE_ABC = Qt::UserRole + 1;

class TModeloCurvaAbc : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void DefinirLinhas(const std::vector<TLinhaAbc>& linhas);
    // Só as classes mudaram (limites novos).
    void AtualizarClasses(const std::vector<TLinhaAbc>& linhas);
    const std::vector<TLinhaAbc>& Linhas() const { return FLinhas; }

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao,
                        int papel = Qt::DisplayRole) const override;

private:
    std::vector<TLinhaAbc> FLinhas;
};

class TDelegadoCurvaAbc : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void PrepararOpcao(QStyleOptionViewItem* opcao, const QModelIndex& indice) const {
        initStyleOption(opcao, indice);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override;
};

// Cabeçalho das grades de resultado e o delegado acima.
void AplicarEstiloCurvaAbc(QTableView* grade);

} // namespace velquin
