/*
 * Dialog with the ABC curves of a budget, one tab for services and one for inputs, with adjustable
 * class limits, copying and exporting. The services curve is computed while the window is built;
 * the inputs curve needs the exploded compositions, so it is fetched when its tab is first opened,
 * behind a progress dialog that can be cancelled. Both tabs share one pair of limits: changing
 * either limit reclassifies the two curves and stores the new values. Copying and exporting work
 * on the tab being shown.
 */
#include "ui/orcamento/janela_curva_abc.h"

#include "cache/composicoes_com_cache.h"
#include "domain/codigos.h"
#include "domain/configuracoes.h"
#include "domain/referencias.h"
#include "exportacao/medidas_planilha.h"
#include "orcamento/colunas_curva_abc.h"
#include "orcamento/curva_insumos.h"
#include "orcamento/curva_servicos.h"
#include "orcamento/explosoes_orcamento.h"
#include "orcamento/exportacao_curva_abc.h"
#include "orcamento/exportacao_orcamento.h"
#include "orcamento/limites_curva_abc.h"
#include "ui/comum/aparencia_detalhe.h"
#include "ui/comum/caixa_mensagem.h"
#include "ui/comum/copia_grade.h"
#include "ui/comum/exportacao_planilha.h"
#include "ui/comum/moldura_detalhe.h"
#include "ui/comum/progresso.h"
#include "ui/orcamento/aba_curva_abc.h"
#include "ui/orcamento/grafico_pareto.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <numeric>

