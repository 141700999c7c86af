#include "ui/main/execucao_principal.h"

#include <QApplication>

namespace velquin {

int ExecutarJanelaPrincipal(QApplication&) { return 0; }

} // namespace velquin
