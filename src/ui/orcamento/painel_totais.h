#pragma once

// Rodapé do orçamento: os três regimes lado a lado, cada um com custo direto, o BDI do regime
// ("BDI (29,07%)", e o reduzido quando há linhas de fornecimento) e total com BDI, e embaixo a
// situação: "Mais barato", quanto custa a mais que ele (R$ e %), ou quantos itens ficaram sem
// preço — um total que omite itens nunca aparece sozinho. Um regime em que nenhum item tem
// preço não mostra valor ("sem preço"); sem dois regimes completos, a situação diz por que não
// há comparação.

#include "orcamento/totais_orcamento.h"

#include <QWidget>
#include <array>

class QFrame;
class QLabel;

namespace velquin {

class TPainelTotais : public QWidget {
    Q_OBJECT
public:
    explicit TPainelTotais(QWidget* pai = nullptr);

    // "regimeDaGrade": o regime cujos preços as linhas mostram (o quadro dele fica marcado).
    void Mostrar(const TComparacaoRegimes& comparacao, const QString& regimeDaGrade);

private:
    struct TQuadro {
        QFrame* Moldura = nullptr;
        QLabel* Nome = nullptr;
        QLabel* RotuloBdi = nullptr;
        QLabel* Direto = nullptr;
        QLabel* Bdi = nullptr;
        QLabel* Total = nullptr;
        QLabel* Situacao = nullptr;
    };
    std::array<TQuadro, QUANTIDADE_REGIMES> FQuadros;
};

// O texto da situação de um regime, como o rodapé o mostra.
QString TextoSituacao(const TComparacaoRegime& regime, const TComparacaoRegimes& comparacao);

} // namespace velquin
