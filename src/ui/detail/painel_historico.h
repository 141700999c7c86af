#pragma once

// Aba "Histórico de preços" das duas janelas de detalhe: período, gráfico, grade e, na janela
// de insumo, a variação no período. A consulta é feita na primeira exibição da aba e a cada
// troca de período com a aba à vista.

#include "ui/detail/contexto_detalhe.h"
#include "ui/detail/grafico_historico.h"
#include "ui/detail/variantes_detalhe.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QScrollArea;
class QTableWidget;

namespace velquin {

class TPainelHistorico : public QWidget {
    Q_OBJECT
public:
    TPainelHistorico(const TVarianteHistorico& variante, TContextoDetalhe contexto,
                     QWidget* pai = nullptr);

    // Aba mostrada: carrega se ainda não carregou.
    void AoMostrar();
    void Carregar();
    bool Carregado() const { return FCarregado; }
    bool Carregando() const { return FCarregando; }
    const QList<THistoricoPreco>& Historico() const { return FHistorico; }
    void AplicarLarguras();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void cbPeriodoChange();
    void PreencherGrade();
    void DefinirVariacao(const QString& texto, const QColor& cor);

    const TVarianteHistorico& FVariante;
    TContextoDetalhe FContexto;
    bool FCarregado = false;
    bool FCarregando = false;
    QList<THistoricoPreco> FHistorico;

    QScrollArea* sbHistorico = nullptr;
    QWidget* FConteudo = nullptr;
    QWidget* pnlHistoricoTopo = nullptr;
    QLabel* lblHistoricoTitulo = nullptr;
    QLabel* lblVariacaoPeriodo = nullptr;
    QComboBox* cbPeriodo = nullptr;
    TGraficoHistorico* pbHistorico = nullptr;
    QTableWidget* grdHistorico = nullptr;
};

} // namespace velquin
