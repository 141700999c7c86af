#pragma once

// Aba "Comparação por estado" das duas janelas de detalhe: resumo (mais barato, mais caro,
// diferença) e o gráfico de barras. Consulta uma vez, na primeira exibição da aba.

#include "domain/json.h"
#include "ui/detail/contexto_detalhe.h"
#include "ui/detail/grafico_comparacao.h"
#include "ui/detail/variantes_detalhe.h"

#include <QWidget>

class QLabel;
class QScrollArea;

namespace velquin {

// Os estados com preço > 0 de "comparacao", já ordenados do mais barato ao mais caro.
QList<TComparacaoEstado> LerComparacao(const Json& comparacao, const QString& chavePreco);

class TPainelComparacao : public QWidget {
    Q_OBJECT
public:
    TPainelComparacao(const TVarianteComparacao& variante, TContextoDetalhe contexto,
                      QWidget* pai = nullptr);

    void AoMostrar();
    void Carregar();
    bool Carregado() const { return FCarregado; }
    bool Carregando() const { return FCarregando; }
    const QList<TComparacaoEstado>& Comparacao() const { return FComparacao; }
    void AplicarLarguras();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    const TVarianteComparacao& FVariante;
    TContextoDetalhe FContexto;
    bool FCarregado = false;
    bool FCarregando = false;
    QList<TComparacaoEstado> FComparacao;

    QScrollArea* sbComparacao = nullptr;
    QWidget* FConteudo = nullptr;
    QWidget* pnlComparacaoTopo = nullptr;
    QLabel* lblComparacaoTitulo = nullptr;
    QLabel* lblComparacaoInfo = nullptr;
    TGraficoComparacao* pbComparacao = nullptr;
};

} // namespace velquin
