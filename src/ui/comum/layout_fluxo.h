#pragma once

// Layout que põe os itens lado a lado, na ordem, e leva para a linha de baixo o que não cabe na
// largura, como um texto que quebra. Nenhum item encolhe nem some: cada um fica no tamanho que
// pede; só o último de uma linha, se cresce na horizontal, fica com o resto dela. Na linha, cada
// item fica centrado no alto, ou em cima ou embaixo pelo alinhamento dele. A altura depende da
// largura (heightForWidth); a largura mínima é a do item mais largo.

#include <QLayout>
#include <QList>

namespace velquin {

class TLayoutFluxo : public QLayout {
public:
    // "espacoItens": entre itens da mesma linha; "espacoLinhas": entre uma linha e a seguinte.
    TLayoutFluxo(QWidget* pai, int espacoItens, int espacoLinhas);
    ~TLayoutFluxo() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int indice) const override;
    QLayoutItem* takeAt(int indice) override;

    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int largura) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& retangulo) override;

private:
    // Distribui os itens em "retangulo" e devolve a altura usada; só move os itens se "aplicar".
    int Dispor(const QRect& retangulo, bool aplicar) const;

    QList<QLayoutItem*> FItens;
    int FEspacoItens;
    int FEspacoLinhas;
};

} // namespace velquin
