/*
 * Sets up a window-modal progress dialog and then advances it step by step, pumping events so that
 * a click on cancel is seen before the step returns.
 */
#include "ui/comum/progresso.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace velquin {

void PrepararProgresso(QProgressDialog& progresso, const QString& titulo, int espera) {
    progresso.setWindowTitle(titulo);
    progresso.setWindowModality(Qt::WindowModal);
    progresso.setMinimumDuration(espera);
    progresso.setAutoClose(false);
    // Otherwise reaching the maximum would reset the dialog.
    progresso.setAutoReset(false);
    progresso.setValue(0);
}

bool AvancarProgresso(QProgressDialog& progresso, const QString& texto, int feitas, int total) {
    progresso.setMaximum(total);
    progresso.setLabelText(texto);
    progresso.setValue(feitas);
    QCoreApplication::processEvents();
    return !progresso.wasCanceled();
}

} // namespace velquin
