#include "ui/dialogs/sobre_janela.h"

namespace velquin {

namespace {
TfrmSobre* GJanelaSobre = nullptr;
}

TfrmSobre::TfrmSobre(QWidget* pai) : QDialog(pai) {
    setWindowTitle(QStringLiteral("Sobre"));
}

TfrmSobre* JanelaSobre() { return GJanelaSobre; }
void DefinirJanelaSobre(TfrmSobre* janela) { GJanelaSobre = janela; }

} // namespace velquin
