#pragma once

// O widget comum dos gráficos do programa (grafico_pintado.cpp): cada gráfico só diz como se
// pinta num tamanho; a pintura na tela e a cópia num QImage (que os testes leem sem janela) são
// feitas aqui, do mesmo jeito para todos.

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QWidget>

class QPainter;

namespace velquin {

class TGraficoPintado : public QWidget {
    Q_OBJECT
public:
    explicit TGraficoPintado(QWidget* pai = nullptr);
    // Pinta num QImage do tamanho pedido, sem janela.
    QImage Renderizar(const QSize& tamanho) const;
    // O mesmo, em PNG (a figura que vai para uma planilha exportada).
    QByteArray RenderizarPng(const QSize& tamanho) const;

protected:
    // "recorte": a área que precisa ser repintada (vazia ao renderizar: o gráfico todo).
    virtual void Pintar(QPainter& pintor, const QSize& tamanho, const QRect& recorte) const = 0;
    void paintEvent(QPaintEvent* evento) override;
};

} // namespace velquin
