#include "ui/comum/progresso.h"

#include <QProgressDialog>

namespace velquin {

void PrepararProgresso(QProgressDialog& progresso, const QString& titulo, int espera) {
    progresso.setWindowTitle(titulo);
    progresso.setWindowModality(Qt::WindowModal);
    progresso.setMinimumDuration(espera);
    progresso.setAutoClose(false);
    progresso.setAutoReset(false);
    progresso.setValue(0);
}

} // namespace velquin
