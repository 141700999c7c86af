#pragma once

// Uma aba de pesquisa com paginação, cache primeiro: a mesma construção serve aos insumos e às
// composições, que diferem só no tipo do cache, na operação do serviço, nas colunas e nos textos.
// A consulta (pesquisa, estado, página, totais) é da aba; a janela principal lhe pergunta por ela.

#include "cache/consulta_pagina.h"
#include "domain/codigos.h"
#include "domain/json.h"
#include "ui/main/contexto_filtros.h"
#include "ui/main/paginacao.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

namespace velquin {

class TColunasResultado;
class TModeloResultados;

struct TDefinicaoAba {
    QString TipoCache; // "INSUMO" ou "COMPOSICAO"
    const TColunasResultado* Colunas = nullptr;
    // Operação do serviço da página.
    ConsultaPagina Consultar;
    QString MensagemDadosInvalidos;
    QString MensagemSemConsulta;
};

struct TControlesAba {
    QLineEdit* Pesquisa = nullptr;
    QPushButton* Pesquisar = nullptr;
    QPushButton* CarregarTodos = nullptr;
    QLabel* Origem = nullptr;
    QPushButton* Atualizar = nullptr;
    QTableView* Grade = nullptr;
    QPushButton* Anterior = nullptr;
    QLabel* Paginacao = nullptr;
    QPushButton* Proxima = nullptr;
    QComboBox* Paginas = nullptr;
};

// A consulta mostrada pela aba.
struct TConsultaAba {
    int Pagina = 1;
    int TotalPaginas = 0;
    int TotalResultados = 0;
    QString Pesquisa;
    QString Estado; // o da consulta, que pode ser outro que o do seletor até a próxima
    QString Regime = REGIME_TODOS;
    bool Ativa = false;
    bool Atualizando = false;
    bool PreenchendoPaginas = false;
    bool IgnorarCache = false; // durante o "Atualizar"
};

class TAbaPesquisa {
public:
    TAbaPesquisa(TDefinicaoAba definicao, const TControlesAba& controles,
                 IContextoFiltros& contexto);
    ~TAbaPesquisa();
    TAbaPesquisa(const TAbaPesquisa&) = delete;
    TAbaPesquisa& operator=(const TAbaPesquisa&) = delete;

    // Colunas da tabela da aba; a grade fica só com a linha de títulos.
    void ConfigurarGrade();
    // Busca a página corrente (cache, depois o serviço) e a mostra.
    void ConsultarPagina();
    void AtualizarPaginacao();

    // Começa uma consulta nova na página 1 (pesquisa vazia = todos os itens do estado).
    void Iniciar(const QString& pesquisa, const QString& estado);
    // "Atualizar": a mesma página, sem ler o cache.
    void Atualizar();
    void Anterior();
    void Proxima();
    void PaginaEscolhida(int posicao);
    // Volta à página 1 da consulta (troca de regime ou de referência); como o regime não faz
    // parte da chave, a troca de regime costuma ser respondida pelo cache.
    void ReexecutarPrimeiraPagina();
    // A consulta deixa de existir (troca de estado).
    void Encerrar(const QString& textoPaginacao);
    // A consulta passa para a página 1 no estado dado, com o regime "TODOS" (a partida, as
    // configurações novas); a pesquisa e se ela existe não mudam.
    void RecomecarEm(const QString& estado);
    // A consulta existente volta a valer, na página 1 (as buscas da partida).
    void ConsultarDesdeAPrimeira();
    // A consulta deixa de existir sem mexer na tela (estado sem este tipo de item).
    void Desativar() { FConsulta.Ativa = false; }
    // Grade de volta à linha de títulos.
    void CortarGrade();

    // Largura da coluna de descrição conforme a largura útil da grade.
    void AjustarColunaDescricao();
    // Código (aparado) da linha corrente da grade; "" sem linha de dados.
    QString CodigoLinhaCorrente() const;

    TModeloResultados* Modelo() const { return FModelo; }
    const TDefinicaoAba& Definicao() const { return FDefinicao; }
    // Uma página da consulta atual sem mexer na tela: do cache quando está lá, senão do
    // serviço (e então gravada no cache). Usada pela exportação.
    bool LerPagina(int pagina, Json& resposta, QString& mensagem);
    // A consulta existe (há o que exportar).
    bool ConsultaAtiva() const { return FConsulta.Ativa; }
    const TConsultaAba& Consulta() const { return FConsulta; }

private:
    void MostrarItens(const Json& dados);
    TPedidoPagina Pedido(int pagina) const;

    TDefinicaoAba FDefinicao;
    TControlesAba FControles;
    TConsultaAba FConsulta; // antes da paginação, que lê PreenchendoPaginas
    IContextoFiltros& FContexto;
    TControlesPaginacao FPaginacao;
    TModeloResultados* FModelo = nullptr;
};

} // namespace velquin
