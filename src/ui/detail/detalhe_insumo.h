#pragma once

// Janela "Detalhamento do insumo SINAPI": figura, cabeçalho com preço e variação mensal, e as
// abas "Descrição", "Histórico de preços" e "Comparação por estado".

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace velquin {

class TPainelComparacao;
class TPainelHistorico;

class TfrmDetalheInsumo : public QDialog {
    Q_OBJECT
public:
    TfrmDetalheInsumo(QWidget* dono, const QString& codigo, const QString& estado,
                      const QString& regime, const QString& referencia);

    void CarregarInsumo();
    // Baixa a figura e a mostra; qualquer falha deixa "Imagem não disponível", calada.
    void CarregarImagem();
    bool TemImagem() const;

private:
    void pgDetalheChange(int indice);
    void LimparImagem();

    QString FCodigoRecebido;
    QString FCodigo;
    QString FEstado;
    QString FRegime;
    QString FReferencia;

    QWidget* imgInsumo = nullptr; // quadro que pinta a figura proporcional e centrada
    bool FTemImagem = false;
    QLabel* lblImagem = nullptr;
    QLabel* lblCodigo = nullptr;
    QPlainTextEdit* memNome = nullptr;
    QLabel* lblInfo = nullptr;
    QLabel* lblPreco = nullptr;
    QLabel* lblVariacao = nullptr;
    QLabel* lblContexto = nullptr;
    QPlainTextEdit* memDescricao = nullptr;
    QLabel* lblStatus = nullptr;
    QPushButton* btnFechar = nullptr;
    QTabWidget* pgDetalhe = nullptr;
    TPainelHistorico* FHistorico = nullptr;
    TPainelComparacao* FComparacao = nullptr;
};

} // namespace velquin
