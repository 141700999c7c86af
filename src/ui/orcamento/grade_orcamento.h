#pragma once

// A grade do orçamento: as colunas que repartem a largura, a linha atual e a seleção, onde entram
// os itens novos (insercao_orcamento.h), o F2 (o que a linha tem para editar) e o Shift+F2 (a
// observação, à vista enquanto a edita), subir e descer, e o motivo de uma edição recusada ao
// lado da célula.

#include "orcamento/edicao_orcamento.h"
#include "orcamento/insercao_orcamento.h"
#include "ui/orcamento/colunas_orcamento.h"

#include <QTableView>
#include <optional>
#include <vector>

namespace velquin {

class TAvisoCelula;
class TModeloOrcamento;

class TGradeOrcamento : public QTableView {
    Q_OBJECT
public:
    TGradeOrcamento(QWidget* pai, TEdicaoOrcamento& edicao, TModeloOrcamento* modelo);

    // A linha atual, se é uma linha do orçamento.
    std::optional<size_t> LinhaAtual() const;
    TLugarInsercao LugarDeInsercao() const;
    // Em ordem crescente.
    std::vector<size_t> LinhasSelecionadas() const;
    void SelecionarLinha(size_t linha);
    // F2: a quantidade do item atual (a observação, na coluna dela), ou o título da etapa, em
    // edição, em qualquer coluna.
    void EditarLinhaAtual();
    // Shift+F2: a observação do item atual, em qualquer coluna.
    void EditarObservacao();
    // O título da etapa da linha, em edição.
    void EditarTitulo(size_t linha);
    // A linha atual troca de lugar (edicao_orcamento.h diz com quem) e continua a atual.
    void SubirLinha();
    void DescerLinha();

signals:
    void SelecaoMudou();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    TEdicaoOrcamento& FEdicao;
    TModeloOrcamento* FModelo;
    TLargurasOrcamento FLarguras;
    int FColunaEmEdicao = -1; // a observação editada pelo Shift+F2 fica à vista até o fim
    TAvisoCelula* FAvisoCelula = nullptr;
};

} // namespace velquin
