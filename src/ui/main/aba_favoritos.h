#pragma once

// Uma aba de favoritos ("Insumos favoritos" ou "Composições favoritas"): a mesma construção
// para os dois tipos (aba_favoritos.cpp), montada em código sobre um registro TFavoritosUI que
// a janela principal guarda, um por tipo.

#include "domain/colunas_resultado.h"
#include "domain/json.h"
#include "ui/main/adicao_orcamento.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QAction;
class QComboBox;
class QFrame;
class QModelIndex;
class QLabel;
class QLineEdit;
class QMenu;
class QPoint;
class QPushButton;
class QTabWidget;
class QTableView;
class QWidget;

namespace velquin {

// Controles e paginação de uma aba de favoritos; a aba os cria e preenche.
struct TFavoritosUI {
    QWidget* tabFavoritos = nullptr;
    QFrame* pnlFiltrosFavoritos = nullptr;
    QFrame* pnlPaginacaoFavoritos = nullptr;
    QComboBox* cbEstadoFavoritos = nullptr;
    QComboBox* cbReferenciaFavoritos = nullptr;
    QLineEdit* edPesquisaFavoritos = nullptr;
    QPushButton* btnPesquisarFavoritos = nullptr;
    QTableView* grdFavoritos = nullptr;
    QLabel* lblPaginacaoFavoritos = nullptr;
    QPushButton* btnAnteriorFavoritos = nullptr;
    QPushButton* btnProximaFavoritos = nullptr;
    int Pagina = 1;
    int TotalPaginas = 0;
    int TotalResultados = 0;
    QString Tipo; // "insumo" ou "composicao"
    QStringList ValoresReferencia;
};

class IContextoFiltros;
class TModeloResultados;
struct TControlesPaginacao;

class TAbaFavoritos : public QObject {
    Q_OBJECT
public:
    // Cria a aba no fim de "paginas" e preenche o registro. "tipo": "insumo" ou "composicao".
    TAbaFavoritos(TFavoritosUI& registro, const QString& legenda, const QString& tipo,
                  QTabWidget* paginas, const IContextoFiltros& contexto);
    ~TAbaFavoritos() override;

    TFavoritosUI& Registro() { return FUI; }
    TModeloResultados* Modelo() const { return FModelo; }
    // Colunas da grade (e da cópia e da exportação) do tipo da aba.
    const TColunasResultado& Colunas() const { return FColunas; }
    // Regime em que a lista é pedida e lida: só desonerado ou não desonerado.
    const TRegime& RegimeDaLista() const;

    // Pede a página corrente ao serviço e enche a grade.
    void ConsultarFavoritos();
    // Uma página com os filtros como estão, aceita pela regra dos favoritos
    // (domain/pagina_resposta.h), sem mexer na tela: serve à grade e à exportação.
    bool LerPagina(int pagina, Json& resposta, QString& mensagem) const;
    void AtualizarPaginacaoFavoritos();
    // Filtros a partir da lista de contextos do tipo (nullptr: a resposta não a trouxe).
    void PreencherContextos(const Json* contextos);
    // A aba passou a ser mostrada: página 1 com os filtros como estão.
    void Mostrada();
    void AjustarColunaDescricao();

    // Dá à grade o menu da linha ("Exibir detalhes", "Adicionar ao orçamento", "Remover dos
    // favoritos"), aberto pelo botão direito; sem ele a grade não tem menu.
    void DefinirAdicaoOrcamento(AdicaoOrcamento adicao);
    // As linhas selecionadas (ou a corrente) vão para o orçamento.
    void AdicionarAoOrcamento();
    // O menu na linha corrente (tecla de menu, Shift+F10).
    void AbrirMenuLinhaCorrente();

    void btnPesquisarFavoritosClick();
    void btnAnteriorFavoritosClick();
    void btnProximaFavoritosClick();
    void grdFavoritosDblClick();
    void grdFavoritosMouseUp(Qt::MouseButton botao, const QPoint& posicao);
    void miRemoverFavoritoClick();

    QMenu* pmFavoritos = nullptr;            // só com a adição ao orçamento definida
    QAction* miAdicionarOrcamento = nullptr; // a legenda diz quantas linhas vão

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CriarControles(const QString& legenda, QTabWidget* paginas);
    void ConfigurarGrade();
    void MostrarItens(const Json& dados);
    TControlesPaginacao Paginacao() const;
    void PosicionarPaginacao();
    QString Celula(int linha, EPapelColuna papel) const;
    void AbrirMenu(const QModelIndex& indice, const QPoint& posicaoTela);
    // Pergunta e remove o favorito da linha (clique na estrela, Delete, menu).
    void RemoverFavoritoDaLinha(int linha);

    TFavoritosUI& FUI;
    const IContextoFiltros& FContexto;
    const TColunasResultado& FColunas;
    TModeloResultados* FModelo = nullptr;
    AdicaoOrcamento FAdicaoOrcamento;
    // Só para comparar no filtro de eventos: na destruição da janela os controles morrem antes.
    QObject* FGradeFavoritos = nullptr;
    QObject* FAreaGrade = nullptr;
    QObject* FPainelPaginacao = nullptr;
};

// Enche os filtros das duas abas com uma só consulta dos contextos dos favoritos.
void CarregarContextosFavoritos(TAbaFavoritos& insumos, TAbaFavoritos& composicoes, QWidget* dono);

} // namespace velquin
