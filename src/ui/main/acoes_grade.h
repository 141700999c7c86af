#pragma once

// Ações das linhas das duas grades de resultado: cores por célula, abertura do detalhe, o menu
// do botão direito (detalhes, cópias, orçamento, favorito) e o Ctrl+C. Um só componente para
// as duas grades; o que muda entre elas vem no registro de cada uma.

#include "ui/comum/copia_grade.h"
#include "ui/main/adicao_orcamento.h"

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QPoint;
class QTableView;
class QWidget;

namespace velquin {

class IContextoFiltros;

struct TGradeResultado {
    QTableView* Grade = nullptr;
    QString Tipo; // "INSUMO" ou "COMPOSICAO"
    // Colunas da grade: cores, cópias e a coluna do código saem daqui.
    const TColunasResultado* Colunas = nullptr;
    // Estado da consulta que encheu a grade (não o do filtro, que pode ter mudado).
    std::function<QString()> EstadoConsulta;
    // Quando dada, é ela que abre o detalhe (o mesmo caminho do duplo clique da janela).
    std::function<void()> AbrirDetalhe;
    // Liga duplo clique e Enter à abertura do detalhe.
    bool LigarAberturaDetalhe = true;
};

// Campos da janela que descrevem a última abertura do menu.
struct TEstadoMenu {
    QMenu*& pmGrade;
    QAction*& miFavorito;
    int& FCodigoMenu;
    int& FFavoritoIdMenu;
    QString& FTipoMenu;
    QTableView*& FGradeMenu;
};

class TAcoesGrade : public QObject {
    Q_OBJECT
public:
    TAcoesGrade(const IContextoFiltros& contexto, TEstadoMenu estado, QWidget* donoMenu);
    ~TAcoesGrade() override;

    // Cores, Ctrl+C, botão direito e (opcional) duplo clique/Enter da grade.
    void Registrar(TGradeResultado registro);
    // Quem recebe as linhas de "Adicionar ao orçamento"; põe a entrada no menu.
    void DefinirAdicaoOrcamento(AdicaoOrcamento adicao);
    // O menu das duas grades, construído uma vez.
    void MontarMenuGrade();

    // Botão solto sobre a grade; "posicao" nas coordenadas da área de células.
    void GradeMouseUp(QTableView* grade, Qt::MouseButton botao, const QPoint& posicao);
    // Abre o detalhe da linha corrente da grade (duplo clique, Enter, "Exibir detalhes").
    void AbrirDetalhe(QTableView* grade);
    // As linhas selecionadas da grade (ou a corrente) vão para o orçamento.
    void AdicionarAoOrcamento(QTableView* grade);

    void miExibirDetalhesClick();
    void miCopiarCodigoClick();
    void miCopiarDescricaoClick();
    void miCopiarDadosClick();
    void miAdicionarOrcamentoClick();
    void miFavoritoClick();

    QAction* miExibirDetalhes = nullptr;
    QAction* miCopiarCodigo = nullptr;
    QAction* miCopiarDescricao = nullptr;
    QAction* miSeparador = nullptr;
    QAction* miCopiarDados = nullptr;
    QAction* miAdicionarOrcamento = nullptr; // só com a adição ao orçamento definida

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    const TGradeResultado* RegistroDe(const QTableView* grade) const;
    // Linha corrente do modelo da grade do menu; -1 sem linha de dados.
    int LinhaCorrenteMenu() const;
    QString CelulaMenu(EPapelColuna papel) const;
    void CopiarCelulaMenu(EPapelColuna papel, const QString& mensagem);
    void CriarEntradaOrcamento();

    const IContextoFiltros& FContexto;
    TEstadoMenu FEstado;
    QWidget* FDonoMenu;
    std::vector<TGradeResultado> FGrades;
    AdicaoOrcamento FAdicaoOrcamento;
    // Área de células de cada grade, na ordem de FGrades; só comparada no filtro de eventos
    // (na destruição da janela as grades morrem antes deste componente).
    std::vector<QObject*> FAreas;
};

} // namespace velquin
