#include "ui/main/colunas_grade.h"

#include "domain/colunas_resultado.h"
#include "ui/main/modelo_resultados.h"

#include <QHeaderView>
#include <QTableView>

namespace velquin {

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
        const int largura = colunas.DaGrade(i).Largura;
        if (largura > 0)
            cabecalho->resizeSection(i, largura);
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
    cabecalho->resizeSection(elastica,
                             qMax(colunas.DaGrade(elastica).LarguraMinima, largura - outras - 24));
}

} // namespace velquin
