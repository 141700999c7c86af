#pragma once

// Janela "Detalhamento da composição SINAPI": cabeçalho com preço e mão de obra, e as abas
// "Composição", "Composição explodida", "Histórico de preços" e "Comparação por estado".
// Só a composição é pedida ao abrir; as outras abas consultam na primeira exibição.

#include <QDialog>

class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace velquin {

class TPainelComparacao;
class TPainelHistorico;

class TfrmDetalheComposicao : public QDialog {
    Q_OBJECT
public:
    TfrmDetalheComposicao(QWidget* dono, const QString& codigo, const QString& estado,
                          const QString& regime, const QString& referencia);

    // Consulta a composição e preenche cabeçalho e itens (uma vez, antes de mostrar).
    void CarregarComposicao();
    void CarregarExplodida();

    const QString& Regime() const { return FRegime; }
    bool ExplodidaCarregada() const { return FExplodidaCarregada; }

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    void pgDetalheChange(int indice);

    QString FCodigoRecebido;
    QString FCodigo;
    QString FEstado;
    QString FRegime;
    QString FReferencia;
    bool FExplodidaCarregada = false;
    bool FExplodidaCarregando = false;

    QLabel* lblCodigo = nullptr;
    QLabel* lblNome = nullptr;
    QLabel* lblInfo = nullptr;
    QLabel* lblPreco = nullptr;
    QLabel* lblContexto = nullptr;
    QLabel* lblStatus = nullptr;
    QPushButton* btnFechar = nullptr;
    QTabWidget* pgDetalhe = nullptr;
    QWidget* tabComposicao = nullptr;
    QWidget* tabExplodida = nullptr;
    QTableWidget* grdItens = nullptr;
    QTableWidget* grdExplodida = nullptr;
    TPainelHistorico* FHistorico = nullptr;
    TPainelComparacao* FComparacao = nullptr;
};

} // namespace velquin
