#include "ui/dialogs/configuracoes_dialogo.h"

namespace velquin {

TfrmConfiguracoes::TfrmConfiguracoes(QWidget* pai) : QDialog(pai) {
    setWindowTitle(QStringLiteral("Configurações"));
}

} // namespace velquin
