#pragma once

// Diálogo do item próprio ("Novo item próprio", "Item próprio"): código, descrição, unidade,
// o preço (um para todos os regimes ou um por regime) e a fonte — a cotação com fornecedor,
// data e documento, ou o próprio escritório. As regras são do núcleo
// (orcamento/itens_proprios.h); o diálogo só lê os campos e mostra a recusa.

#include "orcamento/orcamento.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QWidget;

namespace velquin {
class TCampoData;
}

namespace velquin {

class TdlgItemProprio : public QDialog {
    Q_OBJECT
public:
    // "novo": o código pode ser escolhido; na edição ele fica fixo (é o que as linhas usam).
    TdlgItemProprio(const TItemProprio& item, bool novo, QWidget* pai = nullptr);

    // O item como os campos o dizem; false e a mensagem quando algum não vale.
    bool LerItem(TItemProprio& item, QString& mensagem) const;

    void accept() override;

private:
    void Atualizar();

    QFormLayout* FForm = nullptr;
    QLineEdit* edCodigo = nullptr;
    QLineEdit* edDescricao = nullptr;
    QLineEdit* edUnidade = nullptr;
    QCheckBox* chkPrecoUnico = nullptr;
    QLineEdit* edPreco = nullptr;
    std::array<QLineEdit*, QUANTIDADE_REGIMES> edPrecos{};
    QComboBox* cbFonte = nullptr;
    QLineEdit* edFornecedor = nullptr;
    TCampoData* edData = nullptr;
    QLineEdit* edDocumento = nullptr;
};

// Mostra o diálogo; no OK, "item" fica com o que foi digitado (já validado).
bool EditarItemProprioComDialogo(QWidget* pai, TItemProprio& item, bool novo);

} // namespace velquin
