#pragma once

// O orçamento encaixado na janela principal: um divisor ao lado das abas de pesquisa, para
// quando não há espaço na tela para a janela do orçamento ao lado da principal sem cobrir os
// controles dela. A escolha do usuário ("Na janela principal" / "Em janela própria") e a
// largura do orçamento encaixado ficam nas configurações (seção "Orcamento", chaves "Encaixado"
// e "LarguraEncaixado"). Encaixado, as teclas que o orçamento e a principal têm em comum (F5)
// valem para quem tem o foco.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

class QShortcut;
class QSplitter;
class QTabWidget;
class QWidget;

namespace velquin {

class TJanelaOrcamentoBase;

class TEncaixeOrcamento : public QObject {
    Q_OBJECT
public:
    // "janela": a principal; "abas": o controle ao lado do qual o orçamento se encaixa.
    TEncaixeOrcamento(QWidget* janela, QTabWidget* abas);

    // Mostra o orçamento: encaixado se o usuário assim escolheu, ou se ele não cabe ao lado da
    // principal sem cobri-la e cabe encaixado; senão em janela própria, ao lado.
    void Mostrar(TJanelaOrcamentoBase* orcamento, bool ativar);
    // O botão do orçamento: troca de lugar e lembra a escolha.
    void Alternar(TJanelaOrcamentoBase* orcamento);

private:
    bool Encaixar(TJanelaOrcamentoBase* orcamento);
    void Desencaixar(TJanelaOrcamentoBase* orcamento, bool ativar);
    QSplitter* Divisao();
    int LarguraMinimaAbas() const;
    // O mínimo da principal com abas e orçamento inteiros.
    QSize MinimoEncaixado() const;
    // Acompanha o mínimo do orçamento encaixado; false quando nem no mínimo ele cabe na tela.
    bool AcompanharMinimo();
    void MinimoDoEncaixadoMudou();
    // Desfaz na principal o que o encaixe mudou (mínimos, tamanho, atalhos calados).
    void Soltar();
    void FocoMudou(QWidget* agora);

    QWidget* FJanela;
    QTabWidget* FAbas;
    QSplitter* FDivisao = nullptr;
    QPointer<TJanelaOrcamentoBase> FEncaixado;
    bool FComEncaixe = false; // a principal está com os mínimos e o tamanho do encaixe
    int FMinimoPrincipal = 0; // o mínimo da principal sem o orçamento
    int FMinimoAltoPrincipal = 0;
    QSize FEmVolta;                         // o que a principal tem em volta das abas
    QRect FGeometriaAntes;                  // a da principal antes do encaixe
    QRect FGeometriaEncaixada;              // a que o encaixe lhe deu
    QList<QPointer<QShortcut>> FDesligados; // da principal, calados com o foco no orçamento
};

} // namespace velquin
