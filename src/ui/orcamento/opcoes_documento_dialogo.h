#pragma once

// Diálogo das opções do documento do orçamento, antes de visualizar, imprimir ou salvar em PDF:
// a folha deitada (padrão) ou em pé e a página "Comparação de regimes", de uso interno (fora
// do documento do cliente, desmarcada por padrão).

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
    QRadioButton* rbPaisagem = nullptr;
    QRadioButton* rbRetrato = nullptr;
    QCheckBox* chkComparacao = nullptr;
};

// Abre o diálogo; aceito, devolve true com as opções escolhidas em "opcoes".
bool EscolherOpcoesDocumento(QWidget* pai, const QString& titulo, TOpcoesDocumento& opcoes);

} // namespace velquin
