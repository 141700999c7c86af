#pragma once

// Uma aba de favoritos ("Insumos favoritos" ou "Composições favoritas"): a mesma construção
// para os dois tipos, montada em código sobre o registro TFavoritosUI da janela principal.

#include "domain/json.h"
#include "ui/main/principal_favoritos.h"

#include <QObject>
#include <QString>

class QPoint;
class QTabWidget;

namespace velquin {

class IContextoFiltros;
class TModeloResultados;
struct TControlesPaginacao;

// Estado do favorito pelo id do serviço: 1..27 os estados, 28 "BR"; "" para qualquer outro.
QString SiglaEstadoFavorito(int id);
// "SP - São Paulo", "BR - Brasil (Média nacional)"; "Contexto não definido" fora de 1..28.
QString NomeEstadoFavorito(int id);

// Colunas da grade de favoritos.
enum EColunaFavoritos {
    COL_FAV_CODIGO = 0,
    COL_FAV_DESCRICAO = 1,
    COL_FAV_ESTRELA = 6,
    COL_FAV_ID = 7,
    COL_FAV_ESTADO_ID = 8,
    COL_FAV_DATA = 9,
    COLUNAS_FAVORITOS = 10
};

class TAbaFavoritos : public QObject {
    Q_OBJECT
public:
    // Cria a aba no fim de "paginas" e preenche o registro. "tipo": "insumo" ou "composicao".
    TAbaFavoritos(TFavoritosUI& registro, const QString& legenda, const QString& tipo,
                  QTabWidget* paginas, const IContextoFiltros& contexto);
    ~TAbaFavoritos() override;

    TFavoritosUI& Registro() { return FUI; }
    TModeloResultados* Modelo() const { return FModelo; }

    // Pede a página corrente ao serviço e enche a grade.
    void ConsultarFavoritos();
    // Uma página com os filtros como estão, sem mexer na tela (exportação).
    bool LerPagina(int pagina, Json& resposta, QString& mensagem) const;
    void AtualizarPaginacaoFavoritos();
    // Filtros a partir da lista de contextos do tipo (nullptr: a resposta não a trouxe).
    void PreencherContextos(const Json* contextos);
    // A aba passou a ser mostrada: página 1 com os filtros como estão.
    void Mostrada();
    void AjustarColunaDescricao();

    void btnPesquisarFavoritosClick();
    void btnAnteriorFavoritosClick();
    void btnProximaFavoritosClick();
    void grdFavoritosDblClick();
    void grdFavoritosMouseUp(Qt::MouseButton botao, const QPoint& posicao);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void CriarControles(const QString& legenda, QTabWidget* paginas);
    void ConfigurarGrade();
    void MostrarItens(const Json& dados);
    TControlesPaginacao Paginacao() const;
    void PosicionarPaginacao();
    QString Celula(int linha, int coluna) const;

    TFavoritosUI& FUI;
    const IContextoFiltros& FContexto;
    TModeloResultados* FModelo = nullptr;
    // Só para comparar no filtro de eventos: na destruição da janela os controles morrem antes.
    QObject* FGradeFavoritos = nullptr;
    QObject* FAreaGrade = nullptr;
    QObject* FPainelPaginacao = nullptr;
};

// Enche os filtros das duas abas com uma só consulta dos contextos dos favoritos.
void CarregarContextosFavoritos(TAbaFavoritos& insumos, TAbaFavoritos& composicoes, QWidget* dono);

} // namespace velquin
