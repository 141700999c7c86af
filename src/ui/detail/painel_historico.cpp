/*
 * Runs the price history tab: it builds a scrolling column with a header, a chart and a grid, asks
 * the API for the selected period and shows the answer in all three. AoMostrar and cbPeriodoChange
 * decide whether a query is due, and Carregar performs it, storing the points in FHistorico, from
 * which PreencherGrade and the chart are then fed. FCarregado and FCarregando are the shared state
 * that keeps loads from repeating or nesting. Placement is done by hand in AplicarLarguras, which
 * runs at construction, when the viewport is resized and after the grid changes height.
 */
#include "ui/detail/painel_historico.h"

#include "service/api_cliente.h"
#include "ui/comum/aparencia_detalhe.h"
#include "ui/comum/moldura_detalhe.h"
#include "ui/detail/formatos_detalhe.h"
#include "ui/detail/historico_dados.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace velquin {

// The variant is kept by reference, so it must outlive the panel. Its rectangles describe a layout
// 800 pixels wide; they only set the starting geometry, which AplicarLarguras then adapts to the
// real width.
TPainelHistorico::TPainelHistorico(const TVarianteHistorico& variante, TContextoDetalhe contexto,
                                   QWidget* pai)
    : QWidget(pai), FVariante(variante), FContexto(std::move(contexto)) {
    setObjectName(QStringLiteral("painelHistorico"));
    sbHistorico = CriarRolagemPainel(this, QStringLiteral("sbHistorico"));
    // The width that matters is the viewport's, which also changes when a scroll bar appears or
    // goes, so the filter watches the viewport and not the panel.
    sbHistorico->viewport()->installEventFilter(this);

    FConteudo = new QWidget;
    FConteudo->setAutoFillBackground(true);
    pnlHistoricoTopo = new QWidget(FConteudo);
    pnlHistoricoTopo->setObjectName(QStringLiteral("pnlHistoricoTopo"));
    pnlHistoricoTopo->setGeometry(0, 0, 800, variante.AlturaTopo);
    pnlHistoricoTopo->setAutoFillBackground(true);
    pnlHistoricoTopo->setStyleSheet(QStringLiteral("#pnlHistoricoTopo { background: white; }"));
    lblHistoricoTitulo = CriarRotuloPainel(pnlHistoricoTopo, "lblHistoricoTitulo", variante.Titulo,
                                           false, variante.TituloInicial);
    // Without TemVariacao the label stays null. DefinirVariacao tests the pointer and
    // AplicarLarguras tests the same flag, so a new use of the label needs one of these checks
    // too.
    if (variante.TemVariacao)
        lblVariacaoPeriodo =
            CriarRotuloPainel(pnlHistoricoTopo, "lblVariacaoPeriodo", QRect(16, 39, 760, 22), true,
                              QStringLiteral("Variação no período: aguardando histórico"));
    cbPeriodo = new QComboBox(pnlHistoricoTopo);
    cbPeriodo->setObjectName(QStringLiteral("cbPeriodo"));
    cbPeriodo->setGeometry(variante.Periodo);
    cbPeriodo->addItems(TextosPeriodos());
    cbPeriodo->setCurrentIndex(2);
    // Connected only after the entries and the initial index are set, because both change the
    // current index and would otherwise run cbPeriodoChange during construction.
    connect(cbPeriodo, &QComboBox::currentIndexChanged, this, [this] { cbPeriodoChange(); });

    // The style pointer is dereferenced here, so each variant must have Estilo filled in.
    pbHistorico = new TGraficoHistorico(*variante.Estilo, FConteudo);
    pbHistorico->setObjectName(QStringLiteral("pbHistorico"));
    pbHistorico->setGeometry(variante.Grafico);

    grdHistorico = new QTableWidget(0, 3, FConteudo);
    grdHistorico->setObjectName(QStringLiteral("grdHistorico"));
    grdHistorico->setGeometry(variante.Grade);
    grdHistorico->setHorizontalHeaderLabels({QStringLiteral("Referência"),
                                             QStringLiteral("Desonerado"),
                                             QStringLiteral("Não desonerado")});
    grdHistorico->verticalHeader()->hide();
    grdHistorico->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdHistorico->verticalHeader()->setDefaultSectionSize(variante.AlturaLinha);
    grdHistorico->horizontalHeader()->setFixedHeight(variante.AlturaLinha);
    grdHistorico->horizontalHeader()->setFont(FonteDetalhe(9, true));
    grdHistorico->setFont(FonteDetalhe(9));
    grdHistorico->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdHistorico->setSelectionMode(QAbstractItemView::NoSelection);
    grdHistorico->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The fixed variant needs no vertical bar of its own: PreencherGrade makes the grid tall
    // enough for its rows and the outer scroll area moves the whole column.
    grdHistorico->setVerticalScrollBarPolicy(variante.GradeAjustavel ? Qt::ScrollBarAsNeeded
                                                                     : Qt::ScrollBarAlwaysOff);
    grdHistorico->horizontalHeader()->setSectionResizeMode(
        variante.GradeAjustavel ? QHeaderView::Interactive : QHeaderView::Fixed);
    for (int c = 0; c < 3; ++c)
        grdHistorico->setColumnWidth(c, variante.LargurasIniciais.value(c, 200));
    // FConteudo was created without a parent; setWidget hands its ownership to the scroll area.
    sbHistorico->setWidget(FConteudo);
    AplicarLarguras();
}

