/*
 * Decides the background, text colour and weight of grid cells and feeds them to Qt through a
 * delegate. For each cell, initStyleOption turns the model row into a row number that counts the
 * titles as 0, finds the column's role and asks EstiloCelula for the style. The header takes its
 * colours from the same function, as row 0, but receives them as a style sheet.
 */
#include "ui/comum/estilo_grade.h"

#include "domain/colunas_resultado.h"
#include "ui/comum/estilo_titulos.h"

#include <QHeaderView>
#include <QTableView>

namespace velquin {

namespace {
const QColor FUNDO_TITULO(243, 238, 233);
const QColor TEXTO_TITULO(85, 68, 51);
const QColor FUNDO_PAR(251, 249, 247);
const QColor TEXTO_COMUM(51, 51, 51);
const QColor TEXTO_PRECO(69, 95, 48);
const QColor TEXTO_REFERENCIA(119, 119, 119);
} // namespace

// The order of the tests matters: the title row wins over selection, and selection wins over the
// column's role.
TEstiloCelula EstiloCelula(int linha, EPapelColuna papel, bool selecionada) {
    TEstiloCelula estilo;
    if (linha == 0) {
        estilo.Fundo = FUNDO_TITULO;
        estilo.Texto = TEXTO_TITULO;
        estilo.Negrito = true;
        return estilo;
    }
    if (selecionada) {
        estilo.Proprio = true;
        return estilo;
    }
    // Model row 0 arrives as 1 and is white; model row 1 arrives as 2 and gets FUNDO_PAR.
    estilo.Fundo = (linha % 2 == 1) ? QColor(Qt::white) : FUNDO_PAR;
    estilo.Texto = TEXTO_COMUM;
    if (papel == EPapelColuna::Preco) {
        estilo.Texto = TEXTO_PRECO;
        estilo.Negrito = true;
    } else if (papel == EPapelColuna::Referencia) {
        estilo.Texto = TEXTO_REFERENCIA;
    }
    return estilo;
}

TEstiloCelula GridPrepareCanvas(int linha, int coluna, bool selecionada,
                                const TColunasResultado& colunas) {
    // A column index outside the table falls back to common text instead of being looked up.
    const EPapelColuna papel = coluna >= 0 && coluna < colunas.ColunasDaGrade()
                                   ? colunas.DaGrade(coluna).Papel
                                   : EPapelColuna::Comum;
    return EstiloCelula(linha, papel, selecionada);
}

TDelegadoGrade::TDelegadoGrade(const TColunasResultado* colunas, QObject* pai)
    : QStyledItemDelegate(pai), FColunas(colunas) {}

void TDelegadoGrade::initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const {
    // The base class fills the option from the model first; run later, it could overwrite the
    // colours set below.
    QStyledItemDelegate::initStyleOption(opcao, indice);
    const bool selecionada = opcao->state.testFlag(QStyle::State_Selected);
    const TEstiloCelula estilo =
        FColunas ? GridPrepareCanvas(indice.row() + 1, indice.column(), selecionada, *FColunas)
                 : EstiloCelula(indice.row() + 1, EPapelColuna::Comum, selecionada);
    if (estilo.Proprio)
        return;
    opcao->backgroundBrush = estilo.Fundo;
    opcao->palette.setColor(QPalette::Text, estilo.Texto);
    opcao->font.setBold(estilo.Negrito);
}

void AplicarLinhaDeTitulos(QTableView* grade) {
    const TEstiloCelula titulo = EstiloCelula(0, EPapelColuna::Comum, false);
    // O cabeçalho da QTableView faz o papel da linha de títulos.
    grade->horizontalHeader()->setStyleSheet(FolhaLinhaDeTitulos(titulo.Fundo, titulo.Texto));
}

void AplicarEstiloGrade(QTableView* grade, const TColunasResultado& colunas) {
    // The delegate keeps only the address of the column table, so the table must outlive the
    // grid's use of it.
    grade->setItemDelegate(new TDelegadoGrade(&colunas, grade));
    AplicarLinhaDeTitulos(grade);
}

void AplicarEstiloGrade(QTableView* grade) {
    grade->setItemDelegate(new TDelegadoGrade(nullptr, grade));
    AplicarLinhaDeTitulos(grade);
}

} // namespace velquin
