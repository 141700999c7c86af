#pragma once

namespace velquin {

// Prepara a aplicação (idioma pt_BR, escala), mostra o login e, se aceito, a janela principal.
int ExecutarPrograma(int argc, char** argv);

} // namespace velquin
