#pragma once

// Gráfico de barras horizontais da comparação por estado, do mais barato ao mais caro.
// Os dados entram já ordenados (OrdenarComparacao); a geometria de cada linha sai de
// CalcularBarraComparacao, testável sem janela.

#include "ui/comum/grafico_pintado.h"

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>
#include <functional>

class QPainter;

namespace velquin {

struct TComparacaoEstado {
    QString UF;
    double Preco = 0; // sempre > 0
};

// Do mais barato ao mais caro, com os preços iguais na ordem que a ordenação por troca direta
// lhes dá (nem sempre a da chegada); O(n log n). Preços finitos.
void OrdenarComparacao(QList<TComparacaoEstado>& lista);

inline constexpr int kPassoComparacao = 31;
inline constexpr int kInicioBarras = 155;

// Altura do gráfico para C estados: 31 × C + 24, no mínimo 200.
int AlturaGraficoComparacao(int quantidade);

struct TBarraComparacao {
    QRect Trilho;
    QRect Barra;
    QColor Cor;
    QPoint PosicaoUF;
    QPoint PosicaoPreco;
};
// Geometria da linha "indice" num gráfico de largura "largura".
TBarraComparacao CalcularBarraComparacao(const QList<TComparacaoEstado>& lista, int indice,
                                         int largura);

using FormatoMoeda = std::function<QString(double)>;

// Pinta as linhas que cruzam "recorte" (todas, se vazio).
void PintarComparacao(QPainter& pintor, const QSize& tamanho, const QList<TComparacaoEstado>& lista,
                      const FormatoMoeda& moeda, const QRect& recorte = {});

class TGraficoComparacao : public TGraficoPintado {
    Q_OBJECT
public:
    explicit TGraficoComparacao(FormatoMoeda moeda, QWidget* pai = nullptr);
    void DefinirEstados(const QList<TComparacaoEstado>& lista);
    const QList<TComparacaoEstado>& Estados() const { return FEstados; }

protected:
    void Pintar(QPainter& pintor, const QSize& tamanho, const QRect& recorte) const override;

private:
    FormatoMoeda FMoeda;
    QList<TComparacaoEstado> FEstados;
};

} // namespace velquin
