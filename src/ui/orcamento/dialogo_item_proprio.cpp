/*
 * Edits one own item through a form whose visible rows depend on two choices: one price or one per
 * regime, and quotation or own source. The constructor fills the fields, and Atualizar then shows
 * the rows that fit the choices, running again whenever either changes. LerItem does the reverse,
 * building a new item from the fields that apply and validating it before the caller's item is
 * replaced. accept uses it to decide whether the dialog may close, and EditarItemProprioComDialogo
 * calls it again to deliver the result.
 */
#include "ui/orcamento/dialogo_item_proprio.h"

#include "domain/codigos.h"
#include "domain/dinheiro.h"
#include "orcamento/itens_proprios.h"
#include "ui/comum/caixa_mensagem.h"
#include "ui/comum/campo_data.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velquin {

namespace {

// A missing price becomes an empty field, which keeps it distinct from a price of zero.
QString TextoPreco(const std::optional<TPreco>& preco) {
    return preco ? FormatarPrecoDecimal(*preco, CASAS_PRECO, 2) : QString();
}

QLineEdit* Campo(QWidget* pai, const char* nome, int maximo) {
    auto* campo = new QLineEdit(pai);
    campo->setObjectName(QString::fromLatin1(nome));
    campo->setMaxLength(maximo);
    return campo;
}

} // namespace

TdlgItemProprio::TdlgItemProprio(const TItemProprio& item, bool novo, QWidget* pai) : QDialog(pai) {
    setObjectName(QStringLiteral("dlgItemProprio"));
    setWindowTitle(novo ? QStringLiteral("Novo item próprio") : QStringLiteral("Item próprio"));
    auto* raiz = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    raiz->addLayout(form);

    edCodigo = Campo(this, "edCodigo", int(TAMANHO_MAXIMO_CODIGO_PROPRIO));
    edCodigo->setText(item.Codigo);
    edCodigo->setReadOnly(!novo);
    edCodigo->setToolTip(QStringLiteral("O código do escritório, com ao menos uma letra (como "
                                        "\"P-0001\"): nunca se confunde com um do SINAPI"));
    form->addRow(QStringLiteral("Código:"), edCodigo);
    edDescricao = Campo(this, "edDescricao", int(TAMANHO_MAXIMO_DESCRICAO_PROPRIA));
    edDescricao->setText(item.Descricao);
    edDescricao->setMinimumWidth(360);
    form->addRow(QStringLiteral("Descrição:"), edDescricao);
    edUnidade = Campo(this, "edUnidade", int(TAMANHO_MAXIMO_UNIDADE_PROPRIA));
    edUnidade->setText(item.Unidade);
    form->addRow(QStringLiteral("Unidade:"), edUnidade);

    // True only when there is a first price and the other two equal it. With 10, 10 and 10 it
    // holds; with 10, 10 and none it does not, because an empty optional differs from a filled
    // one.
    const bool unico =
        item.Precos[0] && item.Precos[1] == item.Precos[0] && item.Precos[2] == item.Precos[0];
    chkPrecoUnico = new QCheckBox(QStringLiteral("Um preço para todos os regimes"), this);
    chkPrecoUnico->setObjectName(QStringLiteral("chkPrecoUnico"));
    // An item with no price at all also starts in single-price mode, which covers a blank new
    // item. If only some regimes have a price, the separate fields open, so the gaps stay visible.
    chkPrecoUnico->setChecked(unico || item.Precos == TPrecosItem{});
    form->addRow(QString(), chkPrecoUnico);
    edPreco = Campo(this, "edPreco", 30);
    edPreco->setText(TextoPreco(item.Precos[0]));
    form->addRow(QStringLiteral("Preço unitário (R$):"), edPreco);
    for (int r = 0; r < QUANTIDADE_REGIMES; ++r) {
        const TRegime& regime = Regimes().at(r);
        // The regime code completes the object name. The temporary string lives until Campo
        // returns, and Campo makes its own QString from it.
        edPrecos[size_t(r)] = Campo(this, ("edPreco" + regime.Codigo.toStdString()).c_str(), 30);
        edPrecos[size_t(r)]->setText(TextoPreco(item.Precos[size_t(r)]));
        form->addRow(regime.Texto + QStringLiteral(" (R$):"), edPrecos[size_t(r)]);
    }

    cbFonte = new QComboBox(this);
    cbFonte->setObjectName(QStringLiteral("cbFonte"));
    // Quotation must remain the first entry: Atualizar recognizes it by index 0 and the selection
    // below relies on the same order. LerItem uses the stored value instead.
    cbFonte->addItem(TextoFonte(EFonteItemProprio::Cotacao), int(EFonteItemProprio::Cotacao));
    cbFonte->addItem(TextoFonte(EFonteItemProprio::Proprio), int(EFonteItemProprio::Proprio));
    cbFonte->setCurrentIndex(item.Fonte == EFonteItemProprio::Cotacao ? 0 : 1);
    form->addRow(QStringLiteral("Fonte:"), cbFonte);
    edFornecedor = Campo(this, "edFornecedor", int(TAMANHO_MAXIMO_TEXTO_COTACAO));
    edFornecedor->setText(item.Fornecedor);
    form->addRow(QStringLiteral("Fornecedor:"), edFornecedor);
    edData = new TCampoData(this);
    edData->setObjectName(QStringLiteral("edData"));
    edData->setCalendarPopup(true);
    const QDate data = QDate::fromString(item.DataCotacao, Qt::ISODate);
    // An empty or unreadable stored date gives an invalid QDate, and the field then starts at
    // today.
    edData->setDate(data.isValid() ? data : QDate::currentDate());
    form->addRow(QStringLiteral("Data da cotação:"), edData);
    edDocumento = Campo(this, "edDocumento", int(TAMANHO_MAXIMO_TEXTO_COTACAO));
    edDocumento->setText(item.Documento);
    form->addRow(QStringLiteral("Documento:"), edDocumento);
    // Atualizar reaches the rows through this pointer, so it must be set before the first call.
    FForm = form;

    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botoes->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    connect(botoes, &QDialogButtonBox::accepted, this, &TdlgItemProprio::accept);
    connect(botoes, &QDialogButtonBox::rejected, this, &TdlgItemProprio::reject);
    raiz->addWidget(botoes);

    // Connected after the initial values are in place, so filling the form does not trigger
    // Atualizar while FForm is still null. The explicit call below sets the first layout.
    connect(chkPrecoUnico, &QCheckBox::toggled, this, [this] { Atualizar(); });
    connect(cbFonte, &QComboBox::currentIndexChanged, this, [this] { Atualizar(); });
    Atualizar();
}

