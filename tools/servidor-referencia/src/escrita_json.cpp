/*
 * Appends JSON to a string owned by the caller, one token at a time. No nesting stack is kept: the
 * last character of the buffer tells whether a comma is due, so tokens must be written in document
 * order and the buffer must outlive the writer. For example, AbrirObjeto, Membro("a"), AbrirLista,
 * Inteiro(1), Inteiro(2) gives {"a":[1,2 until the two closing calls. The writer does not check
 * that openings and closings match.
 */
#include "escrita_json.h"

#include <array>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace velquin::referencia {

namespace {

// Só ASCII visível, sem aspas nem barra invertida: sai como está. O resto (controles, UTF-8,
// bytes inválidos) passa pelo escape do próprio nlohmann.
bool SemEscape(std::string_view texto) {
    for (const char c : texto) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b > 0x7E || b == '"' || b == '\\')
            return false;
    }
    return true;
}

} // namespace

std::string TextoJson(std::string_view texto) {
    // The replace handler matters: with the default strict one, dump throws on invalid UTF-8.
    return nlohmann::json(std::string(texto))
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void TEscritaJson::Separar() {
    if (FSaida.empty())
        return;
    const char ultimo = FSaida.back();
    // A finished string ends in a quote, so a '[' or ':' inside a text is not mistaken for
    // structure.
    if (ultimo != '[' && ultimo != '{' && ultimo != ':')
        FSaida.push_back(',');
}

void TEscritaJson::Membro(std::string_view nome) {
    // Right after '{' this is the first member; after a finished value, such as the 1 in {"a":1, a
    // comma comes first.
    if (!FSaida.empty() && FSaida.back() != '{')
        FSaida.push_back(',');
    FSaida.push_back('"');
    FSaida.append(nome);
    FSaida.append("\":");
}

void TEscritaJson::Texto(std::string_view texto) {
    Separar();
    if (!SemEscape(texto)) {
        FSaida.append(TextoJson(texto));
        return;
    }
    FSaida.push_back('"');
    FSaida.append(texto);
    FSaida.push_back('"');
}

void TEscritaJson::Inteiro(int64_t valor) {
    Separar();
    // The longest int64_t, -9223372036854775808, takes 20 characters, so 24 are enough and the
    // to_chars error code needs no check.
    std::array<char, 24> numero;
    const char* fim = std::to_chars(numero.data(), numero.data() + numero.size(), valor).ptr;
    FSaida.append(numero.data(), static_cast<size_t>(fim - numero.data()));
}

void TEscritaJson::Real(double valor) {
    Separar();
    if (!std::isfinite(valor)) {
        FSaida.append("null");
        return;
    }
    // O mesmo algoritmo (Grisu2) e o mesmo formato ("12.0", "1e-07") do dump do nlohmann.
    std::array<char, 64> numero;
    const char* fim =
        nlohmann::detail::to_chars(numero.data(), numero.data() + numero.size(), valor);
    FSaida.append(numero.data(), static_cast<size_t>(fim - numero.data()));
}

void TEscritaJson::Booleano(bool valor) {
    Separar();
    FSaida.append(valor ? "true" : "false");
}

void TEscritaJson::Nulo() {
    Separar();
    FSaida.append("null");
}

void TEscritaJson::Pronto(std::string_view json) {
    Separar();
    FSaida.append(json);
}

} // namespace velquin::referencia
