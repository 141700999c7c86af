#pragma once

// O que o gráfico do histórico desenha, sem widgets: os meses, o estilo de cada janela, a
// geometria (CalcularDesenhoHistorico, testável como números) e a pintura que só desenha o que
// ela devolve (desenho_historico.cpp). O widget é TGraficoHistorico, em grafico_historico.h.

#include <QColor>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QPaintDevice;
class QPainter;

namespace velquin {

// Um mês do histórico.
struct THistoricoPreco {
    QString Data;   // "data" como veio
    QString Rotulo; // referência por extenso, "Março/2025"
    bool TemDesonerado = false;
    bool TemNaoDesonerado = false;
    double PrecoDesonerado = 0;
    double PrecoNaoDesonerado = 0;
};

// O que difere entre o gráfico da janela de composição e o da janela de insumo.
struct TEstiloGraficoHistorico {
    int Esquerda = 65;
    int MargemDireita = 20;
    int Topo = 20;
    // Histórico vazio tem mensagem própria, mostrada antes de olhar a área do gráfico.
    QString MensagemVazio;
    QString MensagemSemValores;
    QPoint PosicaoMensagem{20, 110}; // (-1, -1): em (L, T + 35)
    int TamanhoFonteMensagem = 10;
    // Faixa degenerada: true → ±5 % (composição); false → ±1 quando a faixa < 0,01 (insumo).
    bool FaixaPercentual = true;
    bool GradeDeBaixo = true; // linhas numeradas de baixo para cima (composição)
    QColor CorGrade{0xE5, 0xE5, 0xE5};
    bool RotuloValorComMoeda = false;    // "R$ " e alinhado à direita de L − 10 (insumo)
    QColor CorRotulos{0x60, 0x60, 0x60}; // inválida: cinza de texto do sistema
    bool Eixos = false;
    QColor CorEixos{0xC5, 0xBE, 0xB8};
    QColor CorDesonerado{0x52, 0x6B, 0x41};
    QColor CorNaoDesonerado{0x35, 0x80, 0xD0};
    bool MesesPorPasso = true; // passo n div 5 (composição); senão até 5 rótulos "MM/AAAA"
    int DistanciaMeses = 8;
    bool LegendaNoTopo = false;
};

const TEstiloGraficoHistorico& EstiloHistoricoComposicao();
const TEstiloGraficoHistorico& EstiloHistoricoInsumo();

struct TRotuloGrafico {
    QRect Area;
    QString Texto;
};

struct TPontoGrafico {
    int X = 0;
    bool TemDesonerado = false, TemNaoDesonerado = false;
    int YDesonerado = 0, YNaoDesonerado = 0;
};

// Tudo o que a pintura desenha, já posicionado.
struct TDesenhoHistorico {
    QString Mensagem; // não vazia: só a mensagem é desenhada
    QPoint PosicaoMensagem;
    bool TemGrafico = false;
    QRect AreaGrafico;            // L, T, R, B
    double Minimo = 0, Faixa = 1; // depois do alargamento
    QList<int> LinhasGrade;       // y de cada linha horizontal
    QList<TRotuloGrafico> RotulosValores;
    QList<TRotuloGrafico> RotulosMeses;
    QList<TPontoGrafico> Pontos;
};

// Menor e maior preço presente (finito) nos dois regimes; false se não há nenhum.
bool FaixaDePrecos(const QList<THistoricoPreco>& pontos, double& minimo, double& maximo);

// "dispositivo" dá as métricas de fonte (nullptr: as da tela).
TDesenhoHistorico CalcularDesenhoHistorico(const QList<THistoricoPreco>& pontos,
                                           const TEstiloGraficoHistorico& estilo,
                                           const QSize& tamanho,
                                           QPaintDevice* dispositivo = nullptr);

void PintarHistorico(QPainter& pintor, const QSize& tamanho, const QList<THistoricoPreco>& pontos,
                     const TEstiloGraficoHistorico& estilo);

} // namespace velquin
