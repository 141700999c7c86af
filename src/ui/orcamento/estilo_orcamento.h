#pragma once

// Cores da grade do orçamento: as das grades de resultado (estilo_grade.h) para os itens, com
// preço e total no verde do preço; as etapas como as composições no detalhe (fundo creme,
// marrom, negrito); "sem preço" em cinza e itálico, para não passar por um valor.

#include <QStyledItemDelegate>

class QTableView;

namespace velquin {

class TDelegadoOrcamento : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override;
};

// Cabeçalho das grades de resultado e o delegado acima.
void AplicarEstiloOrcamento(QTableView* grade);

} // namespace velquin
