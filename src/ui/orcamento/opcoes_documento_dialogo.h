#pragma once

// Diálogo das opções do documento do orçamento, antes de visualizar, imprimir ou salvar em PDF:
// a folha deitada (padrão) ou em pé e os anexos, desmarcados por padrão: "Curva ABC" (os
// serviços com o gráfico de Pareto), "Composições analíticas" e a página "Comparação de
// regimes", de uso interno.

#include "documento/conteudo_documento.h"

#include <QDialog>

class QCheckBox;
class QRadioButton;

namespace velquin {

class TdlgOpcoesDocumento : public QDialog {
    Q_OBJECT
public:
    TdlgOpcoesDocumento(const TOpcoesDocumento& opcoes, const QString& titulo,
                        QWidget* pai = nullptr);
    TOpcoesDocumento Opcoes() const;

private:
    TOpcoesDocumento FOpcoes;
    QRadioButton* rbPaisagem = nullptr;
    QRadioButton* rbRetrato = nullptr;
    QCheckBox* chkComparacao = nullptr;
    QCheckBox* chkCurvaAbc = nullptr;
    QCheckBox* chkAnaliticas = nullptr;
};

// Abre o diálogo; aceito, devolve true com as opções escolhidas em "opcoes".
bool EscolherOpcoesDocumento(QWidget* pai, const QString& titulo, TOpcoesDocumento& opcoes);

} // namespace velquin
