#pragma once

// As colunas da curva ABC, uma vez para a grade, a cópia (Ctrl+C) e as planilhas: o título e o
// texto de cada célula como a janela mostra. Uma coluna nova é uma linha aqui.

#include "orcamento/curva_abc.h"

#include <QString>
#include <QStringList>

namespace velquin {

enum EColunaAbc {
    COL_ABC_POSICAO,
    COL_ABC_CODIGO,
    COL_ABC_DESCRICAO,
    COL_ABC_UNIDADE,
    COL_ABC_QUANTIDADE,
    COL_ABC_PRECO,
    COL_ABC_TOTAL,
    COL_ABC_PARTICIPACAO,
    COL_ABC_ACUMULADO,
    COL_ABC_CLASSE,
    COLUNAS_ABC
};

const QStringList& TitulosColunasAbc();
// Texto da célula como a grade mostra ("R$ 1.234,56", "12,50%", "A").
QString TextoCelulaAbc(const TLinhaAbc& linha, int coluna);
// Colunas de número, alinhadas à direita.
bool ColunaAbcNumerica(int coluna);

// A lista "Fora da análise": tipo, código, descrição, quantidade e motivo.
const QStringList& TitulosForaAbc();
QString TextoCelulaForaAbc(const TItemForaAbc& item, int coluna);

} // namespace velquin
