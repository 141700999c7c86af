// A montagem da janela do orçamento: cabeçalho, ações, barra de botões, contexto, grade e
// rodapé (o comportamento fica em janela_orcamento*.cpp).

#include "ui/comum/layout_fluxo.h"
#include "ui/orcamento/aviso_celula.h"
#include "ui/orcamento/colunas_orcamento.h"
#include "ui/orcamento/estilo_orcamento.h"
#include "ui/orcamento/janela_curva_abc.h"
#include "ui/orcamento/janela_orcamento.h"
#include "ui/orcamento/modelo_orcamento.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace velquin {

namespace {

const QString ROTULO_FILTRO =
    QStringLiteral("font-weight: bold; font-size: 11px; color: rgb(68,80,82);");

QWidget* Painel(QWidget* pai, const char* nome, int altura, const QColor& fundo) {
    auto* painel = new QWidget(pai);
    painel->setObjectName(QString::fromLatin1(nome));
    if (altura > 0)
        painel->setFixedHeight(altura);
    QPalette paleta = painel->palette();
    paleta.setColor(QPalette::Window, fundo);
    painel->setPalette(paleta);
    painel->setAutoFillBackground(true);
    return painel;
}

// Rótulo em cima e o controle embaixo, como os filtros da janela principal.
QWidget* Filtro(QWidget* pai, const QString& rotulo, QWidget* controle, int largura) {
    auto* caixa = new QWidget(pai);
    // O alto de sempre da linha de filtros: o rótulo fica centrado no espaço sobre o controle.
    caixa->setMinimumHeight(52);
    auto* coluna = new QVBoxLayout(caixa);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(4);
    auto* titulo = new QLabel(rotulo, caixa);
    titulo->setStyleSheet(ROTULO_FILTRO);
    titulo->setBuddy(controle);
    coluna->addWidget(titulo);
    controle->setParent(caixa);
    controle->setFixedWidth(largura);
    coluna->addWidget(controle);
    return caixa;
}

} // namespace

void TfrmOrcamento::MontarCabecalho() {
    auto* cabecalho = Painel(this, "pnlCabecalho", 56, QColor(224, 224, 224));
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
    linha->addStretch(1);
    btnEncaixe = new QToolButton(cabecalho);
    btnEncaixe->setObjectName(QStringLiteral("btnEncaixe"));
    btnEncaixe->setMinimumHeight(28);
    btnEncaixe->hide();
    connect(btnEncaixe, &QToolButton::clicked, this, [this] { emit AlternarEncaixe(); });
    btnFechar = new QToolButton(cabecalho);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnFechar->setText(QStringLiteral("Fechar"));
    btnFechar->setToolTip(QStringLiteral("Fecha o orçamento (pergunta pelas alterações)."));
    btnFechar->setMinimumHeight(28);
    btnFechar->hide();
    connect(btnFechar, &QToolButton::clicked, this, [this] { close(); });
    linha->addWidget(btnEncaixe);
    linha->addWidget(btnFechar);
    auto* topo = new QHBoxLayout(cabecalho);
    topo->setContentsMargins(18, 6, 12, 6);
    topo->addLayout(coluna, 1);
    topo->addLayout(linha);
}

