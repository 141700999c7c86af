#pragma once

// Cores e pesos das células das grades de resultado. A grade desenha como de costume; antes de
// cada célula o delegado pergunta a GridPrepareCanvas o fundo, a cor e o peso do texto.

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
TEstiloCelula GridPrepareCanvas(int linha, int coluna, bool selecionada, int colunaReferencia);

class TDelegadoGrade : public QStyledItemDelegate {
    Q_OBJECT
public:
    TDelegadoGrade(int colunaReferencia, QObject* pai);
    // O que a célula receberia ao ser pintada (cores, peso da fonte).
    void PrepararOpcao(QStyleOptionViewItem* opcao, const QModelIndex& indice) const {
        initStyleOption(opcao, indice);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override;

private:
    int FColunaReferencia;
};

// Linha de títulos (cabeçalho) e delegado das células numa grade de resultado.
void AplicarEstiloGrade(QTableView* grade, int colunaReferencia);

} // namespace velquin
