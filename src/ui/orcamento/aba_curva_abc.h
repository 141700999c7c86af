#pragma once

// Uma aba da janela "Curva ABC" ("Serviços" ou "Insumos"): o resumo das classes, a cobertura,
// a grade da curva, o gráfico de Pareto e a lista "Fora da análise". Enquanto a curva não
// existe (consultando, cancelada), a aba mostra só uma mensagem, com "Consultar de novo"
// quando cabe.

#include "orcamento/curva_abc.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTableView;
class QTableWidget;

namespace velquin {

class TGraficoPareto;
class TModeloCurvaAbc;

class TAbaCurvaAbc : public QWidget {
    Q_OBJECT
public:
    TAbaCurvaAbc(const QString& nome, QWidget* pai = nullptr);

    void DefinirCurva(const TCurvaAbc& curva, const TLimitesAbc& limites);
    // Limites novos: só as classes, o resumo e o gráfico mudam.
    void Reclassificar(const TLimitesAbc& limites);
    void MostrarAviso(const QString& texto, bool consultarDeNovo);

    bool TemCurva() const { return FTemCurva; }
    const TCurvaAbc& Curva() const { return FCurva; }
    QTableView* Grade() const { return grdCurva; }
    TGraficoPareto* Grafico() const { return pbPareto; }

signals:
    void ConsultarDeNovo();

private:
    void AtualizarResumo();
    void PreencherFora();

    TCurvaAbc FCurva;
    bool FTemCurva = false;
    QStackedWidget* FPaginas = nullptr;
    QLabel* lblAviso = nullptr;
    QPushButton* btnConsultarDeNovo = nullptr;
    QLabel* lblResumo = nullptr;
    QLabel* lblCobertura = nullptr;
    QLabel* lblDiferenca = nullptr;
    QTableView* grdCurva = nullptr;
    TModeloCurvaAbc* FModelo = nullptr;
    TGraficoPareto* pbPareto = nullptr;
    QLabel* lblFora = nullptr;
    QTableWidget* grdFora = nullptr;
};

} // namespace velquin
