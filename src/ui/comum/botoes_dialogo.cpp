/*
 * Builds an OK and Cancel button box whose signals close the given dialog.
 */
#include "ui/comum/botoes_dialogo.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

namespace velquin {

QDialogButtonBox* CriarBotoesOkCancelar(QDialog* dialogo) {
    // The dialog is the parent and therefore deletes the box; the caller still has to place it in
    // a layout.
    auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialogo);
    botoes->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    botoes->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
    QObject::connect(botoes, &QDialogButtonBox::accepted, dialogo, &QDialog::accept);
    QObject::connect(botoes, &QDialogButtonBox::rejected, dialogo, &QDialog::reject);
    return botoes;
}

} // namespace velquin
