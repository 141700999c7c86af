#include "ui/main/colunas_grade.h"

#include "domain/colunas_resultado.h"
#include "ui/comum/estilo_grade.h"
#include "ui/main/modelo_resultados.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>

namespace velquin {

namespace {

// O texto com que a fonte em uso e a das larguras são comparadas: títulos e valores de todo dia.
const QString AMOSTRA = QStringLiteral("Código Descrição Unidade Preço unitário Referência "
                                       "Dezembro/2024 PE - Pernambuco R$ 1.234.567,89");

// Espaço da célula que não é texto: a margem do texto dos dois lados (a do estilo, mais 1) e a
// linha da grade.
int MargensDaCelula(const QTableView& grade) {
    const int margem = grade.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grade);
    return 2 * (margem + 1) + (grade.showGrid() ? 1 : 0);
}

int LarguraDosTextos(const QTableView& grade, const TColunaResultado& coluna) {
    if (coluna.TextosMaisLargos.isEmpty())
        return 0;
    // Nas fontes com que a célula é pintada: a das cores da linha (o preço em negrito) e, na
    // linha selecionada, a da própria grade.
    QFont daLinha = grade.font();
    daLinha.setBold(EstiloCelula(1, coluna.Papel, false).Negrito);
    int largura = 0;
    for (const QFont& fonte : {daLinha, grade.font()}) {
        const QFontMetrics medida(fonte);
        for (const QString& texto : coluna.TextosMaisLargos)
            largura = qMax(largura, medida.horizontalAdvance(texto));
    }
    return largura + MargensDaCelula(grade);
}

} // namespace

QFont FonteDasLarguras(const TFonteLarguras& fonte) {
    QFont resultado;
    resultado.setFamilies({fonte.Familia, QStringLiteral("Segoe UI")});
    resultado.setStyleHint(QFont::SansSerif);
    if (fonte.Pixels > 0)
        resultado.setPixelSize(fonte.Pixels);
    else
        resultado.setPointSize(fonte.Pontos);
    resultado.setBold(fonte.Negrito);
    return resultado;
}

double FatorFonteColunas(const QFont& emUso, const TFonteLarguras& feitaPara) {
    // Sem a Segoe UI instalada, a fonte das larguras cai na mesma substituta que a grade: o
    // fator então só mede tamanho e peso (uma fonte da área de trabalho maior), e quem segura
    // os valores reais na substituta são os textos mais largos de cada coluna.
    const int larguraFeita = QFontMetrics(FonteDasLarguras(feitaPara)).horizontalAdvance(AMOSTRA);
    const int larguraEmUso = QFontMetrics(emUso).horizontalAdvance(AMOSTRA);
    if (larguraFeita <= 0)
        return 1;
    return qMax(1.0, double(larguraEmUso) / larguraFeita);
}

int LarguraNaTela(const QTableView& grade, const TColunasResultado& colunas,
                  const TColunaResultado& coluna, int largura) {
    const double fator = FatorFonteColunas(grade.font(), colunas.FonteDasLarguras());
    return qMax(qRound(largura * fator), LarguraDosTextos(grade, coluna));
}

void AplicarColunas(QTableView* grade, TModeloResultados* modelo,
                    const TColunasResultado& colunas) {
    QStringList titulos;
    std::vector<Qt::Alignment> alinhamentos;
    for (int i = 0; i < colunas.ColunasDaGrade(); ++i) {
        titulos << colunas.DaGrade(i).Titulo;
        alinhamentos.push_back(colunas.DaGrade(i).Alinhamento);
    }
    modelo->DefinirColunas(titulos, std::move(alinhamentos));
    auto* cabecalho = grade->horizontalHeader();
    for (int i = 0; i < colunas.ColunasDaGrade(); ++i) {
        const TColunaResultado& coluna = colunas.DaGrade(i);
        if (coluna.Largura > 0)
            cabecalho->resizeSection(i, LarguraNaTela(*grade, colunas, coluna, coluna.Largura));
        else
            grade->setColumnHidden(i, true);
    }
}

void AjustarColunaElastica(QTableView* grade, const TColunasResultado& colunas) {
    const int elastica = colunas.PosicaoElastica();
    if (elastica < 0)
        return;
    auto* cabecalho = grade->horizontalHeader();
    int outras = 0;
    for (int i = 0; i < colunas.ColunasDaGrade(); ++i)
        if (i != elastica && !grade->isColumnHidden(i))
            outras += cabecalho->sectionSize(i);
    // Pela área da própria grade (sem a moldura): no aviso de redimensionamento a área de
    // células ainda tem o tamanho antigo.
    const int largura = grade->contentsRect().width();
    const TColunaResultado& coluna = colunas.DaGrade(elastica);
    cabecalho->resizeSection(
        elastica,
        qMax(LarguraNaTela(*grade, colunas, coluna, coluna.LarguraMinima), largura - outras - 24));
}

} // namespace velquin
