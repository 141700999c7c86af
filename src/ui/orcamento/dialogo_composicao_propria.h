#pragma once

// Diálogo "Nova composição própria" (ou "Composição própria", a que já existe): código, descrição,
// unidade e os itens com coeficiente — insumos e composições do SINAPI (procurados pela consulta do
// programa, cache primeiro) ou insumos próprios do orçamento —, com o preço unitário de cada regime
// refeito a cada item. Quem abre dá a procura (TProcuraItemComposicao) e a lista de insumos
// próprios; as regras são do núcleo (orcamento/composicoes_proprias.h).

#include "orcamento/orcamento.h"

#include <QDialog>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace velquin {

// Preenche descrição, unidade e preços do item (tipo e código já dados); false e a mensagem
// quando o item não existe no contexto do orçamento ou a consulta falha.
using TProcuraItemComposicao = std::function<bool(TItemComposicaoPropria& item, QString& mensagem)>;

class TdlgComposicaoPropria : public QDialog {
    Q_OBJECT
public:
    // "nova": o código pode ser escolhido; na edição ele fica fixo (é o que as linhas usam).
    TdlgComposicaoPropria(const TComposicaoPropria& composicao, std::vector<TItemProprio> proprios,
                          TProcuraItemComposicao procura, QWidget* pai = nullptr, bool nova = true);

    bool LerComposicao(TComposicaoPropria& composicao, QString& mensagem) const;
    // O item dos campos de baixo entra na lista (procurado); false e a mensagem se não entrou.
    bool AdicionarItem(QString& mensagem);

    void accept() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void AdicionarItemDosCampos();
    void Atualizar();

    std::vector<TItemProprio> FProprios;
    TProcuraItemComposicao FProcura;
    std::vector<TItemComposicaoPropria> FItens;

    QLineEdit* edCodigo = nullptr;
    QLineEdit* edDescricao = nullptr;
    QLineEdit* edUnidade = nullptr;
    QTableWidget* grdItens = nullptr;
    QComboBox* cbTipoItem = nullptr;
    QLineEdit* edCodigoItem = nullptr;
    QLineEdit* edCoeficiente = nullptr;
    QLabel* lblPrecos = nullptr;
};

// Mostra o diálogo; no OK, "composicao" fica com o que foi montado (já validado).
bool EditarComposicaoPropriaComDialogo(QWidget* pai, TComposicaoPropria& composicao,
                                       const std::vector<TItemProprio>& proprios,
                                       const TProcuraItemComposicao& procura, bool nova = true);

} // namespace velquin
