#pragma once

// Diálogo "Dados da obra" da janela do orçamento: obra, cliente ou órgão, local, responsável
// técnico, registro (CREA/CAU), ART/RRT, data do orçamento e observações. As regras (data,
// limites) são as do núcleo (orcamento/dados_obra.h); as mensagens passam pela caixa comum.

#include "orcamento/orcamento.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;

namespace velquin {

class TdlgDadosObra : public QDialog {
    Q_OBJECT
public:
    TdlgDadosObra(const TDadosObra& obra, QWidget* pai = nullptr);

    // Os dados como estão nos campos (a data só vale depois de aceito o diálogo).
    TDadosObra Dados() const { return FDados; }

    void accept() override;

private:
    TDadosObra FDados;
    QLineEdit* edObra = nullptr;
    QLineEdit* edCliente = nullptr;
    QLineEdit* edLocal = nullptr;
    QLineEdit* edResponsavel = nullptr;
    QLineEdit* edRegistro = nullptr;
    QLineEdit* edArt = nullptr;
    QLineEdit* edData = nullptr;
    QPlainTextEdit* mmObservacoes = nullptr;
};

// Abre o diálogo; aceito, devolve true e os dados em "obra".
bool EditarDadosObra(QWidget* pai, TDadosObra& obra);

} // namespace velquin
