#include "ui/detail/grafico_comparacao.h"

#include "ui/detail/formatos_detalhe.h"
#include "ui/detail/grafico_historico.h"

#include <QFontMetrics>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace velquin {

void OrdenarComparacao(QList<TComparacaoEstado>& lista) {
    // A troca é feita sobre pares (preço, posição) para que listas grandes não fiquem lentas;
    // a ordem final é a mesma da troca direta dos registros.
    std::vector<std::pair<double, qsizetype>> chaves;
    chaves.reserve(std::size_t(lista.size()));
    for (qsizetype i = 0; i < lista.size(); ++i)
        chaves.emplace_back(lista[i].Preco, i);
    const std::size_t n = chaves.size();
    for (std::size_t i = 0; i + 1 < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (chaves[j].first < chaves[i].first)
                std::swap(chaves[i], chaves[j]);
    QList<TComparacaoEstado> ordenada;
    ordenada.reserve(lista.size());
    for (const auto& [preco, posicao] : chaves)
        ordenada.append(lista[posicao]);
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

namespace {
void Texto(QPainter& p, const QPoint& pos, const QString& texto) {
    const QFontMetrics m = p.fontMetrics();
    p.drawText(QRect(pos, QSize(m.horizontalAdvance(texto) + 2, m.height())),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, texto);
}
} // namespace

void PintarComparacao(QPainter& p, const QSize& tamanho, const QList<TComparacaoEstado>& lista,
                      const FormatoMoeda& moeda, const QRect& recorte) {
    p.save();
    const QRect tudo(QPoint(0, 0), tamanho);
    p.fillRect(recorte.isEmpty() ? tudo : recorte.intersected(tudo), Qt::white);
    p.setFont(FonteDetalhe(9));
    const QColor texto(0x33, 0x33, 0x33);
    if (lista.isEmpty()) {
        p.setPen(QColor(0x60, 0x60, 0x60));
        Texto(p, QPoint(16, 18),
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
        Texto(p, b.PosicaoUF, lista[i].UF);
        p.fillRect(b.Trilho, QColor(0xF0, 0xF0, 0xF0));
        p.fillRect(b.Barra, b.Cor);
        p.setPen(texto);
        Texto(p, b.PosicaoPreco, moeda ? moeda(lista[i].Preco) : QString());
    }
    p.restore();
}

TGraficoComparacao::TGraficoComparacao(FormatoMoeda moeda, QWidget* pai)
    : QWidget(pai), FMoeda(std::move(moeda)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TGraficoComparacao::DefinirEstados(const QList<TComparacaoEstado>& lista) {
    FEstados = lista;
    update();
}

QImage TGraficoComparacao::Renderizar(const QSize& tamanho) const {
    QImage imagem(tamanho, QImage::Format_RGB32);
    QPainter p(&imagem);
    PintarComparacao(p, tamanho, FEstados, FMoeda);
    return imagem;
}

void TGraficoComparacao::paintEvent(QPaintEvent* evento) {
    QPainter p(this);
    PintarComparacao(p, size(), FEstados, FMoeda, evento->rect());
}

} // namespace velquin
