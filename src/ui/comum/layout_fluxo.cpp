/*
 * Arranges layout items in rows that wrap at the available width. Dispor does the work in two
 * modes: heightForWidth runs it only to measure, and setGeometry runs it again to place the items.
 * Sharing one routine keeps the height promised to Qt equal to the height used. Items that report
 * themselves empty, such as hidden widgets, take no space and no gap.
 */
#include "ui/comum/layout_fluxo.h"

#include <QWidget>
#include <algorithm>
#include <vector>

namespace velquin {

TLayoutFluxo::TLayoutFluxo(QWidget* pai, int espacoItens, int espacoLinhas)
    : QLayout(pai), FEspacoItens(espacoItens), FEspacoLinhas(espacoLinhas) {}

// The layout owns its items, so it deletes them here; deleting a widget's item does not delete the
// widget.
TLayoutFluxo::~TLayoutFluxo() {
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void TLayoutFluxo::addItem(QLayoutItem* item) {
    FItens.append(item);
}

int TLayoutFluxo::count() const {
    return int(FItens.size());
}

// value() gives nullptr for an index out of range, which is how Qt's loops over a layout find the
// end.
QLayoutItem* TLayoutFluxo::itemAt(int indice) const {
    return FItens.value(indice);
}

QLayoutItem* TLayoutFluxo::takeAt(int indice) {
    return indice >= 0 && indice < FItens.size() ? FItens.takeAt(indice) : nullptr;
}

Qt::Orientations TLayoutFluxo::expandingDirections() const {
    return {};
}

bool TLayoutFluxo::hasHeightForWidth() const {
    return true;
}

int TLayoutFluxo::heightForWidth(int largura) const {
    // The zero height does no harm, since Dispor reads only the top, left and width of the area.
    return Dispor(QRect(0, 0, largura, 0), false);
}

QSize TLayoutFluxo::minimumSize() const {
    // Uma linha por item, no pior caso: basta caber o mais largo.
    QSize tamanho;
    for (const QLayoutItem* item : FItens)
        if (!item->isEmpty())
            tamanho = tamanho.expandedTo(item->sizeHint());
    const QMargins m = contentsMargins();
    return tamanho + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize TLayoutFluxo::sizeHint() const {
    // Tudo numa linha só.
    int largura = 0;
    int altura = 0;
    for (const QLayoutItem* item : FItens) {
        if (item->isEmpty())
            continue;
        // The gap is added only from the second visible item on: widths 80 and 70 with a gap of 10
        // give 160.
        largura += (largura > 0 ? FEspacoItens : 0) + item->sizeHint().width();
        altura = std::max(altura, item->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    return QSize(largura + m.left() + m.right(), altura + m.top() + m.bottom());
}

void TLayoutFluxo::setGeometry(const QRect& retangulo) {
    QLayout::setGeometry(retangulo);
    Dispor(retangulo, true);
}

namespace {

// O último item da linha que cresce na horizontal (um rótulo que quebra) fica com o resto dela.
bool Cresce(const QLayoutItem* item) {
    return item->expandingDirections() & Qt::Horizontal;
}

int AlturaCom(const QLayoutItem* item, int largura) {
    return item->hasHeightForWidth() ? item->heightForWidth(largura) : item->sizeHint().height();
}

} // namespace

int TLayoutFluxo::Dispor(const QRect& retangulo, bool aplicar) const {
    const QRect area = retangulo.marginsRemoved(contentsMargins());
    std::vector<QLayoutItem*> itens;
    for (QLayoutItem* item : FItens)
        if (!item->isEmpty())
            itens.push_back(item);
    int y = area.top();
    for (size_t inicio = 0; inicio < itens.size();) {
        // A linha leva itens enquanto couberem; sempre ao menos um, mesmo que não caiba.
        size_t fim = inicio + 1;
        int largura = itens[inicio]->sizeHint().width();
        // With 200 available, a gap of 10 and widths 80, 70 and 60, the first two use 160; the
        // third would need 230 and starts the next row.
        while (fim < itens.size() &&
               largura + FEspacoItens + itens[fim]->sizeHint().width() <= area.width())
            largura += FEspacoItens + itens[fim++]->sizeHint().width();
        std::vector<int> larguras;
        for (size_t i = inicio; i < fim; ++i)
            larguras.push_back(itens[i]->sizeHint().width());
        // In that example, a second item that grows would go from 70 to 110. The max keeps an
        // oversized single item from shrinking.
        if (Cresce(itens[fim - 1]))
            larguras.back() += std::max(0, area.width() - largura);
        int altura = 0;
        // Heights are taken after the widths are final, because a wrapping label may need fewer
        // lines once widened.
        for (size_t i = inicio; i < fim; ++i)
            altura = std::max(altura, AlturaCom(itens[i], larguras[i - inicio]));
        if (aplicar) {
            int x = area.left();
            for (size_t i = inicio; i < fim; ++i) {
                const QSize tamanho(larguras[i - inicio],
                                    AlturaCom(itens[i], larguras[i - inicio]));
                const Qt::Alignment alinhamento = itens[i]->alignment();
                // In a row 30 high, an item 20 high has 10 to spare and sits 5 down when centred.
                const int folga = altura - tamanho.height();
                const int dy = alinhamento & Qt::AlignTop      ? 0
                               : alinhamento & Qt::AlignBottom ? folga
                                                               : folga / 2;
                itens[i]->setGeometry(QRect(QPoint(x, y + dy), tamanho));
                x += tamanho.width() + FEspacoItens;
            }
        }
        y += altura + FEspacoLinhas;
        inicio = fim;
    }
    // The loop adds a gap after the last row too, so one is taken off: two rows of 20 with a gap
    // of 5 give 45, not 50.
    const int usada = itens.empty() ? 0 : y - FEspacoLinhas - area.top();
    const QMargins m = contentsMargins();
    return usada + m.top() + m.bottom();
}

} // namespace velquin