namespace velquin {

namespace {

// Must match the order in which the constructor adds the tabs, since both the choice of the
// current tab and the deferred query depend on it.
constexpr int ABA_INSUMOS = 1;
const QString SEM_TITULO = QStringLiteral("Orçamento sem título");

// O gráfico da aba na largura da tabela (dentro de limites legíveis), como figura no fim da
// folha: impresso, ele cabe na mesma página de largura que as colunas.
void AnexarPareto(TTabelaExportacao& tabela, const TGraficoPareto& grafico) {
    // The figure keeps a 5:2 ratio: a table 1000 pixels wide gets a 1000 × 400 chart, and the
    // clamp keeps it between 600 × 240 and 1400 × 560.
    const int largura = std::clamp(LarguraEmPixels(tabela), 600, 1400);
    const QSize tamanho(largura, largura * 2 / 5);
    AcrescentarFigura(tabela, QStringLiteral("Gráfico de Pareto"), grafico.RenderizarPng(tamanho),
                      tamanho.height(),
                      QStringLiteral("Gráfico de Pareto: participação de cada item e acumulado"));
}
const QColor CINZA(0x60, 0x60, 0x60);

QSpinBox* CaixaLimite(const char* nome, int valor) {
    auto* caixa = new QSpinBox;
    caixa->setObjectName(QString::fromLatin1(nome));
    // The range goes before the value because QSpinBox forces a value into the range in force at
    // that moment.
    caixa->setRange(LIMITE_ABC_MINIMO, LIMITE_ABC_MAXIMO);
    caixa->setSuffix(QStringLiteral("%"));
    caixa->setValue(valor);
    caixa->setMinimumWidth(70);
    return caixa;
}

// A code with no known regime is shown as it is, so the header never loses the information.
QString TextoRegime(const QString& codigo) {
    const TRegime* regime = RegimePorCodigo(codigo);
    return regime ? regime->Texto : codigo;
}

} // namespace

// The window is destroyed as soon as ExecutarModal returns, so nothing may keep a pointer to it or
// to its tabs.
void AbrirCurvaAbc(QWidget* pai, const TOrcamento& orcamento, const QString& arquivo) {
    auto* janela = new TfrmCurvaAbc(pai, orcamento, arquivo);
    ExecutarModal(janela);
    delete janela;
}

// An empty path means a budget without a file: name and folder stay empty, and the places that
// show or use them choose their own fallback. The limits are loaded in the initialiser list
// because the boxes, the rule text and the first curve all read them.
TfrmCurvaAbc::TfrmCurvaAbc(QWidget* pai, const TOrcamento& orcamento, const QString& arquivo)
    : QDialog(pai), FOrcamento(orcamento),
      FNome(arquivo.isEmpty() ? QString() : QFileInfo(arquivo).completeBaseName()),
      FPasta(arquivo.isEmpty() ? QString() : QFileInfo(arquivo).absolutePath()),
      FLimites(CarregarLimitesAbc()) {
    setObjectName(QStringLiteral("frmCurvaAbc"));
    MontarJanelaDetalhe(this, QStringLiteral("Curva ABC"), QSize(1200, 760), QSize(900, 560));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* cabecalho = new QWidget(this);
    MontarCabecalho(cabecalho);
    layout->addWidget(cabecalho);
    layout->addWidget(MontarLimites());

    pgCurva = new QTabWidget(this);
    pgCurva->setObjectName(QStringLiteral("pgCurva"));
    pgCurva->tabBar()->setStyleSheet(
        QStringLiteral("QTabBar::tab { min-width: 150px; height: 28px; }"));
    tabServicos = new TAbaCurvaAbc(QStringLiteral("tabServicos"));
    tabInsumos = new TAbaCurvaAbc(QStringLiteral("tabInsumos"));
    pgCurva->addTab(tabServicos, QStringLiteral("Serviços"));
    pgCurva->addTab(tabInsumos, QStringLiteral("Insumos"));
    layout->addWidget(pgCurva, 1);
    layout->addWidget(MontarRodape());

    // Comes after the footer is built, because the status label that receives the summary is
    // created there.
    tabServicos->DefinirCurva(CurvaServicos(FOrcamento, FLimites), FLimites);
    lblStatus->setText(QStringLiteral("Serviços: %1 na curva, total %2.")
                           .arg(TextoItens(int(tabServicos->Curva().Linhas.size())),
                                FormatarDinheiro(tabServicos->Curva().Total)));
    // Connected only now because adding the first tab already emits currentChanged, and the
    // handler should not run on a window still being built.
    connect(pgCurva, &QTabWidget::currentChanged, this, [this](int i) { pgCurvaChange(i); });
    connect(tabInsumos, &TAbaCurvaAbc::ConsultarDeNovo, this, [this] { CarregarInsumos(); });
}

void TfrmCurvaAbc::MontarCabecalho(QWidget* cabecalho) {
    cabecalho->setObjectName(QStringLiteral("pnlCabecalho"));
    cabecalho->setAttribute(Qt::WA_StyledBackground);
    // The selector by object name keeps the background on the panel itself instead of passing it
    // on to the labels inside.
    cabecalho->setStyleSheet(QStringLiteral("#pnlCabecalho { background: #FAF7F5; }"));
    auto* coluna = new QVBoxLayout(cabecalho);
    coluna->setContentsMargins(20, 10, 20, 10);
    coluna->setSpacing(4);
    const QString nome = FNome.isEmpty() ? SEM_TITULO : FNome;
    coluna->addWidget(CriarRotuloCabecalho(cabecalho, QStringLiteral("lblTitulo"), {}, 13, true,
                                           QColor(), QStringLiteral("Curva ABC: ") + nome));
    const TContextoOrcamento& c = FOrcamento.Contexto;
    lblContexto = CriarRotuloCabecalho(
        cabecalho, QStringLiteral("lblContexto"), {}, 9, false, CINZA,
        QStringLiteral("ESTADO: %1     |     REFERÊNCIA: %2     |     "
                       "REGIME: %3")
            .arg(TextoEstado(c.Estado), FormatarReferencia(c.Referencia), TextoRegime(c.Regime)));
    coluna->addWidget(lblContexto);
}

QWidget* TfrmCurvaAbc::MontarLimites() {
    auto* painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("pnlLimites"));
    auto* linha = new QHBoxLayout(painel);
    linha->setContentsMargins(20, 8, 20, 8);
    linha->setSpacing(8);
    auto rotulo = [&](const QString& texto) {
        auto* r = new QLabel(texto, painel);
        r->setFont(FonteDetalhe(9));
        linha->addWidget(r);
    };
    spLimiteA = CaixaLimite("spLimiteA", FLimites.A);
    spLimiteB = CaixaLimite("spLimiteB", FLimites.B);
    // Each box stops one point short of the other: with limits 80 and 95, A goes up to 94 and B
    // down to 81. This is done before connecting the signals, because a range change can alter the
    // value, and the handler uses lblRegra and lblStatus, which do not exist yet.
    spLimiteA->setMaximum(FLimites.B - 1);
    spLimiteB->setMinimum(FLimites.A + 1);
    rotulo(QStringLiteral("Classe A até"));
    linha->addWidget(spLimiteA);
    rotulo(QStringLiteral("do custo acumulado;  classe B até"));
    linha->addWidget(spLimiteB);
    lblRegra = CriarRotuloCabecalho(painel, QStringLiteral("lblRegra"), {}, 9, false, CINZA,
                                    TextoRegraAbc(FLimites));
    lblRegra->setWordWrap(true);
    linha->addSpacing(12);
    linha->addWidget(lblRegra, 1);
    connect(spLimiteA, &QSpinBox::valueChanged, this, [this] { spLimiteChange(); });
    connect(spLimiteB, &QSpinBox::valueChanged, this, [this] { spLimiteChange(); });
    return painel;
}

