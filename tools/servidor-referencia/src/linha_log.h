#pragma once

// A linha de log por requisição. Tudo o que veio do cliente passa por EscaparParaLog: uma
// requisição nunca escreve uma linha falsa nem sequências do terminal.

#include <string>
#include <string_view>

namespace velquin::referencia {

// Cada byte fora do ASCII visível (controles, DEL, bytes de 0x80 em diante) vira \xNN, e a
// barra invertida vira \\, para que o escape não seja ambíguo.
std::string EscaparParaLog(std::string_view texto);

// "AAAA-MM-DD hh:mm:ss IP MÉTODO CAMINHO STATUS N.N ms": sem corpo, cabeçalhos nem parâmetros.
std::string LinhaLog(std::string_view endereco, std::string_view metodo, std::string_view caminho,
                     int status, double milissegundos);

} // namespace velquin::referencia
