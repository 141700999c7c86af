#include "ui/orcamento/grade_orcamento.h"

#include "ui/orcamento/aviso_celula.h"
#include "ui/orcamento/estilo_orcamento.h"
#include "ui/orcamento/modelo_orcamento.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <algorithm>

namespace velquin {

TGradeOrcamento::TGradeOrcamento(QWidget* pai, TEdicaoOrcamento& edicao, TModeloOrcamento* modelo)
    : QTableView(pai), FEdicao(edicao), FModelo(modelo) {
    setObjectName(QStringLiteral("grdOrcamento"));
    setModel(FModelo);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked);
    setShowGrid(true);
    setWordWrap(false);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(26);
    auto* cabecalho = horizontalHeader();
    cabecalho->setHighlightSections(false);
    cabecalho->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    AplicarEstiloOrcamento(this);
    // As colunas repartem a largura da grade a cada mudança de tamanho (colunas_orcamento.h):
    // nada fica atrás de uma barra de rolagem, e a grade não estreita além do que as mostra.
    cabecalho->setSectionResizeMode(QHeaderView::Fixed);
    cabecalho->setMinimumSectionSize(24);
    setTextElideMode(Qt::ElideRight);
    FLarguras = MedirColunasOrcamento(this);
    setMinimumWidth(LarguraMinimaGradeOrcamento(this, FLarguras));
    viewport()->installEventFilter(this);
    AjustarColunasOrcamento(this, FLarguras);
    // F2 na grade edita o que a linha tem para editar, não só a célula atual: depois de uma
    // adição a célula atual é a descrição, que não se edita num item.
    auto* editar = new QAction(QStringLiteral("Editar"), this);
    editar->setObjectName(QStringLiteral("acEditar"));
    editar->setShortcut(QKeySequence(Qt::Key_F2));
    editar->setShortcutContext(Qt::WidgetShortcut);
    connect(editar, &QAction::triggered, this, [this] { EditarLinhaAtual(); });
    addAction(editar);
    auto* observacao = new QAction(QStringLiteral("Editar observação"), this);
    observacao->setObjectName(QStringLiteral("acEditarObservacao"));
    observacao->setShortcut(QKeySequence(QStringLiteral("Shift+F2")));
    observacao->setShortcutContext(Qt::WidgetShortcut);
    connect(observacao, &QAction::triggered, this, [this] { EditarObservacao(); });
    addAction(observacao);
    // Fechado o editor, a observação volta a sair se não couber.
    connect(itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
        if (FColunaEmEdicao < 0)
            return;
        FColunaEmEdicao = -1;
        AjustarColunasOrcamento(this, FLarguras);
    });
    FAvisoCelula = new TAvisoCelula(this);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { emit SelecaoMudou(); });
    connect(FModelo, &TModeloOrcamento::Recalculado, FAvisoCelula, &TAvisoCelula::Esconder);
    // O motivo fica ao lado da célula, e a linha como estava: corrige-se com F2 ali mesmo.
    connect(FModelo, &TModeloOrcamento::EdicaoRecusada, this,
            [this](const QString& mensagem, const QModelIndex& indice) {
                FAvisoCelula->Mostrar(indice, mensagem);
            });
}

bool TGradeOrcamento::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == viewport() && evento->type() == QEvent::Resize)
        AjustarColunasOrcamento(this, FLarguras, FColunaEmEdicao);
    return QTableView::eventFilter(objeto, evento);
}

std::optional<size_t> TGradeOrcamento::LinhaAtual() const {
    const int linha = currentIndex().row();
    if (linha < 0 || size_t(linha) >= FEdicao.Orcamento().Linhas.size())
        return std::nullopt;
    return size_t(linha);
}

TLugarInsercao TGradeOrcamento::LugarDeInsercao() const {
    const int atual = currentIndex().row();
    return PlanejarInsercao(FEdicao.Orcamento().Linhas,
                            atual >= 0 ? std::optional<size_t>(size_t(atual)) : std::nullopt);
}

std::vector<size_t> TGradeOrcamento::LinhasSelecionadas() const {
    std::vector<size_t> linhas;
    for (const QModelIndex& indice : selectionModel()->selectedRows())
        linhas.push_back(size_t(indice.row()));
    std::sort(linhas.begin(), linhas.end());
    return linhas;
}

void TGradeOrcamento::SelecionarLinha(size_t linha) {
    if (linha >= FEdicao.Orcamento().Linhas.size())
        return;
    const QModelIndex indice = FModelo->index(int(linha), COL_ORC_DESCRICAO);
    selectionModel()->setCurrentIndex(indice, QItemSelectionModel::ClearAndSelect |
                                                  QItemSelectionModel::Rows);
    scrollTo(indice);
}

void TGradeOrcamento::EditarLinhaAtual() {
    const std::optional<size_t> linha = LinhaAtual();
    if (!linha)
        return;
    // Na coluna da observação, o F2 edita a observação; nas outras, a quantidade.
    const bool etapa = FEdicao.Orcamento().Linhas[*linha].EhEtapa();
    if (!etapa && currentIndex().column() == COL_ORC_OBSERVACAO) {
        EditarObservacao();
        return;
    }
    const QModelIndex indice =
        FModelo->index(int(*linha), etapa ? COL_ORC_DESCRICAO : COL_ORC_QUANTIDADE);
    selectionModel()->setCurrentIndex(indice, QItemSelectionModel::NoUpdate);
    edit(indice);
}

void TGradeOrcamento::EditarObservacao() {
    const std::optional<size_t> linha = LinhaAtual();
    if (!linha || FEdicao.Orcamento().Linhas[*linha].EhEtapa())
        return;
    const QModelIndex indice = FModelo->index(int(*linha), COL_ORC_OBSERVACAO);
    // Numa grade estreita a coluna está escondida: aparece enquanto o editor estiver aberto.
    if (isColumnHidden(COL_ORC_OBSERVACAO)) {
        FColunaEmEdicao = COL_ORC_OBSERVACAO;
        AjustarColunasOrcamento(this, FLarguras, FColunaEmEdicao);
        // A barra de rolagem só conheceria a coluna nova no próximo giro do laço de eventos,
        // e o scrollTo deixaria o editor fora da vista, à direita.
        updateGeometries();
    }
    selectionModel()->setCurrentIndex(indice, QItemSelectionModel::NoUpdate);
    scrollTo(indice);
    edit(indice);
}

void TGradeOrcamento::EditarTitulo(size_t linha) {
    edit(FModelo->index(int(linha), COL_ORC_DESCRICAO));
}

void TGradeOrcamento::SubirLinha() {
    const int atual = currentIndex().row();
    size_t nova = 0;
    if (atual >= 0 && FEdicao.Subir(size_t(atual), nova))
        SelecionarLinha(nova);
}

void TGradeOrcamento::DescerLinha() {
    const int atual = currentIndex().row();
    size_t nova = 0;
    if (atual >= 0 && FEdicao.Descer(size_t(atual), nova))
        SelecionarLinha(nova);
}

} // namespace velquin
