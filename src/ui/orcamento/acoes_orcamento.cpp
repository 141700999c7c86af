/*
 * Creates the budget window's actions with their shortcuts, lays most of them out in a button bar
 * and keeps their enabled state and hints current. EstadoDasAcoes reads the edit into a plain
 * snapshot and Aplicar writes that snapshot onto the actions. Buttons and menus show the same
 * QAction objects, so one change to an action reaches each place that displays it. The constructor
 * has to come first, because Aplicar, MontarBarra and ItensProprios all use the pointers it sets.
 */
#include "ui/orcamento/acoes_orcamento.h"

#include "ui/comum/faixa.h"
#include "ui/comum/layout_fluxo.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <QWidget>

namespace velquin {

// The selection comes from the caller, as it is not read from the edit; the rest is taken from the
// budget and its history. The result holds values only, so two snapshots can be compared to see
// whether anything changed.
TEstadoAcoesOrcamento EstadoDasAcoes(const TEdicaoOrcamento& edicao, bool temSelecao) {
    TEstadoAcoesOrcamento e;
    e.TemLinhas = !edicao.Orcamento().Linhas.empty();
    e.TemSelecao = temSelecao;
    e.PodeDesfazer = edicao.Historico().PodeDesfazer();
    e.PodeRefazer = edicao.Historico().PodeRefazer();
    e.TextoDesfazer = edicao.Historico().TextoDesfazer();
    e.TextoRefazer = edicao.Historico().TextoRefazer();
    return e;
}

// The pointers kept here do not own the actions: dono deletes them, so this object must not be
// used after dono is gone.
TAcoesOrcamento::TAcoesOrcamento(QWidget* dono) {
    auto acao = [dono](const char* nome, const QString& texto, const QList<QKeySequence>& teclas) {
        auto* a = new QAction(texto, dono);
        a->setObjectName(QString::fromLatin1(nome));
        a->setShortcuts(teclas);
        a->setShortcutContext(Qt::WindowShortcut);
        // Only the first shortcut is shown, in the platform's own notation, for example "Salvar
        // como... (Ctrl+Shift+S)" on Windows. The test also protects first(), which needs a
        // non-empty list.
        if (!teclas.isEmpty())
            a->setToolTip(texto + QStringLiteral(" (") +
                          teclas.first().toString(QKeySequence::NativeText) + QLatin1Char(')'));
        // Being in the widget's action list is what makes a shortcut work without a button, as
        // with acColar and acCopiar, which the bar does not show.
        dono->addAction(a);
        return a;
    };
    acNovo = acao("acNovo", QStringLiteral("Novo"), {QKeySequence::New});
    acAbrir = acao("acAbrir", QStringLiteral("Abrir..."), {QKeySequence::Open});
    acSalvar = acao("acSalvar", QStringLiteral("Salvar"), {QKeySequence::Save});
    // Spelled out because Qt's standard Save As key has no binding on Windows.
    acSalvarComo = acao("acSalvarComo", QStringLiteral("Salvar como..."),
                        {QKeySequence(QStringLiteral("Ctrl+Shift+S"))});
    acNovaEtapa = acao("acNovaEtapa", QStringLiteral("Nova etapa"), {QKeySequence(Qt::Key_Insert)});
    acExcluir = acao("acExcluir", QStringLiteral("Excluir"), {QKeySequence(Qt::Key_Delete)});
    acSubir = acao("acSubir", QStringLiteral("Subir"), {QKeySequence(QStringLiteral("Ctrl+Up"))});
    acDescer =
        acao("acDescer", QStringLiteral("Descer"), {QKeySequence(QStringLiteral("Ctrl+Down"))});
    acDesfazer = acao("acDesfazer", QStringLiteral("Desfazer"), {QKeySequence::Undo});
    // Both shortcuts work, but the first one is the one hints show. Aplicar repeats "Ctrl+Shift+Z"
    // as plain text, so a change here has to be made there too.
    acRefazer = acao(
        "acRefazer", QStringLiteral("Refazer"),
        {QKeySequence(QStringLiteral("Ctrl+Shift+Z")), QKeySequence(QStringLiteral("Ctrl+Y"))});
    acColar = acao("acColar", QStringLiteral("Colar"), {QKeySequence::Paste});
    acCopiar = acao("acCopiar", QStringLiteral("Copiar"), {QKeySequence::Copy});
    acAtualizarPrecos =
        acao("acAtualizarPrecos", QStringLiteral("Atualizar preços"), {QKeySequence(Qt::Key_F5)});
    acExportarXlsx = acao("acExportarXlsx", QStringLiteral("Planilha XLSX..."), {});
    acExportarCsv = acao("acExportarCsv", QStringLiteral("CSV..."), {});
    acExportarObra = acao("acExportarObra", QStringLiteral("Exportar planilha da obra"), {});
    acComposicaoBdi = acao("acComposicaoBdi", QStringLiteral("Composição..."),
                           {QKeySequence(QStringLiteral("Ctrl+B"))});
    // Replaces the hint the helper built, so the shortcut is written by hand and must follow any
    // change to the key above.
    acComposicaoBdi->setToolTip(QStringLiteral("Composição do BDI: componentes, BDI de cada "
                                               "regime e BDI reduzido (Ctrl+B)"));
    acCurvaAbc = acao("acCurvaAbc", QStringLiteral("Curva ABC"), {});
    acNovoItemProprio = acao("acNovoItemProprio", QStringLiteral("Novo item próprio..."),
                             {QKeySequence(QStringLiteral("Ctrl+Shift+N"))});
    acNovaComposicaoPropria =
        acao("acNovaComposicaoPropria", QStringLiteral("Nova composição própria..."), {});
    acEditarItemProprio = acao("acEditarItemProprio", QStringLiteral("Editar item próprio..."), {});
    acItensProprios = acao("acItensProprios", QStringLiteral("Itens próprios do orçamento..."), {});
    acAbrirBiblioteca = acao("acAbrirBiblioteca", QStringLiteral("Abrir biblioteca..."), {});
    acSalvarBiblioteca = acao("acSalvarBiblioteca", QStringLiteral("Salvar biblioteca..."), {});
    acDadosObra = acao("acDadosObra", QStringLiteral("Dados da obra..."), {});
    acVisualizarImpressao =
        acao("acVisualizarImpressao", QStringLiteral("Visualizar impressão"), {});
    acImprimir = acao("acImprimir", QStringLiteral("Imprimir..."), {QKeySequence::Print});
    acSalvarPdf = acao("acSalvarPdf", QStringLiteral("Salvar PDF..."), {});
}

// Touches only the actions that depend on the snapshot; the others, such as acNovo or acCurvaAbc,
// keep the state they have.
void TAcoesOrcamento::Aplicar(const TEstadoAcoesOrcamento& e) {
    acExcluir->setEnabled(e.TemSelecao);
    acSubir->setEnabled(e.TemSelecao);
    acDescer->setEnabled(e.TemSelecao);
    acDesfazer->setEnabled(e.PodeDesfazer);
    acRefazer->setEnabled(e.PodeRefazer);
    // O texto do botão fica fixo; a dica diz o que será desfeito ou refeito.
    const auto dica = [](const QString& acao, const QString& passo, const char* teclas) {
        // Without a step the hint is just "Desfazer (Ctrl+Z)"; with one, the step's text goes in
        // between, as in "Desfazer: ... (Ctrl+Z)".
        return (passo.isEmpty() ? acao : acao + QStringLiteral(": ") + TextoDoPassoNaFrase(passo)) +
               QStringLiteral(" (%1)").arg(QLatin1String(teclas));
    };
    acDesfazer->setToolTip(dica(QStringLiteral("Desfazer"), e.TextoDesfazer, "Ctrl+Z"));
    acRefazer->setToolTip(dica(QStringLiteral("Refazer"), e.TextoRefazer, "Ctrl+Shift+Z"));
    // Updating prices and the three exports need at least one row, whatever is selected.
    acAtualizarPrecos->setEnabled(e.TemLinhas);
    acExportarXlsx->setEnabled(e.TemLinhas);
    acExportarCsv->setEnabled(e.TemLinhas);
    acExportarObra->setEnabled(e.TemLinhas);
}

// The order is the menu's order. Whoever walks the list must test for nullptr before using an
// entry.
QList<QAction*> TAcoesOrcamento::ItensProprios() const {
    return {acNovoItemProprio, acEditarItemProprio, acNovaComposicaoPropria, acItensProprios,
            nullptr,           acAbrirBiblioteca,   acSalvarBiblioteca};
}

// Meant to run once per object: a second call would build another bar and leave mnRecentes
// pointing to the newer menu. acColar, acCopiar and acComposicaoBdi get no button here.
QWidget* TAcoesOrcamento::MontarBarra(QWidget* pai) {
    auto* barra = NovaFaixa(pai, "pnlBarra", 0, QColor(236, 236, 236));
    // Cada grupo de botões passa inteiro para a linha de baixo quando a janela estreita: nenhum
    // botão encolhe nem some, e a janela cabe ao lado da principal numa tela menor.
    auto* fluxo = new TLayoutFluxo(barra, 18, 4);
    fluxo->setContentsMargins(12, 6, 12, 6);
    // The current group and its row, shared by reference with the helpers below. novoGrupo has to
    // run before the first button, or linha would still be null.
    QWidget* grupo = nullptr;
    QHBoxLayout* linha = nullptr;
    auto novoGrupo = [&] {
        grupo = new QWidget(barra);
        linha = new QHBoxLayout(grupo);
        linha->setContentsMargins(0, 0, 0, 0);
        linha->setSpacing(4);
        fluxo->addWidget(grupo);
    };
    auto novoBotao = [&](const char* nome) {
        auto* b = new QToolButton(grupo);
        b->setObjectName(QString::fromLatin1(nome));
        b->setMinimumHeight(28);
        // Fixed in both directions, so the layout cannot squeeze a button below the size its text
        // asks for.
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        linha->addWidget(b);
        return b;
    };
    auto botao = [&](QAction* acao, const char* nome) {
        QToolButton* b = novoBotao(nome);
        // The button takes its text, hint and enabled state from the action and follows later
        // changes, so Aplicar never deals with buttons.
        b->setDefaultAction(acao);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    };
    // Um botão que só abre um menu ("Recentes", "Exportar", "Documento").
    auto botaoMenu = [&](const char* nome, const QString& texto) {
        QToolButton* b = novoBotao(nome);
        b->setText(texto);
        // A click opens the menu straight away; the button has no action of its own.
        b->setPopupMode(QToolButton::InstantPopup);
        auto* menu = new QMenu(b);
        b->setMenu(menu);
        return menu;
    };
    novoGrupo();
    botao(acNovo, "btnNovo");
    botao(acAbrir, "btnAbrir");
    // The menu starts empty here. botaoMenu names only the button, so the menu gets its object
    // name separately.
    mnRecentes = botaoMenu("btnRecentes", QStringLiteral("Recentes"));
    mnRecentes->setObjectName(QStringLiteral("mnRecentes"));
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
    // The pointer can stay local because the menu is filled right here and belongs to its button.
    QMenu* exportar = botaoMenu("btnExportar", QStringLiteral("Exportar"));
    exportar->addAction(acExportarXlsx);
    exportar->addAction(acExportarCsv);
    exportar->addSeparator();
    exportar->addAction(acExportarObra);
    botao(acCurvaAbc, "btnCurvaAbc");
    // O documento no último grupo, com os dados da obra no mesmo menu: a barra continua numa
    // linha só no tamanho padrão da janela.
    QMenu* documento = botaoMenu("btnDocumento", QStringLiteral("Documento"));
    documento->addAction(acDadosObra);
    documento->addSeparator();
    documento->addAction(acVisualizarImpressao);
    documento->addAction(acImprimir);
    documento->addAction(acSalvarPdf);
    return barra;
}

} // namespace velquin