void TfrmOrcamento::CriarAcoes() {
    auto acao = [this](const char* nome, const QString& texto, const QList<QKeySequence>& teclas,
                       auto tratador) {
        auto* a = new QAction(texto, this);
        a->setObjectName(QString::fromLatin1(nome));
        a->setShortcuts(teclas);
        a->setShortcutContext(Qt::WindowShortcut);
        if (!teclas.isEmpty())
            a->setToolTip(texto + QStringLiteral(" (") +
                          teclas.first().toString(QKeySequence::NativeText) + QLatin1Char(')'));
        connect(a, &QAction::triggered, this, tratador);
        addAction(a);
        return a;
    };
    acNovo = acao("acNovo", QStringLiteral("Novo"), {QKeySequence::New}, [this] { Novo(); });
    acAbrir = acao("acAbrir", QStringLiteral("Abrir..."), {QKeySequence::Open},
                   [this] { AbrirComDialogo(); });
    acSalvar =
        acao("acSalvar", QStringLiteral("Salvar"), {QKeySequence::Save}, [this] { Salvar(); });
    acSalvarComo = acao("acSalvarComo", QStringLiteral("Salvar como..."),
                        {QKeySequence(QStringLiteral("Ctrl+Shift+S"))}, [this] { SalvarComo(); });
    acNovaEtapa = acao("acNovaEtapa", QStringLiteral("Nova etapa"), {QKeySequence(Qt::Key_Insert)},
                       [this] { InserirEtapa(); });
    acExcluir = acao("acExcluir", QStringLiteral("Excluir"), {QKeySequence(Qt::Key_Delete)},
                     [this] { ExcluirSelecionadas(); });
    acSubir = acao("acSubir", QStringLiteral("Subir"), {QKeySequence(QStringLiteral("Ctrl+Up"))},
                   [this] { SubirLinha(); });
    acDescer = acao("acDescer", QStringLiteral("Descer"),
                    {QKeySequence(QStringLiteral("Ctrl+Down"))}, [this] { DescerLinha(); });
    acDesfazer = acao("acDesfazer", QStringLiteral("Desfazer"), {QKeySequence::Undo},
                      [this] { Desfazer(); });
    acRefazer =
        acao("acRefazer", QStringLiteral("Refazer"),
             {QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))},
             [this] { Refazer(); });
    acColar = acao("acColar", QStringLiteral("Colar"), {QKeySequence::Paste}, [this] { Colar(); });
    acCopiar =
        acao("acCopiar", QStringLiteral("Copiar"), {QKeySequence::Copy}, [this] { Copiar(); });
    acAtualizarPrecos = acao("acAtualizarPrecos", QStringLiteral("Atualizar preços"),
                             {QKeySequence(Qt::Key_F5)}, [this] { AtualizarPrecos(); });
    acExportarXlsx =
        acao("acExportarXlsx", QStringLiteral("Planilha XLSX..."), {}, [this] { ExportarXlsx(); });
    acExportarCsv = acao("acExportarCsv", QStringLiteral("CSV..."), {}, [this] { ExportarCsv(); });
    acExportarObra = acao("acExportarObra", QStringLiteral("Exportar planilha da obra"), {},
                          [this] { ExportarObra(); });
    acComposicaoBdi = acao("acComposicaoBdi", QStringLiteral("Composição..."),
                           {QKeySequence(QStringLiteral("Ctrl+B"))}, [this] { ComporBdi(); });
    acComposicaoBdi->setToolTip(QStringLiteral("Composição do BDI: componentes, BDI de cada "
                                               "regime e BDI reduzido (Ctrl+B)"));
    acCurvaAbc = acao("acCurvaAbc", QStringLiteral("Curva ABC"), {},
                      [this] { AbrirCurvaAbc(this, FEdicao.Orcamento(), FCiclo.Caminho()); });
    acNovoItemProprio =
        acao("acNovoItemProprio", QStringLiteral("Novo item próprio..."),
             {QKeySequence(QStringLiteral("Ctrl+Shift+N"))}, [this] { NovoItemProprio(); });
    acNovaComposicaoPropria =
        acao("acNovaComposicaoPropria", QStringLiteral("Nova composição própria..."), {},
             [this] { NovaComposicaoPropria(); });
    acEditarItemProprio = acao("acEditarItemProprio", QStringLiteral("Editar item próprio..."), {},
                               [this] { EditarItemProprio(); });
    acAbrirBiblioteca = acao("acAbrirBiblioteca", QStringLiteral("Abrir biblioteca..."), {},
                             [this] { AbrirBibliotecaPropria(); });
    acSalvarBiblioteca = acao("acSalvarBiblioteca", QStringLiteral("Salvar biblioteca..."), {},
                              [this] { SalvarBibliotecaPropria(); });
    acDadosObra = acao("acDadosObra", QStringLiteral("Dados da obra..."), {},
                       [this] { EditarDadosDaObra(); });
    acVisualizarImpressao = acao("acVisualizarImpressao", QStringLiteral("Visualizar impressão"),
                                 {}, [this] { VisualizarImpressao(); });
    acImprimir = acao("acImprimir", QStringLiteral("Imprimir..."), {QKeySequence::Print},
                      [this] { Imprimir(); });
    acSalvarPdf = acao("acSalvarPdf", QStringLiteral("Salvar PDF..."), {}, [this] { SalvarPdf(); });
}

