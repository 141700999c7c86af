/*
 * Turns the rows of the ABC curve, and the items left out of it, into display text, one cell at a
 * time. Titles and cells meet only through the column index, so both must keep the order of
 * EColunaAbc, or the fixed order 0 to 4 in the left-out list. An index outside the columns gives
 * an empty string.
 */
#include "orcamento/colunas_curva_abc.h"

#include "orcamento/totais_orcamento.h"

namespace velquin {

const QStringList& TitulosColunasAbc() {
    static const QStringList titulos = {
        QStringLiteral("Posição"),       QStringLiteral("Código"),
        QStringLiteral("Descrição"),     QStringLiteral("Unidade"),
        QStringLiteral("Quantidade"),    QStringLiteral("Preço unitário"),
        QStringLiteral("Total"),         QStringLiteral("Participação (%)"),
        QStringLiteral("Acumulado (%)"), QStringLiteral("Classe")};
    return titulos;
}

QString TextoCelulaAbc(const TLinhaAbc& linha, int coluna) {
    const TItemAbc& item = linha.Item;
    switch (coluna) {
    case COL_ABC_POSICAO:
        return QString::number(linha.Posicao);
    case COL_ABC_CODIGO:
        return item.Codigo;
    case COL_ABC_DESCRICAO:
        return item.Descricao;
    case COL_ABC_UNIDADE:
        return item.Unidade;
    case COL_ABC_QUANTIDADE:
        return FormatarDecimal(item.Quantidade, CASAS_QUANTIDADE, 2);
    case COL_ABC_PRECO:
        // Como a grade do orçamento: o preço de uma unidade, em centavos.
        return FormatarPreco(item.PrecoUnitario);
    case COL_ABC_TOTAL:
        return FormatarDinheiro(item.Total);
    case COL_ABC_PARTICIPACAO:
        return TextoPercentual(linha.Participacao);
    case COL_ABC_ACUMULADO:
        return TextoPercentual(linha.Acumulado);
    case COL_ABC_CLASSE:
        return TextoClasse(linha.Classe);
    default:
        return {};
    }
}

// The range test relies on the enum order: quantity (4) to accumulated share (8) lie side by side,
// while unit (3) and class (9) fall outside. A column inserted between them becomes numeric here.
bool ColunaAbcNumerica(int coluna) {
    return coluna == COL_ABC_POSICAO ||
           (coluna >= COL_ABC_QUANTIDADE && coluna <= COL_ABC_ACUMULADO);
}

const QStringList& TitulosForaAbc() {
    static const QStringList titulos = {QStringLiteral("Tipo"), QStringLiteral("Código"),
                                        QStringLiteral("Descrição"), QStringLiteral("Quantidade"),
                                        QStringLiteral("Motivo")};
    return titulos;
}

// The case numbers are the positions in TitulosForaAbc and change together with it. An item
// without a quantity gives an empty cell, which keeps it distinct from a quantity of zero.
QString TextoCelulaForaAbc(const TItemForaAbc& item, int coluna) {
    switch (coluna) {
    case 0:
        // O tipo como palavra, não como o código interno ("COMPOSICAO").
        return item.Tipo == TIPO_COMPOSICAO ? QStringLiteral("COMPOSIÇÃO") : item.Tipo;
    case 1:
        return item.Codigo;
    case 2:
        return item.Descricao;
    case 3:
        return item.Quantidade ? FormatarDecimal(*item.Quantidade, CASAS_QUANTIDADE, 2) : QString();
    case 4:
        return item.Motivo;
    default:
        return {};
    }
}

} // namespace velquin
