#pragma once

// A partida do programa: a aplicação configurada (idioma, nome), o login e, aceito, a janela
// principal (inicializacao.cpp).

#include <functional>

class QApplication;

namespace velquin {

// Prepara a aplicação (idioma pt_BR, escala), mostra o login e, se aceito, a janela principal.
int ExecutarPrograma(int argc, char** argv);

// Nome do programa (pasta das configurações) e catálogo pt_BR do Qt. Nenhum nome de exibição:
// no Linux a plataforma o acrescentaria a cada título ("Configurações — ...").
void ConfigurarAplicacao(QApplication& app);

// Apaga os temporários de gravações interrompidas, mostra o login (modal) e, só se aceito,
// passa à janela principal. Janela fechada: 0.
using ExecucaoPrincipal = std::function<int(QApplication&)>;
int ExecutarSessao(QApplication& app, const ExecucaoPrincipal& principal);

} // namespace velquin