QWidget* TfrmOrcamento::MontarBarra() {
    auto* barra = Painel(this, "pnlBarra", 0, QColor(236, 236, 236));
    // Cada grupo de botões passa inteiro para a linha de baixo quando a janela estreita: nenhum
    // botão encolhe nem some, e a janela cabe ao lado da principal numa tela menor.
    auto* fluxo = new TLayoutFluxo(barra, 18, 4);
    fluxo->setContentsMargins(12, 6, 12, 6);
    QWidget* grupo = nullptr;
    QHBoxLayout* linha = nullptr;
    auto novoGrupo = [&] {
        grupo = new QWidget(barra);
        linha = new QHBoxLayout(grupo);
        linha->setContentsMargins(0, 0, 0, 0);
        linha->setSpacing(4);
        fluxo->addWidget(grupo);
    };
    auto botao = [&](QAction* acao, const char* nome) {
        auto* b = new QToolButton(grupo);
        b->setObjectName(QString::fromLatin1(nome));
        b->setDefaultAction(acao);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setMinimumHeight(28);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        linha->addWidget(b);
        return b;
    };
    novoGrupo();
    botao(acNovo, "btnNovo");
    botao(acAbrir, "btnAbrir");
    auto* recentes = new QToolButton(grupo);
    recentes->setObjectName(QStringLiteral("btnRecentes"));
    recentes->setText(QStringLiteral("Recentes"));
    recentes->setPopupMode(QToolButton::InstantPopup);
    recentes->setMinimumHeight(28);
    recentes->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    mnRecentes = new QMenu(recentes);
    mnRecentes->setObjectName(QStringLiteral("mnRecentes"));
    recentes->setMenu(mnRecentes);
    connect(mnRecentes, &QMenu::aboutToShow, this, [this] { MontarMenuRecentes(); });
    linha->addWidget(recentes);
    botao(acSalvar, "btnSalvar");
    botao(acSalvarComo, "btnSalvarComo");
    novoGrupo();
    botao(acNovaEtapa, "btnNovaEtapa");
    botao(acExcluir, "btnExcluir");
    botao(acSubir, "btnSubir");
    botao(acDescer, "btnDescer");
    novoGrupo();
    botao(acDesfazer, "btnDesfazer");
    botao(acRefazer, "btnRefazer");
    novoGrupo();
    botao(acAtualizarPrecos, "btnAtualizarPrecos");
    auto* exportar = new QToolButton(grupo);
    exportar->setObjectName(QStringLiteral("btnExportar"));
    exportar->setText(QStringLiteral("Exportar"));
    exportar->setPopupMode(QToolButton::InstantPopup);
    exportar->setMinimumHeight(28);
    exportar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* menu = new QMenu(exportar);
    menu->addAction(acExportarXlsx);
    menu->addAction(acExportarCsv);
    menu->addSeparator();
    menu->addAction(acExportarObra);
    exportar->setMenu(menu);
    linha->addWidget(exportar);
    botao(acCurvaAbc, "btnCurvaAbc");
    // O documento no último grupo, com os dados da obra no mesmo menu: a barra continua numa
    // linha só no tamanho padrão da janela.
    auto* documento = new QToolButton(grupo);
    documento->setObjectName(QStringLiteral("btnDocumento"));
    documento->setText(QStringLiteral("Documento"));
    documento->setPopupMode(QToolButton::InstantPopup);
    documento->setMinimumHeight(28);
    documento->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* menuDocumento = new QMenu(documento);
    menuDocumento->addAction(acDadosObra);
    menuDocumento->addSeparator();
    menuDocumento->addAction(acVisualizarImpressao);
    menuDocumento->addAction(acImprimir);
    menuDocumento->addAction(acSalvarPdf);
    documento->setMenu(menuDocumento);
    linha->addWidget(documento);
    return barra;
}

