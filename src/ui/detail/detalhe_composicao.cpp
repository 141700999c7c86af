/*
 * Builds the composition detail dialog and fills it in stages. The constructor lays out header,
 * tabs and footer; CarregarComposicao then fills the header and the item grid, and the tab handler
 * loads the exploded grid or notifies the history and comparison panels when their tabs are
 * opened. The status label and close button are shared with those panels, so the footer must exist
 * before them. The regime is normalized once, in the constructor, and later lookups rely on it
 * being one of two known codes.
 */
#include "ui/detail/detalhe_composicao.h"

#include "cache/composicoes_com_cache.h"
#include "domain/codigos.h"
#include "domain/explosao_composicao.h"
#include "domain/leitores_json.h"
#include "service/api_cliente.h"
#include "ui/comum/aparencia_detalhe.h"
#include "ui/comum/caixa_mensagem.h"
#include "ui/comum/moldura_detalhe.h"
#include "ui/detail/abas_paineis.h"
#include "ui/detail/formatos_detalhe.h"
#include "ui/detail/grade_itens.h"
#include "ui/detail/painel_comparacao.h"
#include "ui/detail/painel_historico.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velquin {

namespace {

// Esta janela só trabalha com os dois regimes com encargos; qualquer outro vira Desonerado.
QString NormalizarRegime(const QString& regime) {
    // The comparison is exact, so an empty or unknown code also ends up as REGIME_DESONERADO.
    // CarregarComposicao dereferences the result of RegimePorCodigo without a null test and
    // depends on this.
    return regime == REGIME_NAO_DESONERADO ? REGIME_NAO_DESONERADO : REGIME_DESONERADO;
}

// Returns the page and hands the grid back through the reference parameter. The page is created
// without a parent; addTab gives it one later.
QWidget* AbaComGrade(QTableWidget*& grade, const QString& nome) {
    auto* aba = new QWidget;
    auto* layout = new QVBoxLayout(aba);
    layout->setContentsMargins(0, 0, 0, 0);
    grade = CriarGradeItens(aba, nome);
    layout->addWidget(grade);
    return aba;
}

} // namespace

// Keeps the code in two forms: FCodigoRecebido exactly as received, used by the composition query,
// and the trimmed FCodigo, used by the exploded query and the panels.
TfrmDetalheComposicao::TfrmDetalheComposicao(QWidget* dono, const QString& codigo,
                                             const QString& estado, const QString& regime,
                                             const QString& referencia)
    : QDialog(dono), FCodigoRecebido(codigo), FCodigo(codigo.trimmed()), FEstado(estado),
      FRegime(NormalizarRegime(regime)), FReferencia(referencia) {
    setObjectName(QStringLiteral("frmDetalheComposicao"));
    MontarJanelaDetalhe(this, QStringLiteral("Detalhamento da composição SINAPI"), QSize(1100, 680),
                        QSize(850, 500));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* pnlCabecalho = new TCabecalhoDetalhe(this, 195);
    const QColor cinza(0x60, 0x60, 0x60);
    lblCodigo =
        CriarRotuloCabecalho(pnlCabecalho, QStringLiteral("lblCodigo"), QRect(20, 12, 800, 24), 13,
                             true, QColor(), QStringLiteral("COMPOSIÇÃO SINAPI"));
    lblNome = CriarRotuloCabecalho(pnlCabecalho, QStringLiteral("lblNome"), QRect(20, 42, 1040, 38),
                                   10, false, QColor(0x52, 0x46, 0x3A));
    lblNome->setWordWrap(true);
    lblNome->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblInfo = CriarRotuloCabecalho(pnlCabecalho, QStringLiteral("lblInfo"), QRect(20, 87, 1000, 20),
                                   9, false, cinza);
    lblPreco =
        CriarRotuloCabecalho(pnlCabecalho, QStringLiteral("lblPreco"), QRect(20, 115, 600, 32), 16,
                             true, QColor(0x52, 0x6B, 0x41), QStringLiteral("Preço da composição"));
    lblContexto = CriarRotuloCabecalho(pnlCabecalho, QStringLiteral("lblContexto"),
                                       QRect(20, 158, 1020, 25), 9, false, cinza);
    // Todos vão até a margem direita do nome: com as larguras fixas, abaixo de ~1080 pixels o
    // nome, o grupo e a classe passavam da borda da janela. O que ainda não couber (um nome de
    // três linhas, um grupo longo) termina em "…" e fica inteiro na dica.
    for (QLabel* rotulo : {lblCodigo, lblNome, lblInfo, lblPreco, lblContexto})
        pnlCabecalho->Elasticos.append({rotulo, 40});
    layout->addWidget(pnlCabecalho);

    pgDetalhe = new QTabWidget(this);
    pgDetalhe->setObjectName(QStringLiteral("pgDetalhe"));
    pgDetalhe->setFont(FonteDetalhe(9));
    pgDetalhe->tabBar()->setStyleSheet(
        QStringLiteral("QTabBar::tab { min-width: 150px; height: 28px; }"));
    layout->addWidget(pgDetalhe, 1);

    // Created before the panels because its label and button are passed to them below.
    auto* rodape = new TRodapeDetalhe(this, 750);
    lblStatus = rodape->lblStatus;
    btnFechar = rodape->btnFechar;
    layout->addWidget(rodape);

    // The order of the addTab calls fixes the indexes that pgDetalheChange tests: 0 for the items
    // and 1 for the exploded composition.
    tabComposicao = AbaComGrade(grdItens, QStringLiteral("grdItens"));
    tabComposicao->setObjectName(QStringLiteral("tabComposicao"));
    tabExplodida = AbaComGrade(grdExplodida, QStringLiteral("grdExplodida"));
    tabExplodida->setObjectName(QStringLiteral("tabExplodida"));
    // Placeholder that stays until the tab is first opened and CarregarExplodida replaces it.
    MostrarMensagemNaGrade(grdExplodida, QStringLiteral("Aguardando consulta..."));
    pgDetalhe->addTab(tabComposicao, QStringLiteral("Composição"));
    pgDetalhe->addTab(tabExplodida, QStringLiteral("Composição explodida"));

    // Must come after the two addTab calls above, so that history lands on index 2 and comparison
    // on index 3.
    const TAbasPaineis abas = AdicionarAbasPaineis(
        pgDetalhe, {FCodigo, FEstado, FRegime, FReferencia, lblStatus, btnFechar, {}},
        VarianteHistoricoComposicao(), VarianteComparacaoComposicao());
    FHistorico = abas.Historico;
    FComparacao = abas.Comparacao;
    pgDetalhe->setCurrentIndex(0);
    // Connected after the tabs are in place, because adding the first tab to a QTabWidget already
    // changes the current index and would call the handler during construction.
    connect(pgDetalhe, &QTabWidget::currentChanged, this,
            [this](int indice) { pgDetalheChange(indice); });
    AplicarRegraColunas(grdItens);
}

