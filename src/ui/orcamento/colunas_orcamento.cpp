#include "ui/orcamento/colunas_orcamento.h"

#include "domain/codigos.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <algorithm>

namespace velquin {

namespace {

constexpr int FOLGA = 12;             // margens do texto na célula e a linha da grade
constexpr int DESCRICAO_MINIMA = 140; // umas vinte letras antes do "…"

// O maior texto que cada coluna costuma mostrar, além do título.
QStringList Amostras(int coluna) {
    switch (coluna) {
    case COL_ORC_ITEM:
        return {QStringLiteral("99.99")};
    case COL_ORC_TIPO:
        return {QStringLiteral("Composição")};
    case COL_ORC_CODIGO:
        return {QStringLiteral("9999999")};
    case COL_ORC_UNIDADE:
        return {QStringLiteral("M3XKM")};
    case COL_ORC_QUANTIDADE:
        return {QStringLiteral("99.999,9999")};
    case COL_ORC_PRECO:
        return {QStringLiteral("R$ 9.999.999,99"), QStringLiteral("sem preço")};
    case COL_ORC_TOTAL: {
        // O título leva o regime mostrado: cabe o mais longo.
        QStringList amostras = {QStringLiteral("R$ 9.999.999,99")};
        for (const TRegime& regime : Regimes())
            amostras << QStringLiteral("Total (%1)").arg(regime.Texto);
        return amostras;
    }
    default:
        return {};
    }
}

} // namespace

TLargurasOrcamento MedirColunasOrcamento(const QTableView* grade) {
    QFont negrito = grade->font();
    negrito.setBold(true);
    const QFontMetrics m(negrito);
    const QAbstractItemModel* modelo = grade->model();
    TLargurasOrcamento larguras;
    for (int c = 0; c < COLUNAS_ORCAMENTO; ++c) {
        int maior = m.horizontalAdvance(modelo->headerData(c, Qt::Horizontal).toString());
        for (const QString& amostra : Amostras(c))
            maior = std::max(maior, m.horizontalAdvance(amostra));
        larguras.Colunas[size_t(c)] = maior + FOLGA;
    }
    larguras.Colunas[COL_ORC_DESCRICAO] = DESCRICAO_MINIMA;
    return larguras;
}

int LarguraMinimaGradeOrcamento(const QTableView* grade, const TLargurasOrcamento& larguras) {
    int soma = 0;
    for (int c = 0; c < COLUNAS_ORCAMENTO; ++c)
        if (c != COL_ORC_TIPO)
            soma += larguras.Colunas[size_t(c)];
    const int barra = grade->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grade);
    return soma + barra + 2 * grade->frameWidth();
}

void AjustarColunasOrcamento(QTableView* grade, const TLargurasOrcamento& larguras) {
    QHeaderView* cabecalho = grade->horizontalHeader();
    // A largura da área das linhas, contando com a barra vertical mesmo antes de ela aparecer:
    // assim as colunas não mudam quando a grade passa a rolar.
    const int barra = grade->verticalScrollBar()->isVisible()
                          ? 0
                          : grade->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grade);
    const int livre = grade->viewport()->width() - barra;
    int fixas = 0;
    for (int c = 0; c < COLUNAS_ORCAMENTO; ++c)
        if (c != COL_ORC_TIPO && c != COL_ORC_DESCRICAO)
            fixas += larguras.Colunas[size_t(c)];
    const int tipo = larguras.Colunas[COL_ORC_TIPO];
    const bool comTipo = livre >= fixas + tipo + larguras.Colunas[COL_ORC_DESCRICAO];
    cabecalho->setSectionHidden(COL_ORC_TIPO, !comTipo);
    for (int c = 0; c < COLUNAS_ORCAMENTO; ++c)
        if (c != COL_ORC_DESCRICAO && (c != COL_ORC_TIPO || comTipo))
            cabecalho->resizeSection(c, larguras.Colunas[size_t(c)]);
    cabecalho->resizeSection(COL_ORC_DESCRICAO, std::max(larguras.Colunas[COL_ORC_DESCRICAO],
                                                         livre - fixas - (comTipo ? tipo : 0)));
}

} // namespace velquin
