/*
 * Shows message boxes and modal dialogs, or hands them to a replacement handler when one is set.
 * The helpers fill a TCaixa and pass it to MostrarCaixa, the single place that builds a real
 * QMessageBox; ExecutarModal does the same job for whole dialogs. The two handlers are
 * program-wide state, so one that is set stays in force until it is replaced.
 */
#include "ui/comum/caixa_mensagem.h"

#include <QDialog>
#include <QPushButton>

namespace velquin {

namespace {
// Returns a reference so that the same accessor serves for reading and for setting; the empty
// function means real behaviour.
ManipuladorCaixa& Manipulador() {
    static ManipuladorCaixa m;
    return m;
}
ManipuladorModal& ManipuladorDeModal() {
    static ManipuladorModal m;
    return m;
}
} // namespace

QString TituloPadrao(QMessageBox::Icon icone) {
    switch (icone) {
    case QMessageBox::Information:
        return QStringLiteral("Informação");
    case QMessageBox::Warning:
        return QStringLiteral("Aviso");
    case QMessageBox::Critical:
        return QStringLiteral("Erro");
    case QMessageBox::Question:
        return QStringLiteral("Confirmação");
    default:
        return TITULO_PROGRAMA;
    }
}

QMessageBox::StandardButton MostrarCaixa(QWidget* pai, const TCaixa& caixa) {
    // The handler receives the complete TCaixa but not the parent widget, and its answer is
    // returned as if the user had clicked.
    if (Manipulador())
        return Manipulador()(caixa);
    QMessageBox caixaReal(caixa.Icone, caixa.Titulo, caixa.Texto, caixa.Botoes, pai);
    if (caixa.Padrao != QMessageBox::NoButton)
        caixaReal.setDefaultButton(caixa.Padrao);
    return static_cast<QMessageBox::StandardButton>(caixaReal.exec());
}

void MostrarMensagem(QWidget* pai, const QString& texto) {
    TCaixa caixa;
    caixa.Titulo = TITULO_PROGRAMA;
    caixa.Texto = texto;
    MostrarCaixa(pai, caixa);
}

void MostrarAviso(QWidget* pai, const QString& texto, QMessageBox::Icon icone,
                  const QString& titulo) {
    TCaixa caixa;
    caixa.Icone = icone;
    caixa.Titulo = titulo.isEmpty() ? TituloPadrao(icone) : titulo;
    caixa.Texto = texto;
    MostrarCaixa(pai, caixa);
}

bool Perguntar(QWidget* pai, const QString& texto, const QString& titulo, QMessageBox::Icon icone) {
    TCaixa caixa;
    caixa.Icone = icone;
    caixa.Titulo = titulo.isEmpty() ? TituloPadrao(icone) : titulo;
    caixa.Texto = texto;
    caixa.Botoes = QMessageBox::Yes | QMessageBox::No;
    // Enter answers Yes; any result other than Yes, from the real box or from a handler, counts as
    // a refusal.
    caixa.Padrao = QMessageBox::Yes;
    return MostrarCaixa(pai, caixa) == QMessageBox::Yes;
}

int ExecutarModal(QDialog* dialogo) {
    if (ManipuladorDeModal())
        return ManipuladorDeModal()(dialogo);
    return dialogo->exec();
}

void DefinirManipuladorCaixa(ManipuladorCaixa manipulador) {
    Manipulador() = std::move(manipulador);
}

void DefinirManipuladorModal(ManipuladorModal manipulador) {
    ManipuladorDeModal() = std::move(manipulador);
}

} // namespace velquin