// Runs synchronously: the header is filled first, then the grid, and both early exits enable the
// close button again.
void TfrmDetalheComposicao::CarregarComposicao() {
    const QString chavePreco = CampoPrecoRegime(FRegime);
    const QString chaveMaoObra = CampoMaoObraRegime(FRegime);
    const QString rotuloRegime = RegimePorCodigo(FRegime)->Texto;
    const QByteArray preco = chavePreco.toUtf8();
    const QByteArray maoObra = chaveMaoObra.toUtf8();

    // processEvents lets the new status text be painted before the query holds the thread. It also
    // dispatches pending clicks, which is why the close button is disabled first.
    lblStatus->setText(QStringLiteral("Consultando composição..."));
    btnFechar->setEnabled(false);
    QCoreApplication::processEvents();

    Json r;
    QString mensagem;
    // Asks for REGIME_TODOS, so the dialog's own regime is applied afterwards, through the field
    // names chosen at the top of the method.
    if (!ConsultarComposicao(FCodigoRecebido, FEstado, REGIME_TODOS, FReferencia, r, mensagem)) {
        lblStatus->setText(mensagem);
        MostrarAviso(this, mensagem, QMessageBox::Critical, QStringLiteral("Consulta"));
        btnFechar->setEnabled(true);
        return;
    }
    lblCodigo->setText(QStringLiteral("COMPOSIÇÃO SINAPI ") + LerTexto(r, "codigo"));
    lblNome->setText(LerTexto(r, "nome"));
    lblInfo->setText(QStringLiteral("Grupo: ") + LerTexto(r, "grupo") +
                     QStringLiteral("    |    Classe: ") + LerTexto(r, "classe") +
                     QStringLiteral("    |    Unidade: ") + LerTexto(r, "unidade"));
    // p is the price and s the labour share as a percentage of it. With p = 200 and s = 35, the
    // context line shows 35 and the amount 200 * 35 / 100 = 70.
    const double p = LerNumero(r, preco.constData());
    const double s = LerNumero(r, maoObra.constData());
    lblPreco->setText(QStringLiteral("Preço ") + rotuloRegime + QStringLiteral(": ") +
                      FormatarMoedaLocal(p));
    lblContexto->setText(QStringLiteral("ESTADO: ") + LerTexto(r, "estado") +
                         QStringLiteral("     |     REFERÊNCIA: ") +
                         FormatarReferenciaPrefixo(LerTexto(r, "data_referencia")) +
                         QStringLiteral("     |     MÃO DE OBRA: ") + FormatarDecimalLocal(s) +
                         QStringLiteral("% (") + FormatarMoedaLocal(p * s / 100) +
                         QStringLiteral(")"));
    for (QLabel* rotulo : {lblNome, lblInfo, lblContexto})
        rotulo->setToolTip(rotulo->text());

    // The tests run left to right, so the key is read from an object that has it. The header stays
    // filled on this exit. An empty array is not caught here: it goes on to give zero rows and a
    // total of 0.
    if (!r.is_object() || !r.contains("itens") || !r["itens"].is_array()) {
        lblStatus->setText(QStringLiteral("A composição não possui itens analíticos."));
        btnFechar->setEnabled(true);
        return;
    }
    const Json& itens = r["itens"];
    // Painting is suspended while the rows are written and must be switched back on after the
    // loop, or the grid would stay frozen.
    grdItens->setUpdatesEnabled(false);
    grdItens->clearContents();
    grdItens->setRowCount(int(itens.size()));
    double total = 0;
    int linha = 0;
    // Unit price comes from the regime's field, and the total adds the raw products rather than
    // the formatted texts. Items of 0.5 x 10 and 2 x 3 give costs of 5 and 6 and a total of 11.
    for (const Json& item : itens) {
        const double q = LerNumero(item, "quantidade");
        const double u = LerNumero(item, preco.constData());
        const double c = q * u;
        total += c;
        DefinirLinhaItens(grdItens, linha++,
                          {LerTexto(item, "tipo"), LerTexto(item, "codigo"), LerTexto(item, "nome"),
                           LerTexto(item, "unidade"), FormatarCoeficiente(q), FormatarMoedaLocal(u),
                           FormatarMoedaLocal(c)});
    }
    grdItens->setUpdatesEnabled(true);
    lblStatus->setText(
        QStringLiteral("Itens: %1    |    Total dos custos parciais (").arg(itens.size()) +
        rotuloRegime + QStringLiteral("): ") + FormatarMoedaLocal(total));
    btnFechar->setEnabled(true);
}

