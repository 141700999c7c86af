/*
 * Turns raw text into forms that can be compared, split or counted: search terms,
 * semicolon-separated rows, months and numeric codes. PalavrasBusca splits what NormalizarBusca
 * returns, so both follow the same folding rules. LerLinhasGz hands lines to a callback as they
 * are decompressed, so the file is not held whole in memory. Among the month helpers,
 * MesDaReferencia checks its input, while the other three rely on a well-formed "YYYY-MM".
 */
#include "texto.h"

#include <cstdint>
#include <stdexcept>
#include <zlib.h>

namespace velquin::referencia {

namespace {

// Letra base de um ponto de código latino acentuado (Latin-1 e Latin Extended-A mais comuns).
char BaseLatina(uint32_t cp) {
    static const char* latin1 = // 0xC0..0xFF
        "AAAAAAACEEEEIIIIDNOOOOOxOUUUUYTsaaaaaaaceeeeiiiidnooooo/ouuuuyty";
    // The table starts at 0xC0, so U+00E7 reads entry 39, 'c'; the caller raises it to upper case.
    if (cp >= 0xC0 && cp <= 0xFF)
        return latin1[cp - 0xC0];
    return 0;
}

// Acentos combinantes (U+0300–U+036F): o texto decomposto (NFD, como sai colado de alguns
// sistemas) traz a letra e o acento à parte. A busca já tira os acentos da letra composta; tirar
// o combinante deixa as duas formas no mesmo texto, na pesquisa e no índice.
bool AcentoCombinante(uint32_t cp) {
    return cp >= 0x300 && cp <= 0x36F;
}

} // namespace

std::string NormalizarBusca(const std::string& texto) {
    std::string saida;
    saida.reserve(texto.size());
    // Starting as if a space had just been written drops leading spaces.
    bool espaco = true;
    auto acrescentar = [&](char c) {
        if (c == ' ') {
            if (!espaco)
                saida.push_back(' ');
            espaco = true;
            return;
        }
        espaco = false;
        saida.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
    };
    for (size_t i = 0; i < texto.size();) {
        const auto c = static_cast<unsigned char>(texto[i]);
        if (c < 0x80) {
            // Controles (NUL incluído) viram espaço: nada de texto cortado no meio pelo SQLite.
            acrescentar(c < 0x20 || c == 0x7F ? ' ' : static_cast<char>(c));
            ++i;
            continue;
        }
        // Sequência UTF-8: decodifica só o necessário; o resto vira espaço.
        uint32_t cp = 0;
        size_t n = 0;
        // The lead byte gives the number of continuation bytes and the first bits of cp. A stray
        // continuation byte matches no branch, leaves n and cp at 0 and ends up as a space.
        if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            n = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            n = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            n = 3;
        }
        size_t j = 1;
        for (; j <= n && i + j < texto.size(); ++j) {
            const auto d = static_cast<unsigned char>(texto[i + j]);
            if ((d & 0xC0) != 0x80)
                break;
            // Each continuation byte adds six bits: C3 A7 gives 0x03, then 0x03 << 6 | 0x27 =
            // 0xE7.
            cp = (cp << 6) | (d & 0x3F);
        }
        // Skips the whole sequence only when it is complete. Otherwise it advances one byte, so an
        // ASCII letter that cut the sequence short is still read on its own.
        i += (j == n + 1 && n > 0) ? n + 1 : 1;
        // Skipped without touching the space flag, so the letters on both sides stay in one word.
        if (AcentoCombinante(cp))
            continue;
        const char base = BaseLatina(cp);
        acrescentar(base ? base : ' ');
    }
    // Runs of spaces are already collapsed, so at most one is left at the end.
    if (!saida.empty() && saida.back() == ' ')
        saida.pop_back();
    return saida;
}

std::vector<std::string> PalavrasBusca(const std::string& texto) {
    std::vector<std::string> palavras;
    const std::string normal = NormalizarBusca(texto);
    size_t inicio = 0;
    while (inicio < normal.size()) {
        size_t fim = normal.find(' ', inicio);
        if (fim == std::string::npos)
            fim = normal.size();
        if (fim > inicio)
            palavras.push_back(normal.substr(inicio, fim - inicio));
        inicio = fim + 1;
    }
    return palavras;
}

