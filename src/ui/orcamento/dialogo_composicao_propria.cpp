/*
 * Edits an own composition on a private copy of its items, so the caller's object changes only
 * after the user confirms and validation passes. The constructor copies the items into FItens, and
 * adding or removing works on that vector. Each change ends in Atualizar, which redraws the table
 * and the price label from it, so FItens is the truth and the table a view of it. The code,
 * description and unit stay in their fields until LerComposicao gathers them with FItens. That
 * reading happens twice, in accept to decide whether the dialog may close, and in
 * EditarComposicaoPropriaComDialogo to hand over the result.
 */
#include "ui/orcamento/dialogo_composicao_propria.h"

#include "domain/codigos.h"
#include "domain/dinheiro.h"
#include "orcamento/composicoes_proprias.h"
#include "orcamento/itens_orcamento.h"
#include "orcamento/itens_proprios.h"
#include "ui/comum/caixa_mensagem.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace velquin {

namespace {

// Whatever is neither a composition nor an own item falls through to "Insumo", so a new type would
// show up under that name until it gets a branch here.
QString TextoTipo(const QString& tipo) {
    return tipo == TIPO_COMPOSICAO ? QStringLiteral("Composição")
           : tipo == TIPO_PROPRIO  ? QStringLiteral("Insumo próprio")
                                   : QStringLiteral("Insumo");
}

// Takes the price at index r as belonging to Regimes().at(r), so both must keep the same order. A
// regime without a price says so in words instead of showing a zero.
QString TextoPrecos(const TPrecosItem& precos) {
    QStringList partes;
    for (int r = 0; r < QUANTIDADE_REGIMES; ++r) {
        const auto& p = precos[size_t(r)];
        partes << Regimes().at(r).Texto + QStringLiteral(": ") +
                      (p ? FormatarPreco(*p) : QStringLiteral("sem preço"));
    }
    return QStringLiteral("Preço unitário — ") + partes.join(QStringLiteral("; "));
}

} // namespace

