#pragma once

// Cores e pesos das células das grades de resultado. A grade desenha como de costume; antes de
// cada célula o delegado pergunta a GridPrepareCanvas o fundo, a cor e o peso do texto. As
// colunas de preço e de referência são as que a tabela de colunas da grade diz.

#include "domain/colunas_resultado.h"

#include <QColor>
#include <QStyledItemDelegate>

class QTableView;

namespace velquin {

struct TEstiloCelula {
    bool Proprio = false; // true: cores de seleção da própria grade, nada muda
    QColor Fundo;
    QColor Texto;
    bool Negrito = false;
};

// "linha" conta a linha de títulos como 0 (a primeira linha de dados é 1).
TEstiloCelula GridPrepareCanvas(int linha, int coluna, bool selecionada,
                                const TColunasResultado& colunas);
// O mesmo pelo papel da coluna, para as grades que não vêm de uma tabela de colunas (orçamento,
// curva ABC) e pintam dinheiro e texto com as mesmas cores.
TEstiloCelula EstiloCelula(int linha, EPapelColuna papel, bool selecionada);

class TDelegadoGrade : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Sem tabela de colunas, toda célula é texto comum.
    TDelegadoGrade(const TColunasResultado* colunas, QObject* pai);
    // O que a célula receberia ao ser pintada (cores, peso da fonte).
    void PrepararOpcao(QStyleOptionViewItem* opcao, const QModelIndex& indice) const {
        initStyleOption(opcao, indice);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override;

private:
    const TColunasResultado* FColunas;
};

// Linha de títulos (cabeçalho) e delegado das células numa grade de resultado.
void AplicarEstiloGrade(QTableView* grade, const TColunasResultado& colunas);
// Uma grade sem colunas de preço nem de referência: as linhas alternadas e a linha de títulos.
void AplicarEstiloGrade(QTableView* grade);
// Só a linha de títulos, para as grades que põem delegado próprio.
void AplicarLinhaDeTitulos(QTableView* grade);

} // namespace velquin
