#pragma once

#include <QDialog>

namespace velquin {

// Janela "Sobre": criada uma vez depois da janela principal, mostrada modal pelo botão de ajuda.
class TfrmSobre : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSobre(QWidget* pai = nullptr);
};

// A instância única criada na partida (nullptr antes disso).
TfrmSobre* JanelaSobre();
void DefinirJanelaSobre(TfrmSobre* janela);

} // namespace velquin
