#pragma once

// Gráfico de Pareto da curva ABC, no visual do gráfico de histórico (mesmas fontes, grade e
// cores de série): barras da participação de cada item (eixo da esquerda), a linha do
// acumulado (eixo da direita, 0 a 100%), os dois limites das classes em linhas tracejadas e as
// faixas A, B e C coloridas por trás. A geometria sai de CalcularDesenhoPareto, testável sem
// janela; a pintura só desenha o que ela devolve.

#include "orcamento/curva_abc.h"
#include "ui/comum/grafico_pintado.h"
#include "ui/detail/desenho_historico.h"

#include <QColor>
#include <QList>
#include <QRect>
#include <array>
#include <vector>

class QPaintDevice;
class QPainter;

namespace velquin {

// Fundo de cada faixa (A, B, C) e a cor dos limites.
const std::array<QColor, 3>& CoresFaixasPareto();
QColor CorLimitesPareto();

struct TBarraPareto {
    QRect Area;
    EClasseAbc Classe = EClasseAbc::A;
};

struct TFaixaPareto {
    QRect Area; // da primeira à última barra da classe, na altura toda do gráfico
    EClasseAbc Classe = EClasseAbc::A;
    TRotuloGrafico Letra; // vazio quando a faixa é estreita demais para a letra
};

struct TDesenhoPareto {
    QString Mensagem; // não vazia: só a mensagem é desenhada
    QPoint PosicaoMensagem;
    bool TemGrafico = false;
    QRect AreaGrafico;              // L, T, R, B
    int64_t EscalaParticipacao = 0; // topo do eixo da esquerda, em centésimos de ponto
    bool Marcadores = false;        // círculos nos pontos do acumulado (barras largas)
    QList<int> LinhasGrade;         // y, de baixo para cima
    QList<TRotuloGrafico> RotulosEsquerda;
    QList<TRotuloGrafico> RotulosDireita;
    QList<TBarraPareto> Barras;
    QList<QPoint> Acumulado; // um ponto por item, no meio da barra
    int YLimiteA = 0, YLimiteB = 0;
    QList<TRotuloGrafico> RotulosLimites; // "A até 80%", "B até 95%"
    QList<TFaixaPareto> Faixas;
    QList<TRotuloGrafico> RotulosPosicoes;
};

// y do acumulado (ou do limite) em centésimos de ponto, dentro da área.
int YDoAcumulado(const QRect& area, int64_t centesimos);

// O passo dos rótulos das posições: o menor passo redondo (1, 2, 5, 10, 20, 25, 50, 100...)
// em que dois rótulos vizinhos ficam a pelo menos "distanciaMinima" pixels de centro a centro.
int PassoRotulosPareto(int itens, double larguraBarra, int distanciaMinima);

TDesenhoPareto CalcularDesenhoPareto(const std::vector<TLinhaAbc>& linhas,
                                     const TLimitesAbc& limites, const QSize& tamanho,
                                     QPaintDevice* dispositivo = nullptr);

void PintarPareto(QPainter& pintor, const QSize& tamanho, const std::vector<TLinhaAbc>& linhas,
                  const TLimitesAbc& limites);

class TGraficoPareto : public TGraficoPintado {
    Q_OBJECT
public:
    explicit TGraficoPareto(QWidget* pai = nullptr);
    void DefinirCurva(const std::vector<TLinhaAbc>& linhas, const TLimitesAbc& limites);

protected:
    void Pintar(QPainter& pintor, const QSize& tamanho, const QRect& recorte) const override;

private:
    std::vector<TLinhaAbc> FLinhas;
    TLimitesAbc FLimites;
};

} // namespace velquin
