// Comportamento das grades de resultado: aparência, abertura do detalhe por duplo clique ou
// Enter. O menu das linhas, as cores por célula e o Ctrl+C ficam em principal_acoes.cpp.

#include "domain/codigos.h"
#include "domain/colunas_resultado.h"
#include "ui/main/colunas_grade.h"
#include "ui/main/contexto_grade.h"
#include "ui/main/principal_janela.h"
#include "ui_principal_janela.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>

namespace velquin {

void TfrmPrincipal::ConfigurarGrade(QTableView* grade) {
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setShowGrid(true);
    grade->setWordWrap(false);
    grade->setTabKeyNavigation(false);
    grade->verticalHeader()->hide();
    grade->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grade->verticalHeader()->setDefaultSectionSize(28);
    grade->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grade->horizontalHeader()->setStretchLastSection(false);
    grade->horizontalHeader()->setHighlightSections(false);
    grade->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grade->installEventFilter(this);
}

void TfrmPrincipal::ConfigurarGrades() {
    ConfigurarGrade(ui->grdInsumos);
    ConfigurarGrade(ui->grdComposicoes);
    // A grade de insumos tem fonte própria: a mesma para a qual as larguras dela foram feitas.
    ui->grdInsumos->setFont(FonteDasLarguras(ColunasInsumos().FonteDasLarguras()));

    connect(ui->grdInsumos, &QTableView::doubleClicked, this, [this] { grdInsumosDblClick(); });
    connect(ui->grdComposicoes, &QTableView::doubleClicked, this,
            [this] { grdComposicoesDblClick(); });
}

void TfrmPrincipal::grdInsumosDblClick() {
    const QString codigo = FAbaInsumos->CodigoLinhaCorrente();
    if (codigo.isEmpty())
        return;
    AbrirDetalheItem({this, TIPO_INSUMO, codigo, FAbaInsumos->Consulta().Estado,
                      RegimeSelecionado(), DataReferenciaSelecionada()});
}

void TfrmPrincipal::grdComposicoesDblClick() {
    const QString codigo = FAbaComposicoes->CodigoLinhaCorrente();
    if (codigo.isEmpty())
        return;
    AbrirDetalheItem({this, TIPO_COMPOSICAO, codigo, FAbaComposicoes->Consulta().Estado,
                      RegimeSelecionado(), DataReferenciaSelecionada()});
}

bool TfrmPrincipal::eventFilter(QObject* objeto, QEvent* evento) {
    // A aba escondida só ganha o tamanho certo quando aparece: a coluna de descrição
    // acompanha cada redimensionamento da própria grade.
    if (evento->type() == QEvent::Resize) {
        if (objeto == ui->grdInsumos)
            FAbaInsumos->AjustarColunaDescricao();
        else if (objeto == ui->grdComposicoes)
            FAbaComposicoes->AjustarColunaDescricao();
    }
    if (evento->type() == QEvent::KeyPress &&
        (objeto == ui->grdInsumos || objeto == ui->grdComposicoes)) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
            if (objeto == ui->grdInsumos)
                grdInsumosDblClick();
            else
                grdComposicoesDblClick();
            return true; // a tecla é consumida
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

} // namespace velquin
