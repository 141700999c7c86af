/*
 * Builds the log line of a request: local date and time, address, method, path, status and
 * duration. Client text is escaped straight into the line being built, so a control byte in it
 * cannot start a new one. The date is cached per thread, which needs no lock.
 */
#include "linha_log.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace velquin::referencia {

namespace {

// Acrescenta o texto escapado (ver EscaparParaLog) sem um texto intermediário.
void AcrescentarEscapado(std::string& saida, std::string_view texto) {
    static const char* digitos = "0123456789abcdef";
    // Unsigned matters: as a signed char, a byte from 0x80 up would be negative and index digitos
    // out of bounds. A newline (0x0a) comes out as \x0a.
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
}

// "AAAA-MM-DD hh:mm:ss" do segundo atual, formatado uma vez por segundo em cada thread: a
// linha sai a cada requisição.
std::string_view DataHora() {
    thread_local std::time_t segundo = -1;
    thread_local char texto[32] = {};
    thread_local size_t tamanho = 0;
    const std::time_t agora = std::time(nullptr);
    if (agora != segundo) {
        std::tm tm{};
        localtime_r(&agora, &tm);
        tamanho = std::strftime(texto, sizeof texto, "%Y-%m-%d %H:%M:%S", &tm);
        segundo = agora;
    }
    // The view points into this thread's buffer, which a later call may rewrite, so the caller
    // copies it at once.
    return {texto, tamanho};
}

} // namespace

std::string EscaparParaLog(std::string_view texto) {
    std::string saida;
    saida.reserve(texto.size());
    AcrescentarEscapado(saida, texto);
    return saida;
}

std::string LinhaLog(std::string_view endereco, std::string_view metodo, std::string_view caminho,
                     int status, double milissegundos) {
    std::string linha;
    linha.reserve(64 + endereco.size() + metodo.size() + caminho.size());
    linha += DataHora();
    linha.push_back(' ');
    AcrescentarEscapado(linha, endereco);
    linha.push_back(' ');
    // An empty method or path becomes a dash, so its place in the line does not vanish.
    if (metodo.empty())
        linha.push_back('-');
    else
        AcrescentarEscapado(linha, metodo);
    linha.push_back(' ');
    if (caminho.empty())
        linha.push_back('-');
    else
        AcrescentarEscapado(linha, caminho);
    char fim[48];
    const int n = std::snprintf(fim, sizeof fim, " %d %.1f ms", status, milissegundos);
    // snprintf returns the length it wanted, not what it wrote: the cap stops at the 47 characters
    // that fit, and an error appends nothing.
    linha.append(fim, std::min(sizeof fim - 1, static_cast<size_t>(n > 0 ? n : 0)));
    return linha;
}

} // namespace velquin::referencia