QWidget* TfrmCurvaAbc::MontarRodape() {
    auto* rodape = new QWidget(this);
    rodape->setObjectName(QStringLiteral("pnlRodape"));
    rodape->setFixedHeight(48);
    auto* linha = new QHBoxLayout(rodape);
    linha->setContentsMargins(15, 8, 25, 8);
    lblStatus = CriarRotuloCabecalho(rodape, QStringLiteral("lblStatus"), {}, 9, false,
                                     CinzaTextoSistema());
    linha->addWidget(lblStatus, 1);
    // Creates a footer button, connects its click and appends it, so the order of the calls is the
    // order on screen.
    auto botao = [&](const char* nome, const QString& texto, auto tratador) {
        auto* b = new QPushButton(texto, rodape);
        b->setObjectName(QString::fromLatin1(nome));
        b->setMinimumSize(110, 30);
        // In a QDialog, push buttons are auto-default; without this, Enter pressed in a limit box
        // could trigger one of them.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, tratador);
        linha->addWidget(b);
        return b;
    };
    btnCopiar = botao("btnCopiar", QStringLiteral("Copiar tabela"), [this] { CopiarTabela(); });
    btnExportarXlsx =
        botao("btnExportarXlsx", QStringLiteral("Exportar XLSX..."), [this] { ExportarXlsx(); });
    btnExportarCsv =
        botao("btnExportarCsv", QStringLiteral("Exportar CSV..."), [this] { ExportarCsv(); });
    linha->addSpacing(12);
    btnFechar = botao("btnFechar", QStringLiteral("Fechar"), [this] { reject(); });
    btnFechar->setMinimumWidth(100);
    return rodape;
}

TAbaCurvaAbc* TfrmCurvaAbc::AbaAtual() const {
    return pgCurva->currentIndex() == ABA_INSUMOS ? tabInsumos : tabServicos;
}

// Queries only while the tab has no curve and no query is running, so switching between tabs does
// not repeat the search.
void TfrmCurvaAbc::pgCurvaChange(int indice) {
    if (indice == ABA_INSUMOS && !tabInsumos->TemCurva() && !FInsumosCarregando)
        CarregarInsumos();
}

void TfrmCurvaAbc::CarregarInsumos() {
    // The progress dialog may let events through during the search, and a tab change or a new
    // request could then call this method again before the first call ends.
    if (FInsumosCarregando)
        return;
    FInsumosCarregando = true;
    tabInsumos->MostrarAviso(QStringLiteral("Consultando as composições explodidas..."), false);
    lblStatus->setText(QStringLiteral("Consultando as composições explodidas..."));

    // Minimum and maximum both 0 show a busy bar until the first callback brings the real total.
    QProgressDialog progresso(QStringLiteral("Consultando as composições explodidas..."),
                              QStringLiteral("Cancelar"), 0, 0, this);
    PrepararProgresso(progresso, QStringLiteral("Curva ABC"));
    // The callback hands the result of AvancarProgresso back to the search, and a search stopped
    // by the user comes back marked as Cancelada.
    const TResultadoExplosoes r =
        BuscarExplosoes(FOrcamento, ObterExplosao, [&progresso](int feitas, int total) {
            return AvancarProgresso(
                progresso,
                QStringLiteral("Composição explodida %1 de %2...").arg(feitas).arg(total), feitas,
                total);
        });
    progresso.close();
    // Cleared before looking at the outcome, so that both a cancelled and a completed search allow
    // another one.
    FInsumosCarregando = false;
    // A cancelled search is dropped whole: a curve made from part of the compositions would have a
    // smaller total and could put items in the wrong class.
    if (r.Cancelada) {
        const QString texto =
            QStringLiteral("Consulta das composições explodidas cancelada; a curva dos insumos "
                           "não foi montada.");
        tabInsumos->MostrarAviso(texto, true);
        lblStatus->setText(texto);
        return;
    }
    tabInsumos->DefinirCurva(CurvaInsumos(FOrcamento, r.Explosoes, FLimites), FLimites);
    const int consultadas = int(r.Explosoes.size());
    // The two-argument arg fills %1 and %2 in a single pass; each later call then takes the lowest
    // number still left, so the chain must follow the order %3, %4, %5.
    QString texto = QStringLiteral("Insumos: %1 na curva, total %2; %3 explodida(s): %4 do cache, "
                                   "%5 do serviço")
                        .arg(TextoItens(int(tabInsumos->Curva().Linhas.size())),
                             FormatarDinheiro(tabInsumos->Curva().Total))
                        .arg(consultadas)
                        .arg(r.DoCache)
                        .arg(r.DoServico);
    // Failures do not prevent the curve: it is built from the explosions obtained, and the count
    // tells the user that it may be incomplete.
    if (r.Falhas > 0)
        texto += QStringLiteral(", %1 com falha").arg(r.Falhas);
    lblStatus->setText(texto + QLatin1Char('.'));
}

