/*
 * Decides whether a parsed request header may go on, refusing field combinations that two readers
 * could understand differently. RecusaDoCabecalho runs its checks in a fixed order and stops at
 * the first failure: field count (431), then Content-Length, Transfer-Encoding and Host (400
 * each). HostValido splits the Host value into a name or bracketed literal plus an optional port,
 * and small character checks judge the pieces. No state is kept between calls and the header is
 * not changed.
 */
#include "enquadramento_http.h"

#include <algorithm>
#include <boost/beast/core/string.hpp>
#include <cctype>
#include <iterator>
#include <string>

namespace velquin::referencia {

namespace http = boost::beast::http;

namespace {

// Transfer-Encoding aceito: exatamente "chunked", num campo só (RFC 9112, 6.1 e 6.3).
bool TransferenciaAceita(const TCabecalhoPedido& req) {
    // equal_range gives the run of fields with this name. An empty run is accepted, since the
    // header then has no transfer coding to disagree about.
    const auto faixa = req.equal_range(http::field::transfer_encoding);
    if (faixa.first == faixa.second)
        return true;
    if (std::next(faixa.first) != faixa.second || req.version() < 11)
        return false;
    std::string valor(faixa.first->value());
    // The value is trimmed and then compared whole, ignoring case: " Chunked " passes, "gzip,
    // chunked" does not. A blank value leaves inicio at npos and is refused.
    const auto inicio = valor.find_first_not_of(" \t");
    const auto fim = valor.find_last_not_of(" \t");
    return inicio != std::string::npos &&
           boost::beast::iequals(valor.substr(inicio, fim - inicio + 1), "chunked");
}

// reg-name: unreserved, sub-delims e pct-encoded; um IPv4 também cabe aqui.
bool NomeValido(std::string_view nome) {
    static constexpr std::string_view permitidos = "-._~!$&'()*+,;=";
    for (size_t i = 0; i < nome.size(); ++i) {
        const auto c = static_cast<unsigned char>(nome[i]);
        if (c == '%') {
            // Both hex digits must exist before they are read: in "%4", i + 2 equals the size and
            // the name fails. In "a%20", i moves from 1 to 3, past the digits.
            if (i + 2 >= nome.size() || !std::isxdigit(static_cast<unsigned char>(nome[i + 1])) ||
                !std::isxdigit(static_cast<unsigned char>(nome[i + 2])))
                return false;
            i += 2;
        } else if (!std::isalnum(c) &&
                   permitidos.find(static_cast<char>(c)) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

// IP-literal: um IPv6 (ou IPvFuture) entre colchetes, sem conferir a forma dos grupos.
bool LiteralValido(std::string_view literal) {
    return std::all_of(literal.begin(), literal.end(), [](char c) {
        return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.' || c == 'v' ||
               c == 'V';
    });
}

bool PortaValida(std::string_view porta) {
    // all_of is true for an empty range, so "exemplo:" with nothing after the colon passes, as the
    // grammar allows.
    return std::all_of(porta.begin(), porta.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

} // namespace

bool HostValido(std::string_view valor) {
    std::string_view resto;
    if (!valor.empty() && valor.front() == '[') {
        // For "[::1]:443", fecho is 4, the literal is "::1" and resto is ":443". Anything after
        // the bracket that does not start with ':' fails at the end.
        const auto fecho = valor.find(']');
        if (fecho == std::string_view::npos || !LiteralValido(valor.substr(1, fecho - 1)))
            return false;
        resto = valor.substr(fecho + 1);
    } else {
        // The name ends at the first colon, so a bare "::1" gives an empty name and the port ":1",
        // which is refused: an IPv6 address needs its brackets.
        const auto dois = valor.find(':');
        if (!NomeValido(valor.substr(0, dois)))
            return false;
        resto = dois == std::string_view::npos ? std::string_view{} : valor.substr(dois);
    }
    return resto.empty() || (resto.front() == ':' && PortaValida(resto.substr(1)));
}

size_t ContarCampos(const http::fields& campos) {
    return static_cast<size_t>(std::distance(campos.begin(), campos.end()));
}

int RecusaDoCabecalho(const TCabecalhoPedido& req, size_t camposMaximo) {
    if (ContarCampos(req) > camposMaximo)
        return 431;
    // Content-Length repetido, mesmo com o mesmo valor, ou em lista: o tamanho é ambíguo.
    const auto tamanho = req.find(http::field::content_length);
    if (req.count(http::field::content_length) > 1 ||
        (tamanho != req.end() && tamanho->value().find(',') != boost::beast::string_view::npos))
        return 400;
    if (!TransferenciaAceita(req))
        return 400;
    // Host: obrigatório no HTTP/1.1, nunca repetido, e na gramática (RFC 9112, 3.2). O
    // HTTP/1.0 pode omiti-lo.
    const size_t hosts = req.count(http::field::host);
    if (hosts > 1 || (hosts == 0 && req.version() >= 11))
        return 400;
    const auto host = req[http::field::host];
    // An absent Host, possible here only below HTTP/1.1, skips the grammar check.
    if (hosts == 1 && !HostValido(std::string_view(host.data(), host.size())))
        return 400;
    return 0;
}

} // namespace velquin::referencia
