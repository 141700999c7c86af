// Ligação das ações das grades de resultado à janela principal: o registro das duas grades e o
// menu das linhas. Os componentes leem os filtros da própria janela.

#include "domain/codigos.h"
#include "ui/main/acoes_grade.h"
#include "ui/main/principal_janela.h"
#include "ui_principal_janela.h"

namespace velquin {

void TfrmPrincipal::MontarMenuGrade() {
    FAcoesGrade = new TAcoesGrade(
        *this,
        TEstadoMenu{pmGrade, miFavorito, FCodigoMenu, FFavoritoIdMenu, FTipoMenu, FGradeMenu},
        this);

    // Duplo clique e Enter já são da janela; o "Exibir detalhes" do menu segue o mesmo caminho.
    TGradeResultado insumos;
    insumos.Grade = ui->grdInsumos;
    insumos.Tipo = TIPO_INSUMO;
    insumos.ColunaReferencia = 5;
    insumos.Copia = FormatoCopiaInsumos();
    insumos.EstadoConsulta = [this] { return FEstadoInsumos; };
    insumos.AbrirDetalhe = [this] { grdInsumosDblClick(); };
    insumos.LigarAberturaDetalhe = false;
    FAcoesGrade->Registrar(insumos);

    TGradeResultado composicoes;
    composicoes.Grade = ui->grdComposicoes;
    composicoes.Tipo = TIPO_COMPOSICAO;
    composicoes.ColunaReferencia = 6;
    composicoes.Copia = FormatoCopiaComposicoes();
    composicoes.EstadoConsulta = [this] { return FEstadoComposicoes; };
    composicoes.AbrirDetalhe = [this] { grdComposicoesDblClick(); };
    composicoes.LigarAberturaDetalhe = false;
    FAcoesGrade->Registrar(composicoes);

    FAcoesGrade->MontarMenuGrade();
}

} // namespace velquin
