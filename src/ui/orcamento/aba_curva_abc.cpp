/*
 * Builds one tab of the ABC curve window as a stack of two pages, a notice and the content.
 * DefinirCurva keeps its own copy of the curve, classifies the rows by the limits, fills the grid,
 * chart, labels and outside list from that copy, and then switches to the content page.
 * Reclassificar reuses the stored copy when only the limits change, and MostrarAviso switches back
 * to the notice. A request to query again just leaves as a signal, since the tab runs no query
 * itself.
 */
#include "ui/orcamento/aba_curva_abc.h"

#include "orcamento/colunas_curva_abc.h"
#include "orcamento/totais_orcamento.h"
#include "ui/comum/aparencia_detalhe.h"
#include "ui/comum/copia_grade.h"
#include "ui/comum/estilo_grade.h"
#include "ui/orcamento/grafico_pareto.h"
#include "ui/orcamento/modelo_curva_abc.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <numeric>

namespace velquin {

namespace {

const QString SEPARADOR = QStringLiteral("    |    ");

// Célula numa linha só, numa grade que quebra as outras em linhas.
class TDelegadoLinhaUnica : public TDelegadoGrade {
public:
    explicit TDelegadoLinhaUnica(QObject* pai) : TDelegadoGrade(nullptr, pai) {}

protected:
    // The base fills the option first and the two changes come after it, so it cannot put wrapping
    // back. The flag has to be removed here because grdFora turns word wrap on for the whole grid.
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override {
        TDelegadoGrade::initStyleOption(opcao, indice);
        opcao->features &= ~QStyleOptionViewItem::WrapText;
        opcao->textElideMode = Qt::ElideRight;
    }
};

// The colour goes in through the palette's WindowText role: the palette is copied, changed and set
// back, leaving its other roles as they were.
QLabel* Rotulo(QWidget* pai, const char* nome, int pontos, bool negrito, const QColor& cor) {
    auto* rotulo = new QLabel(pai);
    rotulo->setObjectName(QString::fromLatin1(nome));
    rotulo->setFont(FonteDetalhe(pontos, negrito));
    QPalette paleta = rotulo->palette();
    paleta.setColor(QPalette::WindowText, cor);
    rotulo->setPalette(paleta);
    return rotulo;
}

} // namespace

// The order in which the pages are added matters: the notice becomes index 0 and the content index
// 1, the numbers MostrarAviso and DefinirCurva switch to.
TAbaCurvaAbc::TAbaCurvaAbc(const QString& nome, QWidget* pai) : QWidget(pai) {
    setObjectName(nome);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FPaginas = new QStackedWidget(this);
    layout->addWidget(FPaginas);

    // Created without a parent; adding it to the stack further down gives it one, and with it an
    // owner.
    auto* aviso = new QWidget;
    auto* colunaAviso = new QVBoxLayout(aviso);
    colunaAviso->setContentsMargins(20, 20, 20, 20);
    lblAviso = Rotulo(aviso, "lblAviso", 10, false, CinzaTextoSistema());
    lblAviso->setWordWrap(true);
    btnConsultarDeNovo = new QPushButton(QStringLiteral("Consultar de novo"), aviso);
    btnConsultarDeNovo->setObjectName(QStringLiteral("btnConsultarDeNovo"));
    connect(btnConsultarDeNovo, &QPushButton::clicked, this, [this] { emit ConsultarDeNovo(); });
    colunaAviso->addWidget(lblAviso);
    colunaAviso->addWidget(btnConsultarDeNovo, 0, Qt::AlignLeft);
    colunaAviso->addStretch(1);
    FPaginas->addWidget(aviso);

    auto* conteudo = new QWidget;
    auto* coluna = new QVBoxLayout(conteudo);
    coluna->setContentsMargins(8, 8, 8, 8);
    coluna->setSpacing(4);
    const QColor cinza(0x60, 0x60, 0x60);
    lblResumo = Rotulo(conteudo, "lblResumo", 9, true, cinza);
    lblCobertura = Rotulo(conteudo, "lblCobertura", 9, false, cinza);
    lblCobertura->setWordWrap(true);
    // Na curva dos insumos, por que o total não é o custo coberto: uma linha só para isso.
    lblDiferenca = Rotulo(conteudo, "lblDiferenca", 9, false, cinza);
    lblDiferenca->setWordWrap(true);
    lblDiferenca->hide();
    coluna->addWidget(lblResumo);
    coluna->addWidget(lblCobertura);
    coluna->addWidget(lblDiferenca);

    auto* divisao = new QSplitter(Qt::Vertical, conteudo);
    divisao->setObjectName(QStringLiteral("splCurva"));
    // Neither half can be dragged down to nothing, so the grid and the lower panel both stay
    // reachable.
    divisao->setChildrenCollapsible(false);
    grdCurva = new QTableView(divisao);
    grdCurva->setObjectName(QStringLiteral("grdCurva"));
    FModelo = new TModeloCurvaAbc(grdCurva);
    grdCurva->setModel(FModelo);
    grdCurva->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdCurva->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdCurva->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdCurva->verticalHeader()->hide();
    grdCurva->verticalHeader()->setDefaultSectionSize(25);
    AplicarEstiloCurvaAbc(grdCurva);
    // One width per column, in column order. If COLUNAS_ABC grew without a new value here, the
    // extra column would get width 0.
    const int larguras[COLUNAS_ABC] = {62, 70, 330, 66, 100, 110, 120, 122, 116, 56};
    for (int c = 0; c < COLUNAS_ABC; ++c)
        grdCurva->setColumnWidth(c, larguras[c]);
    // Stretch takes over the description's width, so its 330 above is only a starting value.
    grdCurva->horizontalHeader()->setSectionResizeMode(COL_ABC_DESCRICAO, QHeaderView::Stretch);
    // Yields 0, 1, 2 and so on up to COLUNAS_ABC - 1, pairing each title with the field of the
    // same number.
    std::vector<int> campos(COLUNAS_ABC);
    std::iota(campos.begin(), campos.end(), 0);
    new TCopiaSelecao(grdCurva, {TitulosColunasAbc(), campos});

    auto* baixo = new QWidget(divisao);
    auto* linha = new QHBoxLayout(baixo);
    linha->setContentsMargins(0, 4, 0, 0);
    pbPareto = new TGraficoPareto(baixo);
    pbPareto->setObjectName(QStringLiteral("pbPareto"));
    linha->addWidget(pbPareto, 1);
    auto* fora = new QVBoxLayout;
    lblFora = Rotulo(baixo, "lblFora", 9, true, QColor(0x55, 0x44, 0x33));
    grdFora = new QTableWidget(0, int(TitulosForaAbc().size()), baixo);
    grdFora->setObjectName(QStringLiteral("grdFora"));
    grdFora->setHorizontalHeaderLabels(TitulosForaAbc());
    grdFora->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdFora->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdFora->verticalHeader()->hide();
    grdFora->verticalHeader()->setDefaultSectionSize(25);
    AplicarEstiloGrade(grdFora);
    // O motivo é a coluna que importa: ocupa o resto e quebra em linhas, que crescem até
    // mostrá-lo inteiro; tipo, código e quantidade ficam da largura do que mostram; a
    // descrição, numa linha só, cortada com "…" (inteira na dica), como nas outras grades.
    grdFora->setWordWrap(true);
    grdFora->setColumnWidth(2, 150);
    // The view does not take ownership of a column delegate, so the grid is also passed as its
    // parent.
    grdFora->setItemDelegateForColumn(2, new TDelegadoLinhaUnica(grdFora));
    grdFora->horizontalHeader()->setStretchLastSection(true);
    // A largura do motivo muda com a janela e o divisor: as linhas quebram de novo.
    connect(grdFora->horizontalHeader(), &QHeaderView::sectionResized, grdFora,
            [this] { grdFora->resizeRowsToContents(); });
    fora->addWidget(lblFora);
    fora->addWidget(grdFora, 1);
    linha->addLayout(fora, 1);
    // Both widgets were already created inside the splitter; adding them again fixes the order,
    // grid at 0 and lower panel at 1, which the stretch factors rely on.
    divisao->addWidget(grdCurva);
    divisao->addWidget(baixo);
    divisao->setStretchFactor(0, 3);
    divisao->setStretchFactor(1, 2);
    coluna->addWidget(divisao, 1);
    FPaginas->addWidget(conteudo);
    // Until the first curve arrives the tab stands on the notice page, without the button.
    MostrarAviso(QStringLiteral("Aguardando consulta..."), false);
}

// Only switches the page. FCurva and FTemCurva stay as they are, so TemCurva() can be true while a
// notice shows, and only DefinirCurva brings the content back.
void TAbaCurvaAbc::MostrarAviso(const QString& texto, bool consultarDeNovo) {
    lblAviso->setText(texto);
    btnConsultarDeNovo->setVisible(consultarDeNovo);
    FPaginas->setCurrentIndex(0);
}

// Classification has to come before the model and the chart are filled, since both receive the
// rows with their classes. The content page is shown last, once everything on it matches the new
// curve.
void TAbaCurvaAbc::DefinirCurva(const TCurvaAbc& curva, const TLimitesAbc& limites) {
    FCurva = curva;
    FTemCurva = true;
    ClassificarCurva(FCurva.Linhas, limites);
    FModelo->DefinirLinhas(FCurva.Linhas);
    pbPareto->DefinirCurva(FCurva.Linhas, limites);
    lblCobertura->setText(TextoCoberturaAbc(FCurva.Cobertura));
    lblDiferenca->setText(TextoDiferencaComposicoesAbc(FCurva));
    // An empty text means there is nothing to explain, and the hidden label then takes no room in
    // the layout.
    lblDiferenca->setVisible(!lblDiferenca->text().isEmpty());
    lblFora->setText(FCurva.Fora.empty()
                         ? QStringLiteral("Fora da análise: nenhum item, todos entraram na curva.")
                         : QStringLiteral("Fora da análise (%1)").arg(FCurva.Fora.size()));
    PreencherFora();
    AtualizarResumo();
    FPaginas->setCurrentIndex(1);
}

void TAbaCurvaAbc::PreencherFora() {
    // Also trims rows left over from a longer list; setItem below replaces and deletes any old
    // cell.
    grdFora->setRowCount(int(FCurva.Fora.size()));
    for (int r = 0; r < int(FCurva.Fora.size()); ++r)
        for (int c = 0; c < grdFora->columnCount(); ++c) {
            auto* celula = new QTableWidgetItem(TextoCelulaForaAbc(FCurva.Fora[size_t(r)], c));
            // The full text stays readable here when the description is cut.
            celula->setToolTip(celula->text());
            if (c == 3)
                celula->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdFora->setItem(r, c, celula);
        }
    // Fitting these columns changes the room left for the reason, so the row heights are computed
    // afterwards.
    for (const int c : {0, 1, 3})
        grdFora->resizeColumnToContents(c);
    grdFora->resizeRowsToContents();
}

// Before the first curve the new limits are simply dropped; DefinirCurva receives its own.
// Afterwards the rows are reclassified in place, without a new query.
void TAbaCurvaAbc::Reclassificar(const TLimitesAbc& limites) {
    if (!FTemCurva)
        return;
    ClassificarCurva(FCurva.Linhas, limites);
    FModelo->AtualizarClasses(FCurva.Linhas);
    pbPareto->DefinirCurva(FCurva.Linhas, limites);
    AtualizarResumo();
}

void TAbaCurvaAbc::AtualizarResumo() {
    if (FCurva.Linhas.empty()) {
        lblResumo->setText(QStringLiteral("Nenhum item com preço para analisar."));
        return;
    }
    // The position in the result is cast to EClasseAbc, so the entries must come in the enum's
    // order.
    const std::vector<TResumoClasse> resumo = ResumirClasses(FCurva.Linhas);
    QStringList partes;
    for (size_t c = 0; c < resumo.size(); ++c)
        partes << QStringLiteral("Classe %1: %2, %3 (%4)")
                      .arg(TextoClasse(EClasseAbc(c)), TextoItens(resumo[c].Itens),
                           FormatarDinheiro(resumo[c].Total),
                           TextoPercentual(resumo[c].Participacao));
    // The total closes the line: three classes give four parts and three separators.
    partes << QStringLiteral("Total: ") + FormatarDinheiro(FCurva.Total);
    lblResumo->setText(partes.join(SEPARADOR));
}

} // namespace velquin
