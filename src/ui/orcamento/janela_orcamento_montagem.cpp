// A montagem da janela do orçamento: cabeçalho e rodapé (a barra é das ações, o contexto e a
// grade são widgets próprios) e a ligação de cada ação e de cada escolha ao seu tratador.

#include "ui/comum/faixa.h"
#include "ui/orcamento/acoes_orcamento.h"
#include "ui/orcamento/janela_curva_abc.h"
#include "ui/orcamento/janela_orcamento.h"
#include "ui/orcamento/painel_contexto_orcamento.h"
#include "ui/orcamento/saidas_orcamento.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace velquin {

// Lays out the header as two groups: title and file path stacked on the left, the two buttons on
// the right. It creates the labels and buttons kept as fields, so it has to run before anything
// that sets their text or visibility.
void TfrmOrcamento::MontarCabecalho() {
    auto* cabecalho = NovaFaixa(this, "pnlCabecalho", 56, QColor(224, 224, 224));
    auto* coluna = new QVBoxLayout;
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);
    lblTitulo = new QLabel(QStringLiteral("Orçamento"), cabecalho);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setStyleSheet(
        QStringLiteral("font-weight: bold; font-size: 18px; color: rgb(68,80,82);"));
    lblArquivo = new QLabel(cabecalho);
    lblArquivo->setObjectName(QStringLiteral("lblArquivo"));
    lblArquivo->setStyleSheet(QStringLiteral("font-size: 10px; color: rgb(130,130,130);"));
    coluna->addWidget(lblTitulo);
    coluna->addWidget(lblArquivo);
    // Só com a janela principal por perto (ela liga AlternarEncaixe e mostra os botões).
    auto* linha = new QHBoxLayout;
    linha->setSpacing(4);
    // The stretch comes before the buttons and takes up the spare room of this row, keeping them
    // against the right edge.
    linha->addStretch(1);
    btnEncaixe = new QToolButton(cabecalho);
    btnEncaixe->setObjectName(QStringLiteral("btnEncaixe"));
    btnEncaixe->setMinimumHeight(28);
    btnEncaixe->hide();
    // The button only emits the signal. The window doesn't dock or undock itself, so whoever is
    // connected to AlternarEncaixe decides what happens.
    connect(btnEncaixe, &QToolButton::clicked, this, [this] { emit AlternarEncaixe(); });
    btnFechar = new QToolButton(cabecalho);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnFechar->setText(QStringLiteral("Fechar"));
    btnFechar->setToolTip(QStringLiteral("Fecha o orçamento (pergunta pelas alterações)."));
    btnFechar->setMinimumHeight(28);
    btnFechar->hide();
    // Uses close() and not hide() so that the request passes through the window's close event,
    // which can still refuse it.
    connect(btnFechar, &QToolButton::clicked, this, [this] { close(); });
    linha->addWidget(btnEncaixe);
    linha->addWidget(btnFechar);
    // Built with cabecalho as parent, this becomes the layout of the strip and takes in the two
    // nested ones. The factor 1 gives the extra width to the text column.
    auto* topo = new QHBoxLayout(cabecalho);
    topo->setContentsMargins(18, 6, 12, 6);
    topo->addLayout(coluna, 1);
    topo->addLayout(linha);
}

