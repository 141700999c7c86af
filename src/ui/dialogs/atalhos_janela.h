#pragma once

// Janela "Atalhos de teclado": a lista dos atalhos do programa, inteira, sem rolagem. Aberta
// pela tecla F1 (na janela principal e na "Sobre") e pelo botão da janela "Sobre".

#include <QDialog>

namespace velquin {

inline const QString TITULO_ATALHOS = QStringLiteral("Atalhos de teclado");

class TfrmAtalhos : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAtalhos(QWidget* pai = nullptr);
};

// Cria a janela, mostra-a modal e a destrói quando fecha.
void MostrarAtalhosTeclado(QWidget* dono);

} // namespace velquin
