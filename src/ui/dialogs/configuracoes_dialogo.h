#pragma once

#include <QDialog>

namespace velquin {

// Diálogo de configurações: carrega as configurações ao abrir e grava ao confirmar (OK).
class TfrmConfiguracoes : public QDialog {
    Q_OBJECT
public:
    explicit TfrmConfiguracoes(QWidget* pai = nullptr);
};

} // namespace velquin