void TfrmCurvaAbc::spLimiteChange() {
    // Runs on each change of either box and always reads both, so FLimites is a consistent pair
    // before anything uses it.
    FLimites = {spLimiteA->value(), spLimiteB->value()};
    // Cada caixa só vai até o limite da outra: A fica sempre abaixo de B.
    spLimiteA->setMaximum(FLimites.B - 1);
    // Raising A from 80 to 85 moves the minimum of B to 86. As A was already below B, the new
    // ranges never push the current values, and this handler is not triggered again by its own
    // changes.
    spLimiteB->setMinimum(FLimites.A + 1);
    lblRegra->setText(TextoRegraAbc(FLimites));
    // Reclassifying works on the curves already held by the tabs, so changing a limit does not
    // query the compositions again.
    tabServicos->Reclassificar(FLimites);
    tabInsumos->Reclassificar(FLimites);
    // Saving comes last and its failure undoes nothing: the new limits stay in effect in this
    // window, and the status says that they were not stored.
    try {
        SalvarLimitesAbc(FLimites);
    } catch (const ErroConfiguracoes& erro) {
        lblStatus->setText(
            QStringLiteral("Os limites valem nesta janela, mas não foram guardados: ") +
            erro.Mensagem());
    }
}

// Copies the whole table of the current tab, whatever is selected in the grid. An inputs tab not
// loaded yet and a curve without rows get the same notice, and the clipboard is left untouched.
void TfrmCurvaAbc::CopiarTabela() {
    TAbaCurvaAbc* aba = AbaAtual();
    if (!aba->TemCurva() || aba->Curva().Linhas.empty()) {
        lblStatus->setText(QStringLiteral("Não há linhas para copiar nesta aba."));
        return;
    }
    std::vector<int> linhas(aba->Curva().Linhas.size());
    // Lists all row numbers from 0, and then all column numbers, because TextoCopia takes explicit
    // lists of both.
    std::iota(linhas.begin(), linhas.end(), 0);
    std::vector<int> campos(COLUNAS_ABC);
    std::iota(campos.begin(), campos.end(), 0);
    QApplication::clipboard()->setText(
        TextoCopia(*aba->Grade()->model(), linhas, {TitulosColunasAbc(), campos}));
    lblStatus->setText(
        QStringLiteral("%1 linha(s) copiada(s) para a área de transferência.").arg(linhas.size()));
}

void TfrmCurvaAbc::Exportar(EFormatoPlanilha formato) {
    TAbaCurvaAbc* aba = AbaAtual();
    const bool insumos = aba == tabInsumos;
    // Only the inputs tab can be without a curve here, since the constructor fills the services
    // one; that is why the message speaks only of inputs.
    if (!aba->TemCurva()) {
        MostrarAviso(this,
                     QStringLiteral("A curva dos insumos ainda não foi montada: consulte as "
                                    "composições explodidas antes de exportar."),
                     QMessageBox::Information);
        return;
    }
    const QString nome = FNome.isEmpty() ? SEM_TITULO : FNome;
    const QString parte = insumos ? QStringLiteral("insumos") : QStringLiteral("serviços");
    // The file name takes the budget name as a prefix only if there is one: "obra" gives
    // "obra-curva-abc-insumos", and a budget without a file gives just "curva-abc-insumos". The
    // untitled text is used in the table title alone.
    const QString base =
        (FNome.isEmpty() ? QString() : FNome + QLatin1Char('-')) +
        (insumos ? QStringLiteral("curva-abc-insumos") : QStringLiteral("curva-abc-servicos"));
    TTabelaExportacao tabela = TabelaCurvaAbc(
        aba->Curva(), FLimites, FOrcamento.Contexto,
        QStringLiteral("Curva ABC dos %1: %2").arg(parte, nome),
        insumos ? QStringLiteral("Curva ABC - Insumos") : QStringLiteral("Curva ABC - Serviços"));
    // A CSV file has no place for an image, and a curve without rows would produce a figure
    // containing only the no-items message.
    if (formato == EFormatoPlanilha::Xlsx && !aba->Curva().Linhas.empty())
        AnexarPareto(tabela, *aba->Grafico());
    // The closing phrase is filled in two stages: the literal "%1" given as second argument
    // survives this single-pass arg, leaving "Curva ABC dos insumos exportada para %1." ready to
    // receive the path.
    ExportarTabela(
        this, {QStringLiteral("Exportar curva ABC"), base, {formato}, FPasta}, tabela,
        QStringLiteral("Curva ABC dos %1 exportada para %2.").arg(parte, QStringLiteral("%1")));
}

void TfrmCurvaAbc::ExportarXlsx() {
    Exportar(EFormatoPlanilha::Xlsx);
}

void TfrmCurvaAbc::ExportarCsv() {
    Exportar(EFormatoPlanilha::Csv);
}

} // namespace velquin
