#include "linha_log.h"

#include <ctime>
#include <iomanip>
#include <sstream>

namespace velquin::referencia {

std::string EscaparParaLog(std::string_view texto) {
    static const char* digitos = "0123456789abcdef";
    std::string saida;
    saida.reserve(texto.size());
    for (const unsigned char c : texto) {
        if (c == '\\') {
            saida += "\\\\";
        } else if (c < 0x20 || c >= 0x7f) {
            saida += "\\x";
            saida.push_back(digitos[c >> 4]);
            saida.push_back(digitos[c & 0x0f]);
        } else {
            saida.push_back(static_cast<char>(c));
        }
    }
    return saida;
}

std::string LinhaLog(std::string_view endereco, std::string_view metodo, std::string_view caminho,
                     int status, double milissegundos) {
    const std::time_t agora = std::time(nullptr);
    std::tm tm{};
    localtime_r(&agora, &tm);
    std::ostringstream linha;
    linha << std::put_time(&tm, "%Y-%m-%d %H:%M:%S") << ' ' << EscaparParaLog(endereco) << ' '
          << (metodo.empty() ? "-" : EscaparParaLog(metodo)) << ' '
          << (caminho.empty() ? "-" : EscaparParaLog(caminho)) << ' ' << status << ' ' << std::fixed
          << std::setprecision(1) << milissegundos << " ms";
    return linha.str();
}

} // namespace velquin::referencia
