#pragma once

// O que uma janela de detalhe entrega aos seus painéis de histórico e de comparação: o item,
// o rodapé (status e "Fechar") e como saber se a aba do painel está à vista.

#include <QString>
#include <functional>

class QLabel;
class QPushButton;

namespace velquin {

struct TContextoDetalhe {
    QString Codigo; // aparado
    QString Estado;
    QString Regime;     // já normalizado pela janela
    QString Referencia; // "data_ref" como veio
    QLabel* Status = nullptr;
    QPushButton* Fechar = nullptr;
    std::function<bool()> AbaMostrada;
};

} // namespace velquin