// Hiding a row through the form layout takes its label along. Hidden fields keep their text, so
// switching a choice back brings the earlier entries back.
void TdlgItemProprio::Atualizar() {
    const bool unico = chkPrecoUnico->isChecked();
    FForm->setRowVisible(edPreco, unico);
    for (QLineEdit* preco : edPrecos)
        FForm->setRowVisible(preco, !unico);
    const bool cotacao = cbFonte->currentIndex() == 0;
    for (QWidget* campo : {static_cast<QWidget*>(edFornecedor), static_cast<QWidget*>(edData),
                           static_cast<QWidget*>(edDocumento)})
        FForm->setRowVisible(campo, cotacao);
    // Fits the window to the rows now visible, which may be fewer than before.
    adjustSize();
}

// Reads only the fields of the chosen modes, so text left in hidden rows is neither checked nor
// stored.
bool TdlgItemProprio::LerItem(TItemProprio& item, QString& mensagem) const {
    TItemProprio lido;
    lido.Codigo = edCodigo->text().trimmed().toUpper();
    lido.Descricao = edDescricao->text().trimmed();
    lido.Unidade = edUnidade->text().trimmed();
    if (chkPrecoUnico->isChecked()) {
        std::optional<TPreco> preco;
        if (!LerPrecoProprio(edPreco->text(), preco, mensagem))
            return false;
        lido.Precos.fill(preco);
    } else {
        for (size_t r = 0; r < lido.Precos.size(); ++r)
            if (!LerPrecoProprio(edPrecos[r]->text(), lido.Precos[r], mensagem)) {
                // The price reader does not know which field it was given, so the regime name is
                // put in front of its message.
                mensagem = Regimes().at(qsizetype(r)).Texto + QStringLiteral(": ") + mensagem;
                return false;
            }
    }
    lido.Fonte = EFonteItemProprio(cbFonte->currentData().toInt());
    // With the other source, supplier, date and document stay at their defaults, even if they were
    // filled in before the choice changed.
    if (lido.Fonte == EFonteItemProprio::Cotacao) {
        lido.Fornecedor = edFornecedor->text().trimmed();
        lido.DataCotacao = edData->date().toString(Qt::ISODate);
        lido.Documento = edDocumento->text().trimmed();
    }
    if (!ValidarItemProprio(lido, mensagem))
        return false;
    // Reached only after validation, so no failure path above leaves the caller's item half
    // written.
    item = std::move(lido);
    return true;
}

// A refused item shows the reason and leaves the dialog open with the fields intact.
void TdlgItemProprio::accept() {
    QString mensagem;
    TItemProprio item;
    if (!LerItem(item, mensagem)) {
        MostrarAviso(this, mensagem, QMessageBox::Warning);
        return;
    }
    QDialog::accept();
}

bool EditarItemProprioComDialogo(QWidget* pai, TItemProprio& item, bool novo) {
    TdlgItemProprio dialogo(item, novo, pai);
    if (ExecutarModal(&dialogo) != QDialog::Accepted)
        return false;
    QString mensagem;
    // Reads the closed dialog's fields, still alive on the stack; a cancelled dialog never gets
    // here and the item keeps its values.
    if (!dialogo.LerItem(item, mensagem)) {
        MostrarAviso(pai, mensagem, QMessageBox::Warning);
        return false;
    }
    return true;
}

} // namespace velquin
