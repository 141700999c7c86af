#pragma once

// Janela "Curva ABC" do orçamento (modal, sobre um retrato do orçamento feito ao abrir): as
// abas "Serviços" e "Insumos", os limites das classes (lembrados no arquivo de configurações),
// a regra escrita, cópia e exportação da aba mostrada. Os serviços saem na hora, do próprio
// orçamento; os insumos, na primeira vez que a aba aparece, pelas composições explodidas
// (cache primeiro, com progresso e "Cancelar").

#include "exportacao/formato_planilha.h"
#include "orcamento/curva_abc.h"
#include "orcamento/orcamento.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace velquin {

class TAbaCurvaAbc;

// O que a janela do orçamento chama. "arquivo": o caminho do arquivo do orçamento (vazio
// quando ainda não foi salvo), que dá o nome da curva e a pasta em que a exportação abre.
void AbrirCurvaAbc(QWidget* pai, const TOrcamento& orcamento, const QString& arquivo);

class TfrmCurvaAbc : public QDialog {
    Q_OBJECT
public:
    TfrmCurvaAbc(QWidget* pai, const TOrcamento& orcamento, const QString& arquivo);

    // Consulta as composições explodidas e monta a aba "Insumos" (ou diz por que não).
    void CarregarInsumos();
    // Copia a aba mostrada inteira (títulos e todas as linhas) como texto de planilha.
    void CopiarTabela();
    void ExportarXlsx();
    void ExportarCsv();

    TAbaCurvaAbc* AbaServicos() const { return tabServicos; }
    TAbaCurvaAbc* AbaInsumos() const { return tabInsumos; }
    TLimitesAbc Limites() const { return FLimites; }

private:
    void MontarCabecalho(QWidget* pai);
    QWidget* MontarLimites();
    QWidget* MontarRodape();
    void pgCurvaChange(int indice);
    void spLimiteChange();
    TAbaCurvaAbc* AbaAtual() const;
    void Exportar(EFormatoPlanilha formato);

    TOrcamento FOrcamento;
    QString FNome;  // do arquivo do orçamento, sem extensão
    QString FPasta; // do arquivo do orçamento
    TLimitesAbc FLimites;
    bool FInsumosCarregando = false;

    QLabel* lblContexto = nullptr;
    QSpinBox* spLimiteA = nullptr;
    QSpinBox* spLimiteB = nullptr;
    QLabel* lblRegra = nullptr;
    QTabWidget* pgCurva = nullptr;
    TAbaCurvaAbc* tabServicos = nullptr;
    TAbaCurvaAbc* tabInsumos = nullptr;
    QLabel* lblStatus = nullptr;
    QPushButton* btnCopiar = nullptr;
    QPushButton* btnExportarXlsx = nullptr;
    QPushButton* btnExportarCsv = nullptr;
    QPushButton* btnFechar = nullptr;
};

} // namespace velquin