QWidget* TfrmOrcamento::MontarContexto() {
    auto* painel = Painel(this, "pnlContexto", 0, QColor(246, 246, 246));
    // Como a barra: numa janela estreita, o que não cabe desce (primeiro o texto dos preços).
    auto* linha = new TLayoutFluxo(painel, 18, 6);
    linha->setContentsMargins(18, 6, 18, 8);
    cbEstado = new QComboBox;
    cbEstado->setObjectName(QStringLiteral("cbEstado"));
    cbEstado->addItem(TEXTO_ESTADO_BR, ESTADO_BR);
    for (const TEstado& estado : EstadosPorNome())
        cbEstado->addItem(estado.Texto, estado.Sigla);
    cbReferencia = new QComboBox;
    cbReferencia->setObjectName(QStringLiteral("cbReferencia"));
    // O BDI digitado (o mesmo em todos os regimes) e, ao lado, a composição por regime.
    auto* bdi = new QWidget;
    auto* linhaBdi = new QHBoxLayout(bdi);
    linhaBdi->setContentsMargins(0, 0, 0, 0);
    linhaBdi->setSpacing(4);
    edBdi = new QLineEdit(bdi);
    edBdi->setObjectName(QStringLiteral("edBdi"));
    edBdi->setAlignment(Qt::AlignRight);
    linhaBdi->addWidget(edBdi, 1);
    auto* composicao = new QToolButton(bdi);
    composicao->setObjectName(QStringLiteral("btnComposicaoBdi"));
    composicao->setDefaultAction(acComposicaoBdi);
    composicao->setToolButtonStyle(Qt::ToolButtonTextOnly);
    linhaBdi->addWidget(composicao);
    cbRegime = new QComboBox;
    cbRegime->setObjectName(QStringLiteral("cbRegime"));
    for (const TRegime& regime : Regimes())
        cbRegime->addItem(regime.Texto, regime.Codigo);
    linha->addWidget(Filtro(painel, QStringLiteral("&Estado"), cbEstado, 230));
    linha->addWidget(Filtro(painel, QStringLiteral("&Referência"), cbReferencia, 170));
    bdi->setFocusProxy(edBdi); // Alt+B vai para o campo
    linha->addWidget(Filtro(painel, QStringLiteral("&BDI (%)"), bdi, 190));
    linha->addWidget(Filtro(painel, QStringLiteral("Re&gime na grade"), cbRegime, 170));
    // Os itens do escritório (a outra fonte de preço, ao lado do contexto do SINAPI): o novo, o
    // da linha atual e a biblioteca que os guarda. Na barra não cabe: ela fica numa linha só.
    auto* proprios = new QToolButton(painel);
    proprios->setObjectName(QStringLiteral("btnItensProprios"));
    proprios->setText(QStringLiteral("Itens próprios"));
    proprios->setPopupMode(QToolButton::InstantPopup);
    proprios->setMinimumHeight(28);
    proprios->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* menuProprios = new QMenu(proprios);
    menuProprios->setObjectName(QStringLiteral("mnItensProprios"));
    menuProprios->addAction(acNovoItemProprio);
    menuProprios->addAction(acEditarItemProprio);
    menuProprios->addAction(acNovaComposicaoPropria);
    menuProprios->addSeparator();
    menuProprios->addAction(acAbrirBiblioteca);
    menuProprios->addAction(acSalvarBiblioteca);
    proprios->setMenu(menuProprios);
    linha->addWidget(proprios);
    linha->setAlignment(proprios, Qt::AlignBottom);
    lblPrecos = new QLabel(painel);
    lblPrecos->setObjectName(QStringLiteral("lblPrecos"));
    lblPrecos->setStyleSheet(QStringLiteral("font-size: 11px; color: rgb(119,119,119);"));
    lblPrecos->setWordWrap(true);
    lblPrecos->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    linha->addWidget(lblPrecos);
    linha->setAlignment(lblPrecos, Qt::AlignBottom);

    connect(cbEstado, &QComboBox::currentIndexChanged, this, [this] { cbEstadoChange(); });
    connect(cbReferencia, &QComboBox::currentIndexChanged, this, [this] { cbReferenciaChange(); });
    connect(cbRegime, &QComboBox::currentIndexChanged, this, [this] { cbRegimeChange(); });
    connect(edBdi, &QLineEdit::editingFinished, this, [this] { edBdiEditingFinished(); });
    return painel;
}

