#pragma once

// Diálogo "Composição do BDI": as duas definições do orçamento, cada uma numa aba — o BDI e o
// BDI reduzido das linhas de fornecimento —, composta pelos componentes ou informada pronta,
// com o BDI de cada regime refeito a cada tecla e a posição no intervalo de referência (um
// aviso, nunca uma recusa). A fórmula, a leitura dos números e o intervalo são do núcleo
// (orcamento/bdi.h); os intervalos guardados vêm de orcamento/faixas_bdi.h.

#include "orcamento/bdi.h"

#include <QDialog>
#include <array>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace velquin {

class TdlgComposicaoBdi : public QDialog {
    Q_OBJECT
public:
    TdlgComposicaoBdi(const TBdiOrcamento& bdi, QWidget* pai = nullptr);

    // O BDI como os controles o dizem; false e a mensagem quando algum campo não vale.
    bool LerBdi(TBdiOrcamento& bdi, QString& mensagem) const;
    const TBdiOrcamento& Bdi() const { return FBdi; }

    void accept() override;

private:
    struct TPagina {
        QWidget* Pagina = nullptr;
        QString Titulo; // "BDI", "BDI reduzido" (nas mensagens)
        QRadioButton* rbComposto = nullptr;
        QRadioButton* rbInformado = nullptr;
        QWidget* pnlComponentes = nullptr;
        QWidget* pnlInformado = nullptr;
        std::array<QLineEdit*, COMPONENTES_BDI> edComponentes{};
        std::array<QLineEdit*, QUANTIDADE_REGIMES> edInformado{};
        std::array<QLabel*, QUANTIDADE_REGIMES> lblBdi{};
        QComboBox* cbFaixa = nullptr;
        QLineEdit* edFaixaNome = nullptr;
        std::array<QLineEdit*, 3> edQuartis{}; // 1.º quartil, médio, 3.º quartil
        QLabel* lblFaixa = nullptr;
        QLabel* lblErro = nullptr;
    };

    QWidget* MontarPagina(TPagina& p, const TDefinicaoBdi& d, const char* nome);
    void MontarFaixa(TPagina& p, QWidget* pai, const TFaixaBdi& faixa);
    bool LerPagina(const TPagina& p, TDefinicaoBdi& d, QString& mensagem) const;
    void Atualizar(TPagina& p);
    void cbFaixaChange(TPagina& p);
    void btnGuardarFaixaClick(TPagina& p);

    TBdiOrcamento FBdi;
    std::vector<TFaixaBdi> FFaixas;
    std::array<TPagina, 2> FPaginas;
    bool FPreenchendo = false;
};

// Abre o diálogo pelo ponto único dos modais; true quando o usuário confirmou (em "bdi").
bool EditarComposicaoBdi(QWidget* pai, TBdiOrcamento& bdi);

} // namespace velquin