void TfrmDetalheComposicao::CarregarExplodida() {
    // processEvents below can deliver another tab change while the query is still under way; this
    // flag stops a second load from starting inside the first. Both later exits must clear it.
    if (FExplodidaCarregando)
        return;
    FExplodidaCarregando = true;
    lblStatus->setText(QStringLiteral("Consultando composição explodida..."));
    MostrarMensagemNaGrade(grdExplodida, QStringLiteral("Consultando..."));
    QCoreApplication::processEvents();

    // Cache primeiro; a que vem do serviço fica no cache, e a curva ABC do orçamento a encontra
    // ali sem pedir de novo.
    Json r;
    QString mensagem;
    bool doCache = false;
    // On failure FExplodidaCarregada stays false, so opening the tab again repeats the query. The
    // missing-list message is shown in the grid itself, while other failures get a short text
    // there and the detail in the status bar.
    if (!ObterExplosaoDoDetalhe(FCodigo, FEstado, FRegime, FReferencia, r, doCache, mensagem)) {
        MostrarMensagemNaGrade(grdExplodida, mensagem == MENSAGEM_SEM_LISTA_INSUMOS
                                                 ? MENSAGEM_SEM_LISTA_INSUMOS
                                                 : QStringLiteral("Falha na consulta."));
        lblStatus->setText(mensagem);
        FExplodidaCarregando = false;
        return;
    }
    const Json& insumos = r["insumos"];
    grdExplodida->setUpdatesEnabled(false);
    if (insumos.empty()) {
        MostrarMensagemNaGrade(grdExplodida, QStringLiteral("Nenhum insumo encontrado."));
    } else {
        // Removes cell spans, so that none left over from showing a message can merge cells of the
        // data rows.
        grdExplodida->clearSpans();
        grdExplodida->setRowCount(int(insumos.size()));
        int linha = 0;
        for (const Json& item : insumos)
            DefinirLinhaItens(grdExplodida, linha++,
                              {LerTexto(item, "tipo"), LerTexto(item, "codigo"),
                               LerTexto(item, "nome"), LerTexto(item, "unidade"),
                               FormatarCoeficiente(LerNumero(item, "quantidade")),
                               FormatarMoedaLocal(LerNumero(item, "preco_unitario")),
                               FormatarMoedaLocal(LerNumero(item, "valor_total"))});
    }
    grdExplodida->setUpdatesEnabled(true);
    // Also set when the list came back empty, so an empty result is not requested again on the
    // next visit.
    FExplodidaCarregada = true;
    AplicarRegraColunas(grdExplodida);
    lblStatus->setText(
        QStringLiteral("Insumos: %1    |    Custo total dos insumos (").arg(insumos.size()) +
        FRegime + QStringLiteral("): ") + FormatarMoedaLocal(LerNumero(r, "valor_total")));
    FExplodidaCarregando = false;
}

// Index 0 needs nothing, since its grid is filled by CarregarComposicao. The exploded query is
// skipped once loaded or while running, whereas the panels are notified on each visit.
void TfrmDetalheComposicao::pgDetalheChange(int indice) {
    if (indice == 1 && !FExplodidaCarregada && !FExplodidaCarregando)
        CarregarExplodida();
    else if (indice == 2)
        FHistorico->AoMostrar();
    else if (indice == 3)
        FComparacao->AoMostrar();
}

// The base class goes first, then the column rule is applied again to both grids, including the
// one whose tab is hidden.
void TfrmDetalheComposicao::resizeEvent(QResizeEvent* evento) {
    QDialog::resizeEvent(evento);
    AplicarRegraColunas(grdItens);
    AplicarRegraColunas(grdExplodida);
}

} // namespace velquin