std::vector<std::string> DividirCsv(const std::string& linha) {
    std::vector<std::string> campos;
    std::string atual;
    bool aspas = false;
    for (size_t i = 0; i < linha.size(); ++i) {
        const char c = linha[i];
        if (aspas) {
            if (c == '"') {
                // Inside quotes a doubled quote stands for one literal quote, and ';' is plain
                // text: "a;""b""";2 gives a;"b" and 2.
                if (i + 1 < linha.size() && linha[i + 1] == '"') {
                    atual.push_back('"');
                    ++i;
                } else {
                    aspas = false;
                }
            } else {
                atual.push_back(c);
            }
        } else if (c == '"' && atual.empty()) {
            // A quote opens a quoted field only while the field is still empty; later it is an
            // ordinary character.
            aspas = true;
        } else if (c == ';') {
            campos.push_back(std::move(atual));
            atual.clear();
        } else {
            atual.push_back(c);
        }
    }
    // The last field has no separator after it, so an empty line gives one empty field and "a;"
    // gives two.
    campos.push_back(std::move(atual));
    return campos;
}

void LerLinhasGz(const std::string& caminho, const std::function<void(const std::string&)>& linha) {
    gzFile arquivo = gzopen(caminho.c_str(), "rb");
    if (!arquivo)
        throw std::runtime_error("não foi possível abrir " + caminho);
    // zlib accepts a new buffer size only before the first read.
    gzbuffer(arquivo, 1 << 17);
    std::string atual;
    char bloco[1 << 16];
    int lidos = 0;
    while ((lidos = gzread(arquivo, bloco, sizeof bloco)) > 0) {
        // A line may span two blocks; atual carries the unfinished part into the next read.
        for (int i = 0; i < lidos; ++i) {
            if (bloco[i] == '\n') {
                linha(atual);
                atual.clear();
            } else {
                atual.push_back(bloco[i]);
            }
        }
    }
    // A negative count means a read error, zero the end of the data. The file is closed before
    // throwing, and lines read earlier have already reached the callback.
    const bool erro = lidos < 0;
    gzclose(arquivo);
    if (erro)
        throw std::runtime_error("arquivo comprimido corrompido: " + caminho);
    // Delivers a last line that has no '\n' after it.
    if (!atual.empty())
        linha(atual);
}

std::optional<std::string> MesDaReferencia(const std::string& referencia) {
    if (referencia.size() != 10 || referencia[4] != '-' || referencia[7] != '-' ||
        referencia.substr(8) != "01")
        return std::nullopt;
    // Checking the digits first means stoi below cannot throw.
    for (int i : {0, 1, 2, 3, 5, 6})
        if (referencia[i] < '0' || referencia[i] > '9')
            return std::nullopt;
    const int mes = std::stoi(referencia.substr(5, 2));
    if (mes < 1 || mes > 12)
        return std::nullopt;
    return referencia.substr(0, 7);
}

std::string ReferenciaDoMes(const std::string& mes) {
    return mes + "-01";
}

std::string MesAnterior(const std::string& mes) {
    int ano = std::stoi(mes.substr(0, 4));
    int m = std::stoi(mes.substr(5, 2)) - 1;
    if (m == 0) {
        m = 12;
        --ano;
    }
    std::string texto = std::to_string(ano);
    // Restores the zeros to_string drops, keeping the year four digits wide: "0999-05" gives
    // "0998-04" only after twelve steps, "0999-04" after one.
    while (texto.size() < 4)
        texto.insert(texto.begin(), '0');
    return texto + (m < 10 ? "-0" : "-") + std::to_string(m);
}

int DiferencaMeses(const std::string& a, const std::string& b) {
    // Counting months as year * 12 + month handles year ends: "2023-11" to "2024-02" is 24290 -
    // 24287 = 3. The result is negative when b comes first.
    const int ma = std::stoi(a.substr(0, 4)) * 12 + std::stoi(a.substr(5, 2));
    const int mb = std::stoi(b.substr(0, 4)) * 12 + std::stoi(b.substr(5, 2));
    return mb - ma;
}

std::optional<int> CodigoNumerico(const std::string& texto) {
    if (texto.empty() || texto.size() > 32)
        return std::nullopt;
    int64_t valor = 0;
    for (char c : texto) {
        if (c < '0' || c > '9')
            return std::nullopt;
        valor = valor * 10 + (c - '0');
        // Checked after each digit, so the 64-bit value cannot overflow even with 32 digits.
        if (valor > 2147483647)
            return std::nullopt;
    }
    if (valor < 1)
        return std::nullopt;
    return static_cast<int>(valor);
}

} // namespace velquin::referencia
