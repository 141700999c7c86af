#pragma once

// A grade do orçamento sobre TEdicaoOrcamento: uma linha por etapa ou item, com o número, o
// tipo, a fonte ("SINAPI", "Cotação", "Próprio"), o código, a descrição, a unidade, a quantidade
// (editável nos itens, como número ou como conta), o preço unitário e o total no regime
// escolhido, a marca de fornecimento (caixa de seleção: BDI reduzido), o preço unitário e o
// total com o BDI da linha nesse regime e a observação da linha (editável). Acompanha cada
// edição linha a linha (inserir, remover, mover, alterar), sem recarregar a grade inteira. As
// colunas, os títulos e o alinhamento vêm da tabela das colunas do orçamento
// (orcamento/colunas_orcamento.h): a grade é a saída ESaidaOrcamento::Grade.

#include "orcamento/colunas_orcamento.h"
#include "orcamento/edicao_orcamento.h"

#include <QAbstractTableModel>

namespace velquin {

// Papel com true nas células que dizem "sem preço" (o estilo as pinta de cinza).
inline constexpr int PAPEL_SEM_PRECO = Qt::UserRole + 1;
// Papel com true nas linhas de etapa.
inline constexpr int PAPEL_ETAPA = Qt::UserRole + 2;

class TModeloOrcamento : public QAbstractTableModel, private IObservadorOrcamento {
    Q_OBJECT
public:
    TModeloOrcamento(TEdicaoOrcamento& edicao, QObject* pai = nullptr);
    ~TModeloOrcamento() override;

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao,
                        int papel = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& indice) const override;
    // Quantidade (número ou conta) e observação dos itens, título das etapas; nos itens
    // próprios também a descrição, a unidade e o preço do regime mostrado (o item muda em todas
    // as suas linhas). Texto recusado emite EdicaoRecusada e a linha fica como estava. A marca
    // de fornecimento muda pela caixa de seleção (Qt::CheckStateRole).
    bool setData(const QModelIndex& indice, const QVariant& valor,
                 int papel = Qt::EditRole) override;

signals:
    void EdicaoRecusada(const QString& mensagem, const QModelIndex& indice);
    // Fim de qualquer mudança do orçamento (edição, desfazer, carga): totais já refeitos.
    void Recalculado();

private:
    void AntesDeInserir(size_t posicao, size_t quantidade) override;
    void DepoisDeInserir() override;
    void AntesDeRemover(size_t posicao, size_t quantidade) override;
    void DepoisDeRemover() override;
    void AntesDeMover(size_t inicio, size_t quantidade, size_t destino) override;
    void DepoisDeMover() override;
    void LinhasAlteradas(size_t inicio, size_t quantidade) override;
    void ContextoAlterado() override;
    void AntesDeRecarregar() override;
    void TotaisRecalculados() override;

    QVariant Texto(int linha, int coluna) const;
    bool EditarItemProprio(int linha, int coluna, const QString& texto, QString& mensagem);

    TEdicaoOrcamento& FEdicao;
    bool FRecarregando = false;
};

} // namespace velquin
