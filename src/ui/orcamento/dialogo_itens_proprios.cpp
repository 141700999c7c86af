/*
 * Lists a budget's own items and own compositions in one table and passes editing and deletion to
 * callbacks given by the opener. The dialog changes nothing in the budget itself: it finds the
 * code of the current row, calls the action and rebuilds the table from FOrcamento. Rows are tied
 * to entries by code, not by position, so the selection can be found again after a rebuild.
 */
#include "ui/orcamento/dialogo_itens_proprios.h"

#include "ui/comum/caixa_mensagem.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velquin {

TdlgItensProprios::TdlgItensProprios(const TOrcamento& orcamento, TAcoesItensProprios acoes,
                                     QWidget* pai)
    : QDialog(pai), FOrcamento(orcamento), FAcoes(std::move(acoes)) {
    setObjectName(QStringLiteral("dlgItensProprios"));
    setWindowTitle(QStringLiteral("Itens próprios do orçamento"));
    auto* raiz = new QVBoxLayout(this);
    grdItens = new QTableWidget(0, 4, this);
    grdItens->setObjectName(QStringLiteral("grdItensProprios"));
    grdItens->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Tipo"),
                                         QStringLiteral("Descrição"), QStringLiteral("Unid.")});
    grdItens->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    grdItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdItens->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdItens->setSelectionMode(QAbstractItemView::SingleSelection);
    grdItens->verticalHeader()->hide();
    grdItens->setMinimumSize(560, 220);
    raiz->addWidget(grdItens);

    auto* linha = new QHBoxLayout;
    btnEditar = new QPushButton(QStringLiteral("Editar..."), this);
    btnEditar->setObjectName(QStringLiteral("btnEditarProprio"));
    btnExcluir = new QPushButton(QStringLiteral("Excluir"), this);
    btnExcluir->setObjectName(QStringLiteral("btnExcluirProprio"));
    btnExcluir->setToolTip(QStringLiteral("Só sai o item que nenhuma linha nem composição "
                                          "própria usa"));
    linha->addWidget(btnEditar);
    linha->addWidget(btnExcluir);
    linha->addStretch();
    auto* fechar = new QDialogButtonBox(QDialogButtonBox::Close, this);
    fechar->button(QDialogButtonBox::Close)->setText(QStringLiteral("Fechar"));
    linha->addWidget(fechar);
    raiz->addLayout(linha);

    connect(btnEditar, &QPushButton::clicked, this, [this] { EditarAtual(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { ExcluirAtual(); });
    connect(grdItens, &QTableWidget::cellDoubleClicked, this, [this] { EditarAtual(); });
    // The Close button has the reject role, so the button box reports it through rejected.
    connect(fechar, &QDialogButtonBox::rejected, this, &QDialog::reject);
    Atualizar();
}

// Own items come first and compositions after them, each in the budget's order. The row count is
// set to the sum of both, so the rows written below fill the table exactly.
void TdlgItensProprios::Atualizar() {
    // Must be read before the rows are touched, since shrinking the table can remove the current
    // row.
    const QString atual = CodigoAtual();
    const size_t total = FOrcamento.ItensProprios.size() + FOrcamento.ComposicoesProprias.size();
    grdItens->setRowCount(int(total));
    int i = 0;
    // Writes one row and advances i, which both loops share, so with 3 items the first composition
    // lands on row 3.
    const auto linha = [&](const QString& codigo, const QString& tipo, const QString& descricao,
                           const QString& unidade) {
        const QStringList textos = {codigo, tipo, descricao, unidade};
        for (int c = 0; c < textos.size(); ++c)
            grdItens->setItem(i, c, new QTableWidgetItem(textos.at(c)));
        ++i;
    };
    for (const TItemProprio& item : FOrcamento.ItensProprios)
        linha(item.Codigo, QStringLiteral("Insumo próprio"), item.Descricao, item.Unidade);
    for (const TComposicaoPropria& c : FOrcamento.ComposicoesProprias)
        linha(c.Codigo, QStringLiteral("Composição própria"), c.Descricao, c.Unidade);
    // If the remembered code is gone, as after a deletion, or there was none, the first row is
    // selected. An empty list selects nothing, and both buttons are then disabled.
    if (!EscolherCodigo(atual) && total > 0)
        grdItens->selectRow(0);
    btnEditar->setEnabled(total > 0);
    btnExcluir->setEnabled(total > 0);
}

// Column 0 holds the code. Without a current row the index is -1, and the result is an empty
// string that the actions take as nothing to do.
QString TdlgItensProprios::CodigoAtual() const {
    const int atual = grdItens->currentRow();
    const QTableWidgetItem* item = atual >= 0 ? grdItens->item(atual, 0) : nullptr;
    return item ? item->text() : QString();
}

// An empty code never matches, so the loop does not even start; otherwise the first row with that
// exact text is selected. False leaves the selection as it was.
bool TdlgItensProprios::EscolherCodigo(const QString& codigo) {
    for (int i = 0; !codigo.isEmpty() && i < grdItens->rowCount(); ++i)
        if (grdItens->item(i, 0)->text() == codigo) {
            grdItens->selectRow(i);
            return true;
        }
    return false;
}

void TdlgItensProprios::EditarAtual() {
    // Kept as a copy, because the rebuild replaces the cell it came from.
    const QString codigo = CodigoAtual();
    if (codigo.isEmpty() || !FAcoes.Editar)
        return;
    FAcoes.Editar(codigo);
    Atualizar();
}

void TdlgItensProprios::ExcluirAtual() {
    const QString codigo = CodigoAtual();
    if (codigo.isEmpty() || !FAcoes.Excluir)
        return;
    QString mensagem;
    // A refusal without a message passes silently. The table is rebuilt either way, so it shows
    // the budget as the callback left it.
    if (!FAcoes.Excluir(codigo, mensagem) && !mensagem.isEmpty())
        MostrarAviso(this, mensagem, QMessageBox::Warning);
    Atualizar();
}

} // namespace velquin
