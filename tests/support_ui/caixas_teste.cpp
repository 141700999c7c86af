/*
 * Answers message boxes and modal dialogs through handlers that log or count each call, so a test
 * scripts the replies and inspects what was asked.
 */
#include "support_ui/caixas_teste.h"

namespace velquin::teste {

CaixasDeTeste::CaixasDeTeste() {
    DefinirManipuladorCaixa([this](const TCaixa& caixa) {
        FCaixas.append(caixa);
        if (FAoMostrar)
            FAoMostrar(caixa);
        if (!FRespostas.isEmpty())
            return FRespostas.takeFirst();
        // With no queued reply, a question that offers No is declined.
        if (caixa.Botoes.testFlag(QMessageBox::No))
            return QMessageBox::No;
        return QMessageBox::Ok;
    });
    DefinirManipuladorModal([this](QDialog* dialogo) {
        ++FModais;
        if (FAcaoModal)
            return FAcaoModal(dialogo);
        return int(QDialog::Rejected);
    });
}

// Both handlers capture this object, so they are removed before its members go.
CaixasDeTeste::~CaixasDeTeste() {
    DefinirManipuladorCaixa(nullptr);
    DefinirManipuladorModal(nullptr);
}

QStringList CaixasDeTeste::Textos() const {
    QStringList textos;
    for (const auto& c : FCaixas)
        textos << c.Texto;
    return textos;
}

} // namespace velquin::teste