TdlgComposicaoPropria::TdlgComposicaoPropria(const TComposicaoPropria& composicao,
                                             std::vector<TItemProprio> proprios,
                                             TProcuraItemComposicao procura, QWidget* pai,
                                             bool nova)
    : QDialog(pai), FProprios(std::move(proprios)), FProcura(std::move(procura)),
      FItens(composicao.Itens) {
    setObjectName(QStringLiteral("dlgComposicaoPropria"));
    setWindowTitle(nova ? QStringLiteral("Nova composição própria")
                        : QStringLiteral("Composição própria"));
    auto* raiz = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    raiz->addLayout(form);
    edCodigo = new QLineEdit(composicao.Codigo, this);
    edCodigo->setObjectName(QStringLiteral("edCodigo"));
    edCodigo->setMaxLength(int(TAMANHO_MAXIMO_CODIGO_PROPRIO));
    edCodigo->setReadOnly(!nova);
    form->addRow(QStringLiteral("Código:"), edCodigo);
    edDescricao = new QLineEdit(composicao.Descricao, this);
    edDescricao->setObjectName(QStringLiteral("edDescricao"));
    edDescricao->setMaxLength(int(TAMANHO_MAXIMO_DESCRICAO_PROPRIA));
    edDescricao->setMinimumWidth(420);
    form->addRow(QStringLiteral("Descrição:"), edDescricao);
    edUnidade = new QLineEdit(composicao.Unidade, this);
    edUnidade->setObjectName(QStringLiteral("edUnidade"));
    edUnidade->setMaxLength(int(TAMANHO_MAXIMO_UNIDADE_PROPRIA));
    form->addRow(QStringLiteral("Unidade:"), edUnidade);

    grdItens = new QTableWidget(0, 5, this);
    grdItens->setObjectName(QStringLiteral("grdItens"));
    grdItens->setHorizontalHeaderLabels({QStringLiteral("Tipo"), QStringLiteral("Código"),
                                         QStringLiteral("Descrição"), QStringLiteral("Unid."),
                                         QStringLiteral("Coeficiente")});
    grdItens->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    grdItens->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdItens->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdItens->verticalHeader()->hide();
    grdItens->setMinimumHeight(160);
    raiz->addWidget(grdItens);

    auto* linha = new QHBoxLayout;
    cbTipoItem = new QComboBox(this);
    cbTipoItem->setObjectName(QStringLiteral("cbTipoItem"));
    // The type itself travels as the entry's data and the translated text is for display only;
    // AdicionarItem reads the data, so the labels can change freely.
    for (const QString& tipo : {TIPO_INSUMO, TIPO_COMPOSICAO, TIPO_PROPRIO})
        cbTipoItem->addItem(TextoTipo(tipo), tipo);
    edCodigoItem = new QLineEdit(this);
    edCodigoItem->setObjectName(QStringLiteral("edCodigoItem"));
    edCodigoItem->setPlaceholderText(QStringLiteral("Código"));
    edCoeficiente = new QLineEdit(this);
    edCoeficiente->setObjectName(QStringLiteral("edCoeficiente"));
    edCoeficiente->setPlaceholderText(QStringLiteral("Coeficiente"));
    auto* adicionar = new QPushButton(QStringLiteral("Adicionar item"), this);
    adicionar->setObjectName(QStringLiteral("btnAdicionarItem"));
    // Push buttons inside a QDialog are autoDefault unless told otherwise, and would take Enter
    // from the OK button when focused. The remove button is set the same way.
    adicionar->setAutoDefault(false);
    auto* remover = new QPushButton(QStringLiteral("Remover item"), this);
    remover->setObjectName(QStringLiteral("btnRemoverItem"));
    remover->setAutoDefault(false);
    linha->addWidget(cbTipoItem);
    linha->addWidget(edCodigoItem);
    linha->addWidget(edCoeficiente);
    linha->addWidget(adicionar);
    linha->addWidget(remover);
    raiz->addLayout(linha);
    lblPrecos = new QLabel(this);
    lblPrecos->setObjectName(QStringLiteral("lblPrecos"));
    lblPrecos->setWordWrap(true);
    raiz->addWidget(lblPrecos);

    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botoes->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    connect(botoes, &QDialogButtonBox::accepted, this, &TdlgComposicaoPropria::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &TdlgComposicaoPropria::reject);
    raiz->addWidget(botoes);

    connect(adicionar, &QPushButton::clicked, this, [this] { AdicionarItemDosCampos(); });
    // Enter nos campos do item acrescenta o item; sem o filtro, o OK padrão fecharia o
    // diálogo com a composição pela metade.
    edCodigoItem->installEventFilter(this);
    edCoeficiente->installEventFilter(this);
    connect(remover, &QPushButton::clicked, this, [this] {
        // Row i of the table is FItens[i], which holds because Atualizar fills the rows in vector
        // order and the table is not sortable. currentRow is -1 when there is no current row,
        // hence the check before the index is used. Only the current row goes, even with several
        // selected.
        const int atual = grdItens->currentRow();
        if (atual >= 0 && size_t(atual) < FItens.size()) {
            FItens.erase(FItens.begin() + atual);
            Atualizar();
        }
    });
    // Has to come after the table and the price label are created, as it writes to both.
    Atualizar();
    // Na edição o código é fixo: o cursor começa na descrição.
    if (!nova)
        edDescricao->setFocus();
}

// Shared by the button and by Enter in the item fields, so both paths show a refusal the same way.
void TdlgComposicaoPropria::AdicionarItemDosCampos() {
    QString mensagem;
    // Sem mensagem, quem procurou já disse por quê (falha ou cancelamento da consulta).
    if (!AdicionarItem(mensagem) && !mensagem.isEmpty())
        MostrarAviso(this, mensagem, QMessageBox::Warning);
}

// Returning true consumes the key press, so it never reaches the dialog and its default button.
// Both Return and the keypad Enter count; other keys and objects go on to the base class.
bool TdlgComposicaoPropria::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress && (objeto == edCodigoItem || objeto == edCoeficiente)) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            AdicionarItemDosCampos();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Rebuilds every row instead of patching the one that changed. The table owns the cells given to
// setItem and deletes those they replace, so repeated calls do not pile them up.
void TdlgComposicaoPropria::Atualizar() {
    grdItens->setRowCount(int(FItens.size()));
    for (int i = 0; i < int(FItens.size()); ++i) {
        const TItemComposicaoPropria& item = FItens[size_t(i)];
        const QStringList textos = {TextoTipo(item.Tipo), item.Codigo, item.Descricao, item.Unidade,
                                    FormatarDecimal(item.Coeficiente, CASAS_COEFICIENTE, 0)};
        for (int c = 0; c < textos.size(); ++c)
            grdItens->setItem(i, c, new QTableWidgetItem(textos.at(c)));
    }
    // The price calculation wants a whole composition, so a temporary one carries just the items;
    // the code, description and unit being typed play no part in the label.
    TComposicaoPropria c;
    c.Itens = FItens;
    lblPrecos->setText(TextoPrecos(PrecosDaComposicao(c, FProprios)));
}

