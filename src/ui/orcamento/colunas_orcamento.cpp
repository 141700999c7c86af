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
        return {ROTULO_COMPOSICAO};
    case COL_ORC_FONTE:
        return {QStringLiteral("Cotação"), QStringLiteral("SINAPI")};
    case COL_ORC_CODIGO:
        return {QStringLiteral("9999999"), QStringLiteral("P-0001")};
    case COL_ORC_UNIDADE:
        return {QStringLiteral("M3XKM")};
    case COL_ORC_QUANTIDADE:
        return {QStringLiteral("99.999,9999")};
    case COL_ORC_PRECO:
    case COL_ORC_PRECO_BDI:
        return {QStringLiteral("R$ 9.999.999,99"), ROTULO_SEM_PRECO};
    case COL_ORC_TOTAL_BDI:
        return {QStringLiteral("R$ 9.999.999,99")};
    case COL_ORC_OBSERVACAO:
        // Cabe uma nota curta; a longa fica cortada, inteira na dica.
        return {QStringLiteral("parede eixo A, sem o vão")};
    case COL_ORC_TOTAL: {
        // O título leva o regime mostrado: cabe o mais longo.
        QStringList amostras = {QStringLiteral("R$ 9.999.999,99")};
        for (int regime = 0; regime < int(Regimes().size()); ++regime)
            amostras << TituloColuna(COL_ORC_TOTAL, ESaidaOrcamento::Grade, regime);
        return amostras;
    }
    default:
        return {};
    }
}

// As colunas que saem quando falta largura, na ordem em que voltam quando há: os preços com
// BDI antes da fonte, da marca de fornecimento e do tipo; a observação, a mais larga, por último.
constexpr std::array<int, 6> OPCIONAIS = {COL_ORC_TOTAL_BDI, COL_ORC_PRECO_BDI,
                                          COL_ORC_FONTE,     COL_ORC_FORNECIMENTO,
                                          COL_ORC_TIPO,      COL_ORC_OBSERVACAO};

bool EhOpcional(int coluna) {
    return std::find(OPCIONAIS.begin(), OPCIONAIS.end(), coluna) != OPCIONAIS.end();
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
        if (!EhOpcional(c))
            soma += larguras.Colunas[size_t(c)];
    const int barra = grade->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grade);
    return soma + barra + 2 * grade->frameWidth();
}

void AjustarColunasOrcamento(QTableView* grade, const TLargurasOrcamento& larguras, int emEdicao) {
    QHeaderView* cabecalho = grade->horizontalHeader();
    // A largura da área das linhas, contando com a barra vertical mesmo antes de ela aparecer:
    // assim as colunas não mudam quando a grade passa a rolar.
    const int barra = grade->verticalScrollBar()->isVisible()
                          ? 0
                          : grade->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grade);
    const int livre = grade->viewport()->width() - barra;
    int ocupada = 0; // as colunas que sempre ficam, com a descrição no mínimo
    for (int c = 0; c < COLUNAS_ORCAMENTO; ++c)
        if (!EhOpcional(c) || c == emEdicao)
            ocupada += larguras.Colunas[size_t(c)];
    // Cada opcional entra, na ordem, enquanto couber; a que não cabe sai, e as depois dela
    // também, para a ordem das que voltam não depender da largura de cada uma.
    bool cabe = true;
    for (const int c : OPCIONAIS) {
        if (c == emEdicao) {
            cabecalho->setSectionHidden(c, false);
            continue;
        }
        cabe = cabe && livre >= ocupada + larguras.Colunas[size_t(c)];
        cabecalho->setSectionHidden(c, !cabe);
        if (cabe)
            ocupada += larguras.Colunas[size_t(c)];
    }
    for (int c = 0; c < COLUNAS_ORCAMENTO; ++c)
        if (c != COL_ORC_DESCRICAO && !cabecalho->isSectionHidden(c))
            cabecalho->resizeSection(c, larguras.Colunas[size_t(c)]);
    const int descricaoMinima = larguras.Colunas[COL_ORC_DESCRICAO];
    cabecalho->resizeSection(COL_ORC_DESCRICAO,
                             std::max(descricaoMinima, livre - ocupada + descricaoMinima));
}

} // namespace velquin
