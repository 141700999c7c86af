#pragma once

// Depois do login: a janela principal, a "Sobre" e o laço de eventos (execucao_principal.cpp).

class QApplication;

namespace velquin {

// Depois do login aceito: cria a janela principal e a janela "Sobre" e roda o laço de eventos.
int ExecutarJanelaPrincipal(QApplication& app);

} // namespace velquin