// A failed first load leaves FCarregado false, so showing the tab again tries once more, while a
// successful one is not repeated.
void TPainelHistorico::AoMostrar() {
    if (!FCarregado && !FCarregando)
        Carregar();
}

// Does nothing if the tab is hidden, if AbaMostrada was not supplied, or if a query is running.
void TPainelHistorico::cbPeriodoChange() {
    if (!FContexto.AbaMostrada || !FContexto.AbaMostrada() || FCarregando)
        return;
    // Cleared before loading so that, if the new period fails, the next AoMostrar queries again.
    FCarregado = false;
    Carregar();
}

void TPainelHistorico::DefinirVariacao(const QString& texto, const QColor& cor) {
    if (!lblVariacaoPeriodo)
        return;
    lblVariacaoPeriodo->setText(texto);
    // QColor::name() yields "#rrggbb", so the grey used by Carregar becomes "color: #606060;".
    lblVariacaoPeriodo->setStyleSheet(QStringLiteral("color: %1;").arg(cor.name()));
}

// Loads synchronously: the waiting texts go up first, then the query runs, and its result or error
// replaces them before the method returns. A call made while another is running returns at once.
void TPainelHistorico::Carregar() {
    if (FCarregando)
        return;
    // Set before processEvents below, since events handled there can reach AoMostrar or
    // cbPeriodoChange and would otherwise start a second query inside this one.
    FCarregando = true;
    const bool insumo = FVariante.ModoInsumo;
    const QColor cinza(0x60, 0x60, 0x60);
    if (insumo) {
        FHistorico.clear();
        pbHistorico->DefinirPontos(FHistorico);
    }
    lblHistoricoTitulo->setText(QStringLiteral("Consultando histórico de preços..."));
    if (insumo) {
        DefinirVariacao(QStringLiteral("Variação no período: calculando..."), cinza);
        if (FContexto.Fechar)
            FContexto.Fechar->setEnabled(false);
    }
    if (FContexto.Status)
        FContexto.Status->setText(FVariante.StatusConsultando);
    pbHistorico->update();
    // Lets the waiting texts be painted before the query holds the thread. The combo index is read
    // afterwards, so a period picked during this call is the one queried.
    QCoreApplication::processEvents();

    Json resposta;
    QString mensagem;
    const bool ok =
        ConsultarHistoricoPrecos(FContexto.Codigo, FContexto.Estado, FVariante.Tipo,
                                 CodigoPeriodo(cbPeriodo->currentIndex()), resposta, mensagem);
    // Shared ending for both kinds of failure. In ModoInsumo FHistorico was emptied at the start,
    // so refilling the grid and chart shows them empty; the other mode leaves them untouched.
    // FCarregado is not set here.
    auto falhar = [&](const QString& texto, const QString& status) {
        lblHistoricoTitulo->setText(texto);
        if (FContexto.Status)
            FContexto.Status->setText(status);
        if (insumo) {
            DefinirVariacao(QStringLiteral("Variação no período: não disponível"), cinza);
            PreencherGrade();
            pbHistorico->DefinirPontos(FHistorico);
        }
    };
    // The shape tests run from left to right: the answer must be an object before its key is
    // looked up, and "historico" must exist before its type is checked.
    if (!ok) {
        falhar(mensagem,
               insumo ? QStringLiteral("Não foi possível carregar o histórico.") : mensagem);
    } else if (!resposta.is_object() || !resposta.contains("historico") ||
               !resposta["historico"].is_array()) {
        const QString texto = QStringLiteral("A API não retornou os dados do histórico.");
        falhar(texto, texto);
    } else {
        FHistorico = LerPontosHistorico(resposta["historico"], FVariante.Referencia);
        FCarregado = true;
        if (insumo) {
            const auto v = CalcularVariacaoPeriodo(FHistorico, FContexto.Regime, FVariante.Moeda,
                                                   FVariante.Referencia);
            DefinirVariacao(v.Texto, v.Cor);
        }
        // The grid and the chart both read FHistorico, so they are refreshed only after it has
        // been replaced.
        PreencherGrade();
        pbHistorico->DefinirPontos(FHistorico);
        // An empty list still counts as loaded and only changes the title. With 12 points, the
        // variant without TituloComPeriodo shows "Histórico de preços | 12 referências".
        if (FHistorico.isEmpty())
            lblHistoricoTitulo->setText(FVariante.TituloSemPontos);
        else if (FVariante.TituloComPeriodo)
            lblHistoricoTitulo->setText(QStringLiteral("Evolução mensal dos preços - ") +
                                        cbPeriodo->currentText());
        else
            lblHistoricoTitulo->setText(
                QStringLiteral("Histórico de preços | %1 referências").arg(FHistorico.size()));
        if (FContexto.Status)
            FContexto.Status->setText(FVariante.StatusCarregado);
    }
    // Success and both failures converge here, which is what releases the next load and re-enables
    // the button. An early return added above would leave the panel marked as loading.
    FCarregando = false;
    if (insumo && FContexto.Fechar)
        FContexto.Fechar->setEnabled(true);
}

