#pragma once

// O enquadramento de uma requisição pela RFC 9112, conferido sobre o cabeçalho já lido: o que
// deixaria um intermediário ler outro tamanho, outro destino ou outra autorização é recusado.

#include <boost/beast/http/fields.hpp>
#include <boost/beast/http/message.hpp>
#include <cstddef>
#include <string_view>

namespace velquin::referencia {

using TCabecalhoPedido = boost::beast::http::request_header<>;

// Status da recusa (400, 431) ou 0 quando o cabeçalho pode seguir.
int RecusaDoCabecalho(const TCabecalhoPedido& cabecalho, size_t camposMaximo);

// Valor de Host na gramática uri-host [":" port] (RFC 3986, 3.2.2 e 3.2.3).
bool HostValido(std::string_view valor);

size_t ContarCampos(const boost::beast::http::fields& campos);

} // namespace velquin::referencia
