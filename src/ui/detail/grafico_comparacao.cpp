#include "ui/detail/grafico_comparacao.h"

#include "ui/comum/aparencia_detalhe.h"
#include "ui/detail/formatos_detalhe.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>
#include <vector>

namespace velquin {

namespace {

// Árvore de Fenwick de contagens: soma de um prefixo e a k-ésima posição marcada, em O(log n).
class TContagem {
public:
    explicit TContagem(std::size_t n) : FArvore(n + 1, 0) {}
    void Somar(std::size_t posicao, int delta) {
        for (std::size_t i = posicao + 1; i < FArvore.size(); i += i & (~i + 1))
            FArvore[i] += delta;
    }
    // Marcadas em [0, fim).
    int Ate(std::size_t fim) const {
        int soma = 0;
        for (std::size_t i = fim; i > 0; i -= i & (~i + 1))
            soma += FArvore[i];
        return soma;
    }
    // Posição da marcada de ordem k (a partir de 0).
    std::size_t Kesima(int k) const {
        std::size_t posicao = 0;
        std::size_t passo = 1;
        while (passo * 2 < FArvore.size())
            passo *= 2;
        for (; passo > 0; passo /= 2)
            if (posicao + passo < FArvore.size() && FArvore[posicao + passo] <= k) {
                posicao += passo;
                k -= FArvore[posicao];
            }
        return posicao;
    }

private:
    std::vector<int> FArvore;
};

} // namespace

void OrdenarComparacao(QList<TComparacaoEstado>& lista) {
    // A ordem é a da troca direta (para cada i, para cada j > i, troca quando preço[j] < preço[i]),
    // que decide a ordem dos preços iguais, mas sem as suas O(n²) comparações: O(n log n).
    //
    // Os preços saem em ordem crescente; dentro de um grupo de preços iguais a v, a troca direta
    // se reduz ao seguinte, olhando na ordem de chegada só o que custa v ou menos: cada item de
    // preço v entra no fim de uma fila, e cada item mais barato que chega depois dele gira a fila
    // uma vez (o primeiro vai para o fim). A fila final é a ordem do grupo. Com c_k itens mais
    // baratos entre a k-ésima chegada do grupo e a seguinte, a posição final de cada um sai
    // desfazendo os giros de trás para a frente, como no problema de Josefo.
    const std::size_t n = std::size_t(lista.size());
    std::vector<std::size_t> porPreco(n);
    std::iota(porPreco.begin(), porPreco.end(), std::size_t(0));
    std::stable_sort(porPreco.begin(), porPreco.end(), [&](std::size_t a, std::size_t b) {
        return lista[qsizetype(a)].Preco < lista[qsizetype(b)].Preco;
    });

    QList<TComparacaoEstado> ordenada;
    ordenada.reserve(lista.size());
    TContagem maisBaratos(n); // posições de chegada dos grupos já ordenados
    std::vector<std::size_t> grupo, lugar;
    std::vector<int> giros;
    for (std::size_t inicio = 0; inicio < n;) {
        std::size_t fim = inicio + 1;
        while (fim < n &&
               !(lista[qsizetype(porPreco[inicio])].Preco < lista[qsizetype(porPreco[fim])].Preco))
            ++fim;
        // Chegadas do grupo, em ordem (a ordenação estável as manteve).
        grupo.assign(porPreco.begin() + std::ptrdiff_t(inicio),
                     porPreco.begin() + std::ptrdiff_t(fim));
        const int s = int(grupo.size());
        giros.assign(std::size_t(s), 0);
        for (int k = 0; k < s; ++k) {
            const std::size_t depois = k + 1 < s ? grupo[std::size_t(k) + 1] : n;
            giros[std::size_t(k)] =
                maisBaratos.Ate(depois) - maisBaratos.Ate(grupo[std::size_t(k)]);
        }
        // De trás para a frente: p é a ordem da frente da fila entre os lugares ainda livres;
        // a k-ésima chegada ocupou o lugar logo antes da frente.
        TContagem livres{std::size_t(s)};
        for (int i = 0; i < s; ++i)
            livres.Somar(std::size_t(i), 1);
        lugar.assign(std::size_t(s), 0);
        int p = 0;
        for (int k = s - 1, m = s; k >= 0; --k, --m) {
            p = int((p - giros[std::size_t(k)] % m + m) % m);
            const int r = (p - 1 + m) % m;
            const std::size_t posicao = livres.Kesima(r);
            lugar[posicao] = grupo[std::size_t(k)];
            livres.Somar(posicao, -1);
            p = m > 1 ? r % (m - 1) : 0;
        }
        for (std::size_t indice : lugar)
            ordenada.append(lista[qsizetype(indice)]);
        for (std::size_t indice : grupo)
            maisBaratos.Somar(indice, 1);
        inicio = fim;
    }
    lista = std::move(ordenada);
}

int AlturaGraficoComparacao(int quantidade) {
    // Limite para não estourar int nem a altura máxima de um widget com listas absurdas.
    const long long altura = 31LL * std::max(0, quantidade) + 24;
    return int(std::clamp<long long>(altura, 200, QWIDGETSIZE_MAX));
}

TBarraComparacao CalcularBarraComparacao(const QList<TComparacaoEstado>& lista, int indice,
                                         int largura) {
    TBarraComparacao b;
    const int y = 12 + kPassoComparacao * indice;
    const int larguraTotal = std::max(largura - 300, 100);
    const double maximo = lista.isEmpty() || !(lista.last().Preco > 0) ? 1 : lista.last().Preco;
    const double proporcao = std::clamp(lista[indice].Preco / maximo, 0.0, 1.0);
    const int comprimento = std::max(ArredondarPar(larguraTotal * proporcao), 2);
    b.PosicaoUF = QPoint(12, y + 4);
    b.Trilho =
        QRect(QPoint(kInicioBarras, y + 2), QPoint(kInicioBarras + larguraTotal - 1, y + 22));
    b.Barra = QRect(QPoint(kInicioBarras, y + 2), QPoint(kInicioBarras + comprimento - 1, y + 22));
    if (indice == 0)
        b.Cor = QColor(0x52, 0x6B, 0x41);
    else if (indice == lista.size() - 1)
        b.Cor = QColor(0xCC, 0x00, 0x00);
    else
        b.Cor = QColor(0x35, 0x8A, 0xD2);
    b.PosicaoPreco = QPoint(kInicioBarras + larguraTotal + 10, y + 4);
    return b;
}

void PintarComparacao(QPainter& p, const QSize& tamanho, const QList<TComparacaoEstado>& lista,
                      const FormatoMoeda& moeda, const QRect& recorte) {
    p.save();
    const QRect tudo(QPoint(0, 0), tamanho);
    p.fillRect(recorte.isEmpty() ? tudo : recorte.intersected(tudo), Qt::white);
    p.setFont(FonteDetalhe(9));
    const QColor texto = CorTextoGrafico();
    if (lista.isEmpty()) {
        p.setPen(QColor(0x60, 0x60, 0x60));
        EscreverLinha(p, QPoint(16, 18),
                      QStringLiteral("Nenhum preço disponível para os estados consultados."));
        p.restore();
        return;
    }
    // Só as linhas visíveis: com milhares de itens a pintura continua leve.
    int primeira = 0, ultima = int(lista.size()) - 1;
    if (!recorte.isEmpty()) {
        primeira = std::max(0, (recorte.top() - 12) / kPassoComparacao - 1);
        ultima = std::min(ultima, (recorte.bottom() - 12) / kPassoComparacao + 1);
    }
    for (int i = primeira; i <= ultima; ++i) {
        const TBarraComparacao b = CalcularBarraComparacao(lista, i, tamanho.width());
        p.setPen(texto);
        EscreverLinha(p, b.PosicaoUF, lista[i].UF);
        p.fillRect(b.Trilho, QColor(0xF0, 0xF0, 0xF0));
        p.fillRect(b.Barra, b.Cor);
        p.setPen(texto);
        EscreverLinha(p, b.PosicaoPreco, moeda ? moeda(lista[i].Preco) : QString());
    }
    p.restore();
}

TGraficoComparacao::TGraficoComparacao(FormatoMoeda moeda, QWidget* pai)
    : TGraficoPintado(pai), FMoeda(std::move(moeda)) {}

void TGraficoComparacao::DefinirEstados(const QList<TComparacaoEstado>& lista) {
    FEstados = lista;
    update();
}

void TGraficoComparacao::Pintar(QPainter& pintor, const QSize& tamanho,
                                const QRect& recorte) const {
    PintarComparacao(pintor, tamanho, FEstados, FMoeda, recorte);
}

} // namespace velquin