// Rebuilds the grid from FHistorico. With no points, ModoInsumo keeps one row to hold the "Sem
// dados" message, while the other mode shows no rows.
void TPainelHistorico::PreencherGrade() {
    const bool insumo = FVariante.ModoInsumo;
    const int pontos = int(FHistorico.size());
    grdHistorico->setUpdatesEnabled(false);
    grdHistorico->clearContents();
    // clearContents removes items but not spans, and a span left from an earlier fill would
    // stretch over the new prices.
    grdHistorico->clearSpans();
    grdHistorico->setRowCount(insumo ? std::max(pontos, 1) : pontos);
    auto celula = [&](int linha, int coluna, const QString& texto) {
        grdHistorico->setItem(linha, coluna, new QTableWidgetItem(texto));
    };
    for (int i = 0; i < pontos; ++i) {
        const auto& p = FHistorico[i];
        celula(i, 0, p.Rotulo);
        // A missing price gives a blank cell, so it cannot be mistaken for a price of zero.
        celula(i, 1, p.TemDesonerado ? FVariante.PrecoGrade(p.PrecoDesonerado) : QString());
        celula(i, 2, p.TemNaoDesonerado ? FVariante.PrecoGrade(p.PrecoNaoDesonerado) : QString());
    }
    if (pontos == 0 && insumo)
        MostrarMensagemNaGrade(grdHistorico, QStringLiteral("Sem dados"));
    grdHistorico->setUpdatesEnabled(true);
    // The height covers the header plus one line per point, with a floor of 216, plus 4 pixels: 12
    // points at 25 pixels give 13 * 25 + 4 = 329, and 3 points at 27 give 216 + 4 = 220. The
    // product is computed in long long and capped before it becomes an int.
    if (pontos > 0) {
        const long long linhas = pontos + 1;
        const long long altura = std::max<long long>(linhas * FVariante.AlturaLinha, 216) + 4;
        grdHistorico->setFixedHeight(int(std::min<long long>(altura, QWIDGETSIZE_MAX / 2)));
        // The height of FConteudo depends on the bottom of the grid, so the layout has to be
        // redone after the grid grows or shrinks.
        AplicarLarguras();
    }
}

// Recomputes widths, column sizes and the content size from the viewport; heights are left as they
// are. A viewport of 824 pixels gives a width of 800, and one narrower than 324 stays at 300.
void TPainelHistorico::AplicarLarguras() {
    const int largura = std::max(sbHistorico->viewport()->width() - 24, 300);
    pnlHistoricoTopo->resize(largura, pnlHistoricoTopo->height());
    pbHistorico->resize(largura, pbHistorico->height());
    grdHistorico->resize(largura, grdHistorico->height());
    // For a width of 800 the columns get 200, 300 and 300. The last one takes what remains, so
    // rounding never leaves a gap or an excess.
    const int c0 = ArredondarPar(largura * 0.25);
    const int c1 = ArredondarPar(largura * 0.375);
    grdHistorico->setColumnWidth(0, c0);
    grdHistorico->setColumnWidth(1, c1);
    grdHistorico->setColumnWidth(2, largura - c0 - c1);
    // Cabeçalho ancorado à direita (período) e, no insumo, rótulos que esticam.
    const QRect& p = FVariante.Periodo;
    // Keeps the distance to the right edge that the combo has in the 800-pixel layout.
    // QRect::right() is the last pixel inside, hence the extra 1: x 620 with width 160 leaves 20
    // pixels, so at width 1000 the combo moves to 820.
    cbPeriodo->move(largura - (800 - p.right() - 1) - p.width(), p.top());
    if (FVariante.TemVariacao) {
        lblHistoricoTitulo->resize(largura - (800 - FVariante.Titulo.width()),
                                   lblHistoricoTitulo->height());
        lblVariacaoPeriodo->resize(largura - (800 - 760), lblVariacaoPeriodo->height());
    }
    // bottom() is also an inclusive coordinate, so 1 is added to get a height. The children are
    // placed without a layout, and this explicit size gives the scroll area its range.
    const int fim =
        std::max(grdHistorico->geometry().bottom() + 1, pbHistorico->geometry().bottom() + 1);
    FConteudo->resize(largura, fim);
}

// Only observes the resize; the event goes on to the base class and is not consumed.
bool TPainelHistorico::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == sbHistorico->viewport() && evento->type() == QEvent::Resize)
        AplicarLarguras();
    return QWidget::eventFilter(objeto, evento);
}

} // namespace velquin
