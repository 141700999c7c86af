#pragma once

// As ações da janela do orçamento (com os atalhos, no contexto da janela) e a barra de botões
// que as mostra. Quais valem agora sai de um retrato do estado, calculado num lugar só
// (EstadoDasAcoes) e aplicado de uma vez (Aplicar).

#include "orcamento/edicao_orcamento.h"

#include <QList>
#include <QString>

class QAction;
class QMenu;
class QWidget;

namespace velquin {

struct TEstadoAcoesOrcamento {
    bool TemLinhas = false;
    bool TemSelecao = false;
    bool PodeDesfazer = false;
    bool PodeRefazer = false;
    QString TextoDesfazer; // o passo que o Ctrl+Z desfaz ("" sem passo)
    QString TextoRefazer;
    bool operator==(const TEstadoAcoesOrcamento&) const = default;
};

TEstadoAcoesOrcamento EstadoDasAcoes(const TEdicaoOrcamento& edicao, bool temSelecao);

class TAcoesOrcamento {
public:
    // As ações nascem filhas de "dono" e entram nas ações dele (os atalhos valem nele).
    explicit TAcoesOrcamento(QWidget* dono);

    void Aplicar(const TEstadoAcoesOrcamento& estado);
    // A barra: arquivo (com o menu dos recentes), linhas, desfazer, preços e saídas.
    QWidget* MontarBarra(QWidget* pai);
    // As do menu "Itens próprios", nullptr para um separador.
    QList<QAction*> ItensProprios() const;

    QMenu* mnRecentes = nullptr; // preenchido por quem abre os arquivos, ao abrir o menu

    QAction* acNovo = nullptr;
    QAction* acAbrir = nullptr;
    QAction* acSalvar = nullptr;
    QAction* acSalvarComo = nullptr;
    QAction* acNovaEtapa = nullptr;
    QAction* acExcluir = nullptr;
    QAction* acSubir = nullptr;
    QAction* acDescer = nullptr;
    QAction* acDesfazer = nullptr;
    QAction* acRefazer = nullptr;
    QAction* acColar = nullptr;
    QAction* acCopiar = nullptr;
    QAction* acAtualizarPrecos = nullptr;
    QAction* acExportarXlsx = nullptr;
    QAction* acExportarCsv = nullptr;
    QAction* acExportarObra = nullptr;
    QAction* acComposicaoBdi = nullptr;
    QAction* acCurvaAbc = nullptr;
    QAction* acNovoItemProprio = nullptr;
    QAction* acNovaComposicaoPropria = nullptr;
    QAction* acEditarItemProprio = nullptr;
    QAction* acItensProprios = nullptr;
    QAction* acAbrirBiblioteca = nullptr;
    QAction* acSalvarBiblioteca = nullptr;
    QAction* acDadosObra = nullptr;
    QAction* acVisualizarImpressao = nullptr;
    QAction* acImprimir = nullptr;
    QAction* acSalvarPdf = nullptr;
};

} // namespace velquin
