/*
 * Lets the user change the document options in a modal dialog and returns them if accepted. The
 * constructor loads the controls from the given options and keeps a copy in FOpcoes; Opcoes()
 * writes the controls' state over that copy. EscolherOpcoesDocumento runs the whole cycle for the
 * caller.
 */
#include "ui/orcamento/opcoes_documento_dialogo.h"

#include "ui/comum/botoes_dialogo.h"
#include "ui/comum/caixa_mensagem.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velquin {

TdlgOpcoesDocumento::TdlgOpcoesDocumento(const TOpcoesDocumento& opcoes, const QString& titulo,
                                         QWidget* pai)
    : QDialog(pai), FOpcoes(opcoes) {
    setObjectName(QStringLiteral("dlgOpcoesDocumento"));
    setWindowTitle(titulo);
    auto* coluna = new QVBoxLayout(this);
    auto* folha = new QGroupBox(QStringLiteral("Folha A4"), this);
    auto* colunaFolha = new QVBoxLayout(folha);
    // Both radio buttons share the group box as parent, which makes them exclusive: checking one
    // unchecks the other, and Opcoes() needs to read just rbRetrato.
    rbPaisagem = new QRadioButton(QStringLiteral("&Deitada (paisagem)"), folha);
    rbPaisagem->setObjectName(QStringLiteral("rbPaisagem"));
    rbRetrato = new QRadioButton(QStringLiteral("&Em pé (retrato)"), folha);
    rbRetrato->setObjectName(QStringLiteral("rbRetrato"));
    (opcoes.Retrato ? rbRetrato : rbPaisagem)->setChecked(true);
    colunaFolha->addWidget(rbPaisagem);
    colunaFolha->addWidget(rbRetrato);
    coluna->addWidget(folha);
    chkCurvaAbc =
        new QCheckBox(QStringLiteral("Anexo \"Curva &ABC\" (serviços, com o gráfico)"), this);
    chkCurvaAbc->setObjectName(QStringLiteral("chkCurvaAbc"));
    chkCurvaAbc->setChecked(opcoes.CurvaAbc);
    coluna->addWidget(chkCurvaAbc);
    chkAnaliticas = new QCheckBox(QStringLiteral("Anexo \"Composições a&nalíticas\""), this);
    chkAnaliticas->setObjectName(QStringLiteral("chkAnaliticas"));
    chkAnaliticas->setChecked(opcoes.ComposicoesAnaliticas);
    coluna->addWidget(chkAnaliticas);
    chkComparacao =
        new QCheckBox(QStringLiteral("Página \"&Comparação de regimes\" (uso interno)"), this);
    chkComparacao->setObjectName(QStringLiteral("chkComparacao"));
    chkComparacao->setChecked(opcoes.ComparacaoRegimes);
    coluna->addWidget(chkComparacao);
    coluna->addWidget(CriarBotoesOkCancelar(this));
}

TOpcoesDocumento TdlgOpcoesDocumento::Opcoes() const {
    // Starting from the received options keeps the value of any field that has no control here.
    TOpcoesDocumento opcoes = FOpcoes;
    opcoes.Retrato = rbRetrato->isChecked();
    opcoes.ComparacaoRegimes = chkComparacao->isChecked();
    opcoes.CurvaAbc = chkCurvaAbc->isChecked();
    opcoes.ComposicoesAnaliticas = chkAnaliticas->isChecked();
    return opcoes;
}

bool EscolherOpcoesDocumento(QWidget* pai, const QString& titulo, TOpcoesDocumento& opcoes) {
    TdlgOpcoesDocumento dialogo(opcoes, titulo, pai);
    // On cancel the caller's options stay as they were.
    if (ExecutarModal(&dialogo) != QDialog::Accepted)
        return false;
    // Read while the dialog still exists: it lives on the stack and takes its controls with it on
    // return.
    opcoes = dialogo.Opcoes();
    return true;
}

} // namespace velquin
