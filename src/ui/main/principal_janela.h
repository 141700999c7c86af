#pragma once

// Janela principal: cabeçalho, filtros, as abas de pesquisa e de favoritos e o rodapé.
// É só o coordenador: cada aba de pesquisa é um TAbaPesquisa; filtros, pesquisas, grades e
// favoritos ficam cada um em seu arquivo (principal_*.cpp).

#include "domain/configuracoes.h"
#include "orcamento/itens_orcamento.h"
#include "ui/main/aba_favoritos.h"
#include "ui/main/aba_pesquisa.h"
#include "ui/main/contexto_filtros.h"
#include "ui/main/contexto_grade.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <memory>

namespace Ui {
class TfrmPrincipal;
}

class QMenu;
class QAction;
class QPushButton;
class QTableView;

namespace velquin {

class TAcoesGrade;
class TEncaixeOrcamento;
class TJanelaOrcamentoBase;

class TfrmPrincipal : public QWidget, public IContextoFiltros {
    Q_OBJECT
public:
    explicit TfrmPrincipal(QWidget* pai = nullptr);
    ~TfrmPrincipal() override;

    // Filtros (sem efeitos colaterais).
    QString EstadoSelecionado() const;
    int IdEstadoSelecionado() const override;
    QString RegimeSelecionado() const override;
    QString DataReferenciaSelecionada() const override;
    // Preço do item no regime selecionado; "" sem item.
    QString CampoPrecoRegime(const Json& item) const;

    int ResultadosPorPagina() const override { return FConfiguracoes.ResultadosPorPagina; }
    QWidget* DonoDasMensagens() const override { return const_cast<TfrmPrincipal*>(this); }
    void PaginaConsultada() override;

    // Pesquisa de insumos.
    void ConfigurarGradeInsumos();
    void ConsultarPaginaInsumos();
    void AtualizarPaginacao();
    void btnPesquisarClick();
    void edPesquisaKeyPress();
    void btnCarregarTodosInsumosClick();
    void btnAtualizarClick();
    void btnAnteriorClick();
    void btnProximaClick();
    void cbPaginaInsumosChange(int posicao);

    // Pesquisa de composições.
    void ConfigurarGradeComposicoes();
    void ConsultarPaginaComposicoes();
    void AtualizarPaginacaoComposicoes();
    void btnPesquisarComposicaoClick();
    void edPesquisaComposicaoKeyPress();
    void btnCarregarTodasComposicoesClick();
    void btnAtualizarComposicoesClick();
    void btnAnteriorComposicoesClick();
    void btnProximaComposicoesClick();
    void cbPaginaComposicoesChange(int posicao);

    // Filtros e cabeçalho.
    void CarregarEstados();
    void CarregarReferencias();
    void cbEstadoChange();
    void cbRegimeChange();
    void cbReferenciaChange();
    void btnConfiguracoesClick();
    void BitBtn1Click();
    void FormResize();
    // true quando a janela pode fechar.
    bool FormCloseQuery();

    // Teclado e exportação (principal_atalhos.cpp, principal_exportacao.cpp).
    void ConfigurarAtalhos();
    void ConfigurarExportacao();
    // "Exportar..." do cabeçalho: a consulta da aba mostrada.
    void btnExportarClick();
    void btnExportarInsumosClick();
    void btnExportarComposicoesClick();
    void ExportarFavoritos(TAbaFavoritos& aba);
    // Menu da linha atual da grade, como o botão direito (tecla de menu, Shift+F10).
    void AbrirMenuLinhaCorrente(QTableView* grade);

    // Grades.
    void grdInsumosDblClick();
    void grdComposicoesDblClick();

    // Orçamento (principal_orcamento.cpp): "Orçamento" do cabeçalho abre a janela, não modal e
    // uma só; as grades lhe mandam as linhas escolhidas; na partida, a cópia autossalva de um
    // orçamento que não chegou a ser salvo é oferecida de volta.
    void ConfigurarOrcamento();
    void btnOrcamentoClick();
    void AdicionarAoOrcamento(const std::vector<TItemGrade>& itens);
    void OferecerOrcamentoAutossalvo();
    // A janela do orçamento aberta; nullptr quando não há.
    TJanelaOrcamentoBase* JanelaOrcamentoAberta() const;

    // Favoritos.
    void CriarAbasFavoritos();
    void pgPrincipalChange(int pagina);
    void CarregarContextosFavoritos();

protected:
    void resizeEvent(QResizeEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void AplicarAparencia();
    void CarregarLogo();
    // Um botão do cabeçalho, do tamanho de "Configurações...", 5 pixels à esquerda do vizinho.
    void InserirBotaoCabecalho(QPushButton* botao, QWidget* vizinhoDireita);
    TJanelaOrcamentoBase* JanelaOrcamento();
    void CriarAbasPesquisa();
    void ConfigurarGrades();
    void ConfigurarGrade(QTableView* grade);
    void MontarMenuGrade();
    void LigarTratadores();
    void SelecionarEstado(const QString& sigla);
    void SelecionarRegime(const QString& regime);
    void MostrarAbaInicial();
    // "Cache local indisponível" fica à vista enquanto o cache não abrir.
    void MostrarStatusSessao();

    std::unique_ptr<Ui::TfrmPrincipal> ui;

    QStringList FValoresReferencia;
    TConfiguracoes FConfiguracoes;
    bool FAplicandoConfiguracoes = false;
    TFavoritosUI FFavInsumos;
    TFavoritosUI FFavComposicoes;
    // Menu das grades (ações das linhas).
    QMenu* pmGrade = nullptr;
    QAction* miFavorito = nullptr;
    int FCodigoMenu = 0;
    int FFavoritoIdMenu = 0;
    QString FTipoMenu;
    QTableView* FGradeMenu = nullptr;
    // Componentes das ações das grades e das abas de favoritos (filhos da janela).
    TAcoesGrade* FAcoesGrade = nullptr;
    TAbaFavoritos* FAbaFavInsumos = nullptr;
    TAbaFavoritos* FAbaFavComposicoes = nullptr;

    QPushButton* FBotaoOrcamento = nullptr;
    TEncaixeOrcamento* FEncaixe = nullptr; // o orçamento encaixado ao lado das abas
    // Fecha com a janela (WA_DeleteOnClose): o próximo "Orçamento" começa um novo.
    QPointer<TJanelaOrcamentoBase> FOrcamento;
    bool FPartidaOferecida = false; // a cópia autossalva já foi oferecida

    std::unique_ptr<TAbaPesquisa> FAbaInsumos;
    std::unique_ptr<TAbaPesquisa> FAbaComposicoes;
};

} // namespace velquin