// Connects the actions and widgets to their handlers. FAcoes, the grid and the context panel must
// already exist, because connect uses them at once. It should run only once per window: a second
// run would double each connection, and one click would then insert or export twice.
void TfrmOrcamento::LigarAcoes() {
    const TAcoesOrcamento& a = *FAcoes;
    // The window is the context object of every connection, so Qt drops them when it is destroyed.
    // The handlers take no parameters, and the "checked" value that triggered carries is ignored.
    const auto ligar = [this](QAction* acao, auto tratador) {
        connect(acao, &QAction::triggered, this, tratador);
    };
    ligar(a.acNovo, [this] { Novo(); });
    ligar(a.acAbrir, [this] { AbrirComDialogo(); });
    ligar(a.acSalvar, [this] { Salvar(); });
    ligar(a.acSalvarComo, [this] { SalvarComo(); });
    ligar(a.acNovaEtapa, [this] { InserirEtapa(); });
    ligar(a.acExcluir, [this] { ExcluirSelecionadas(); });
    ligar(a.acSubir, [this] { grdOrcamento->SubirLinha(); });
    ligar(a.acDescer, [this] { grdOrcamento->DescerLinha(); });
    ligar(a.acDesfazer, [this] { Desfazer(); });
    ligar(a.acRefazer, [this] { Refazer(); });
    ligar(a.acColar, [this] { Colar(); });
    ligar(a.acCopiar, [this] { Copiar(); });
    ligar(a.acAtualizarPrecos, [this] { AtualizarPrecos(); });
    // The lambdas for the outputs read FSaidas when the action is triggered, not here, so it may
    // be created after this method but has to exist before the first click.
    ligar(a.acExportarXlsx, [this] { FSaidas->ExportarXlsx(); });
    ligar(a.acExportarCsv, [this] { FSaidas->ExportarCsv(); });
    ligar(a.acExportarObra, [this] { FSaidas->ExportarObra(); });
    ligar(a.acComposicaoBdi, [this] { ComporBdi(); });
    // The budget and its path are read at the moment of the click, so the curve opens on the
    // current lines and not on those present when the window was built.
    ligar(a.acCurvaAbc, [this] { AbrirCurvaAbc(this, FEdicao.Orcamento(), FCiclo.Caminho()); });
    ligar(a.acNovoItemProprio, [this] { NovoItemProprio(); });
    ligar(a.acNovaComposicaoPropria, [this] { NovaComposicaoPropria(); });
    ligar(a.acEditarItemProprio, [this] { EditarItemProprio(); });
    ligar(a.acItensProprios, [this] { GerenciarItensProprios(); });
    ligar(a.acAbrirBiblioteca, [this] { AbrirBibliotecaPropria(); });
    ligar(a.acSalvarBiblioteca, [this] { SalvarBibliotecaPropria(); });
    ligar(a.acDadosObra, [this] { EditarDadosDaObra(); });
    ligar(a.acVisualizarImpressao, [this] { FSaidas->VisualizarImpressao(); });
    ligar(a.acImprimir, [this] { FSaidas->Imprimir(); });
    ligar(a.acSalvarPdf, [this] { FSaidas->SalvarPdf(); });
    // The recent files menu is filled each time it is about to open, so nothing has to update it
    // when the list changes.
    connect(a.mnRecentes, &QMenu::aboutToShow, this, [this] { MontarMenuRecentes(); });

    connect(grdOrcamento, &TGradeOrcamento::SelecaoMudou, this, [this] { AtualizarAcoes(); });
    // The panel reports only the half that changed, while TrocarContexto needs both. The other
    // half comes from the budget: choosing a new state keeps the reference in use, and the
    // connection below does the reverse.
    connect(pnlContexto, &TPainelContextoOrcamento::EstadoEscolhido, this,
            [this](const QString& estado) {
                TrocarContexto(estado, FEdicao.Orcamento().Contexto.Referencia);
            });
    connect(pnlContexto, &TPainelContextoOrcamento::ReferenciaEscolhida, this,
            [this](const QString& referencia) {
                TrocarContexto(FEdicao.Orcamento().Contexto.Estado, referencia);
            });
    // Regime and BDI go straight to FEdicao, without TrocarContexto. Changing them therefore
    // neither starts a price query nor depends on a reference having been chosen.
    connect(pnlContexto, &TPainelContextoOrcamento::RegimeEscolhido, this,
            [this](const QString& regime) { FEdicao.DefinirRegime(regime); });
    connect(pnlContexto, &TPainelContextoOrcamento::BdiDigitado, this,
            [this](int bdi) { FEdicao.DefinirBdi(bdi); });
}

// Creates the footer with the window as parent and hands it back, leaving its place in the main
// layout to the caller.
QWidget* TfrmOrcamento::MontarRodape() {
    auto* rodape = NovaFaixa(this, "pnlRodape", 28, QColor(246, 246, 246));
    auto* linhaRodape = new QHBoxLayout(rodape);
    linhaRodape->setContentsMargins(12, 0, 12, 0);
    lblStatus = new QLabel(rodape);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setStyleSheet(QStringLiteral("font-size: 10px; color: rgb(130,130,130);"));
    // Um aviso longo quebra em duas linhas em vez de alargar a janela ou ser cortado.
    lblStatus->setWordWrap(true);
    // The label takes the whole width of the footer, so a message wraps only when it really
    // doesn't fit on one line.
    linhaRodape->addWidget(lblStatus, 1);
    return rodape;
}

} // namespace velquin