void TfrmOrcamento::MontarGrade() {
    grdOrcamento = new QTableView(this);
    grdOrcamento->setObjectName(QStringLiteral("grdOrcamento"));
    grdOrcamento->setModel(FModelo);
    grdOrcamento->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdOrcamento->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdOrcamento->setEditTriggers(QAbstractItemView::EditKeyPressed |
                                  QAbstractItemView::DoubleClicked);
    grdOrcamento->setShowGrid(true);
    grdOrcamento->setWordWrap(false);
    grdOrcamento->setTabKeyNavigation(false);
    grdOrcamento->verticalHeader()->hide();
    grdOrcamento->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdOrcamento->verticalHeader()->setDefaultSectionSize(26);
    auto* cabecalho = grdOrcamento->horizontalHeader();
    cabecalho->setHighlightSections(false);
    cabecalho->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    AplicarEstiloOrcamento(grdOrcamento);
    // As colunas repartem a largura da grade a cada mudança de tamanho (colunas_orcamento.h):
    // nada fica atrás de uma barra de rolagem, e a grade não estreita além do que as mostra.
    cabecalho->setSectionResizeMode(QHeaderView::Fixed);
    cabecalho->setMinimumSectionSize(24);
    grdOrcamento->setTextElideMode(Qt::ElideRight);
    FLarguras = MedirColunasOrcamento(grdOrcamento);
    grdOrcamento->setMinimumWidth(LarguraMinimaGradeOrcamento(grdOrcamento, FLarguras));
    grdOrcamento->viewport()->installEventFilter(this);
    AjustarColunasOrcamento(grdOrcamento, FLarguras);
    // F2 na grade edita o que a linha tem para editar, não só a célula atual: depois de uma
    // adição a célula atual é a descrição, que não se edita num item.
    auto* editar = new QAction(QStringLiteral("Editar"), grdOrcamento);
    editar->setObjectName(QStringLiteral("acEditar"));
    editar->setShortcut(QKeySequence(Qt::Key_F2));
    editar->setShortcutContext(Qt::WidgetShortcut);
    connect(editar, &QAction::triggered, this, [this] { EditarLinhaAtual(); });
    grdOrcamento->addAction(editar);
    auto* observacao = new QAction(QStringLiteral("Editar observação"), grdOrcamento);
    observacao->setObjectName(QStringLiteral("acEditarObservacao"));
    observacao->setShortcut(QKeySequence(QStringLiteral("Shift+F2")));
    observacao->setShortcutContext(Qt::WidgetShortcut);
    connect(observacao, &QAction::triggered, this, [this] { EditarObservacao(); });
    grdOrcamento->addAction(observacao);
    // Fechado o editor, a observação volta a sair se não couber.
    connect(grdOrcamento->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
        if (FColunaEmEdicao < 0)
            return;
        FColunaEmEdicao = -1;
        AjustarColunasOrcamento(grdOrcamento, FLarguras);
    });
    FAvisoCelula = new TAvisoCelula(grdOrcamento);
    connect(grdOrcamento->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { AtualizarAcoes(); });
}

QWidget* TfrmOrcamento::MontarRodape() {
    auto* rodape = Painel(this, "pnlRodape", 28, QColor(246, 246, 246));
    auto* linhaRodape = new QHBoxLayout(rodape);
    linhaRodape->setContentsMargins(12, 0, 12, 0);
    lblStatus = new QLabel(rodape);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setStyleSheet(QStringLiteral("font-size: 10px; color: rgb(130,130,130);"));
    // Um aviso longo quebra em duas linhas em vez de alargar a janela ou ser cortado.
    lblStatus->setWordWrap(true);
    linhaRodape->addWidget(lblStatus, 1);
    return rodape;
}

} // namespace velquin
