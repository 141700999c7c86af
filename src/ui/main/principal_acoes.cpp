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
    // O estado da consulta é o que a aba mostra, perguntado a ela a cada ação.
    const auto registrar = [this](QTableView* grade, const QString& tipo, const TAbaPesquisa& aba,
                                  void (TfrmPrincipal::*abrir)()) {
        TGradeResultado registro;
        registro.Grade = grade;
        registro.Tipo = tipo;
        registro.Colunas = aba.Definicao().Colunas;
        registro.EstadoConsulta = [&aba] { return aba.Consulta().Estado; };
        registro.AbrirDetalhe = [this, abrir] { (this->*abrir)(); };
        registro.LigarAberturaDetalhe = false;
        FAcoesGrade->Registrar(std::move(registro));
    };
    registrar(ui->grdInsumos, TIPO_INSUMO, *FAbaInsumos, &TfrmPrincipal::grdInsumosDblClick);
    registrar(ui->grdComposicoes, TIPO_COMPOSICAO, *FAbaComposicoes,
              &TfrmPrincipal::grdComposicoesDblClick);

    FAcoesGrade->MontarMenuGrade();
}

} // namespace velquin
