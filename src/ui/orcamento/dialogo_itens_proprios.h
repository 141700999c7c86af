#pragma once

// Diálogo "Itens próprios do orçamento": a lista dos insumos e das composições próprios (também
// os que vieram de uma biblioteca e nenhuma linha usa), com "Editar..." e "Excluir". Quem abre
// faz a edição e a exclusão (a recusa de um item em uso é do núcleo, edicao_orcamento.h); a
// lista é relida do orçamento depois de cada uma.

#include "orcamento/orcamento.h"

#include <QDialog>
#include <functional>

class QPushButton;
class QTableWidget;

namespace velquin {

struct TAcoesItensProprios {
    std::function<void(const QString& codigo)> Editar;
    // false e a mensagem quando o item não sai.
    std::function<bool(const QString& codigo, QString& mensagem)> Excluir;
};

class TdlgItensProprios : public QDialog {
    Q_OBJECT
public:
    // "orcamento" é lido a cada atualização: a referência tem de valer enquanto o diálogo vive.
    TdlgItensProprios(const TOrcamento& orcamento, TAcoesItensProprios acoes,
                      QWidget* pai = nullptr);

    // O código da linha escolhida; vazio sem escolha.
    QString CodigoAtual() const;
    bool EscolherCodigo(const QString& codigo);
    void EditarAtual();
    void ExcluirAtual();

private:
    void Atualizar();

    const TOrcamento& FOrcamento;
    TAcoesItensProprios FAcoes;
    QTableWidget* grdItens = nullptr;
    QPushButton* btnEditar = nullptr;
    QPushButton* btnExcluir = nullptr;
};

} // namespace velquin
