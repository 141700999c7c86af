#pragma once

// A janela do orçamento como a principal a vê: a principal a cria, mostra ou encaixa ao lado
// das abas (encaixe_orcamento.h) e lhe manda as linhas de "Adicionar ao orçamento". A janela
// mesma fica em ui/orcamento, que está acima desta pasta; quem a cria e quem oferece a cópia
// autossalva de volta são registrados na partida (app/registro_janelas.cpp).

#include "orcamento/itens_orcamento.h"

#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

namespace velquin {

class TJanelaOrcamentoBase : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Acrescenta os itens no fim da etapa atual (ou do orçamento), com os preços do contexto.
    virtual void AdicionarItens(const std::vector<TItemGrade>& itens) = 0;
    // Referências da janela principal (datas cruas), para não pedir a lista de novo.
    virtual void DefinirReferencias(const QStringList& referencias) = 0;
    // Em janela própria, ao lado da principal; e se cabe ali sem cobri-la.
    virtual void Posicionar() = 0;
    virtual bool CabeAoLadoDaPrincipal() const = 0;
    // Encaixada na principal (ao lado das abas) ou em janela própria.
    virtual void MostrarEncaixada(bool encaixada) = 0;

signals:
    // O usuário pediu para encaixar o orçamento na janela principal, ou para tirá-lo dela.
    void AlternarEncaixe();
    // O tamanho mínimo mudou (textos dos totais, linhas a mais na barra): encaixada, a
    // principal acompanha.
    void MinimoMudou();
};

struct TFabricaOrcamento {
    // A janela nova, vazia, filha de "dono".
    std::function<TJanelaOrcamentoBase*(QWidget* dono)> Criar;
    // Havendo a cópia autossalva de um orçamento que não chegou a ser salvo e aceita de volta
    // pelo usuário, a põe na janela que "janela" dá e devolve true.
    std::function<bool(QWidget* dono, const std::function<TJanelaOrcamentoBase*()>& janela)>
        OferecerRecuperado;
};

void RegistrarFabricaOrcamento(TFabricaOrcamento fabrica);
// A registrada; sem registro (um teste só da principal), não há orçamento a abrir.
const TFabricaOrcamento& FabricaOrcamento();

} // namespace velquin