// The checks on the typed text and on duplicates run before the lookup, so a bad entry never
// starts a query. FItens and the fields change only at the end: after a failure the typed text is
// still there to be corrected.
bool TdlgComposicaoPropria::AdicionarItem(QString& mensagem) {
    TItemComposicaoPropria item;
    item.Tipo = cbTipoItem->currentData().toString();
    // Normalizing first makes the duplicate check below compare codes in one form. An empty result
    // means the text is not a code of the chosen type, and the rule differs between own items and
    // the others.
    item.Codigo = item.Tipo == TIPO_PROPRIO ? NormalizarCodigoProprio(edCodigoItem->text())
                                            : NormalizarCodigo(edCodigoItem->text());
    if (item.Codigo.isEmpty()) {
        // The message quotes at most 20 characters of what was typed, so a long paste does not
        // stretch the warning.
        mensagem =
            QStringLiteral("\"%1\" não é um código de %2.")
                .arg(edCodigoItem->text().trimmed().left(20), TextoTipo(item.Tipo).toLower());
        return false;
    }
    // The reading fills item.Coeficiente, which is compared with zero only when the reading
    // succeeded, thanks to the short circuit.
    if (LerNumeroBrasileiro(edCoeficiente->text(), CASAS_COEFICIENTE, COEFICIENTE_MAXIMO,
                            item.Coeficiente) != ELeituraNumero::Ok ||
        item.Coeficiente <= 0) {
        mensagem = QStringLiteral("O coeficiente deve ser um número maior que zero, com vírgula "
                                  "decimal (como \"0,35\").");
        return false;
    }
    // Type and code together identify an item: the same code may appear once as an input and once
    // as a composition, but not twice under one type.
    for (const TItemComposicaoPropria& existente : FItens)
        if (existente.Tipo == item.Tipo && existente.Codigo == item.Codigo) {
            mensagem = QStringLiteral("O item %1 já está na composição.").arg(item.Codigo);
            return false;
        }
    // Own items are resolved from the list given to the constructor, without calling FProcura. No
    // price is set here; Atualizar passes FProprios to the calculation along with the items.
    if (item.Tipo == TIPO_PROPRIO) {
        const TItemProprio* proprio = ProcurarItemProprio(FProprios, item.Codigo);
        if (!proprio) {
            mensagem =
                QStringLiteral("O insumo próprio %1 não está no orçamento.").arg(item.Codigo);
            return false;
        }
        item.Descricao = proprio->Descricao;
        item.Unidade = proprio->Unidade;
    } else if (!FProcura || !FProcura(item, mensagem)) {
        // Calling an empty std::function would throw, so it is tested first. In that case the
        // message stays as it came, and AdicionarItemDosCampos shows nothing if it is empty.
        return false;
    }
    FItens.push_back(std::move(item));
    edCodigoItem->clear();
    edCoeficiente->clear();
    Atualizar();
    return true;
}

// Works on a local object and moves it out only after validation, so a refusal leaves the caller's
// composition as it was. FItens is copied, not moved, which lets accept and the opener each call
// this.
bool TdlgComposicaoPropria::LerComposicao(TComposicaoPropria& composicao, QString& mensagem) const {
    TComposicaoPropria lida;
    lida.Codigo = edCodigo->text().trimmed().toUpper();
    lida.Descricao = edDescricao->text().trimmed();
    lida.Unidade = edUnidade->text().trimmed();
    lida.Itens = FItens;
    if (!ValidarComposicaoPropria(lida, FProprios, mensagem))
        return false;
    composicao = std::move(lida);
    return true;
}

// Returning without calling the base class keeps the dialog open with everything typed, so the
// user can correct it.
void TdlgComposicaoPropria::accept() {
    QString mensagem;
    TComposicaoPropria composicao;
    if (!LerComposicao(composicao, mensagem)) {
        MostrarAviso(this, mensagem, QMessageBox::Warning);
        return;
    }
    QDialog::accept();
}

bool EditarComposicaoPropriaComDialogo(QWidget* pai, TComposicaoPropria& composicao,
                                       const std::vector<TItemProprio>& proprios,
                                       const TProcuraItemComposicao& procura, bool nova) {
    TdlgComposicaoPropria dialogo(composicao, proprios, procura, pai, nova);
    if (ExecutarModal(&dialogo) != QDialog::Accepted)
        return false;
    QString mensagem;
    // The dialog is closed by now but still alive on the stack, so its fields can be read.
    // Cancelling returns before this point and leaves the composition untouched.
    if (!dialogo.LerComposicao(composicao, mensagem)) {
        MostrarAviso(pai, mensagem, QMessageBox::Warning);
        return false;
    }
    return true;
}

} // namespace velquin
