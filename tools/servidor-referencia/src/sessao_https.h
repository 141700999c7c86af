#pragma once

// Uma conexão HTTPS, do aperto de mão ao fechamento, toda assíncrona: nenhuma thread fica
// presa a um cliente lento ou ocioso. Cada fase tem o seu prazo (limites_http.h); a
// requisição é enquadrada pela RFC 9112 e o que ela não permite responde 400 e fecha.

#include "conexoes.h"
#include "fila_trabalho.h"
#include "limites_http.h"
#include "rotas.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/ssl/ssl_stream.hpp>
#include <chrono>
#include <memory>
#include <optional>

namespace velquin::referencia {

// O que todas as sessões compartilham; vive mais que elas.
struct TAmbienteSessao {
    const TRotas& Rotas;
    const TLimitesHttp& Limites;
    TFilaTrabalho& FilaSenha;
    std::function<void(const std::string&)> Log;
};

class TSessaoHttps : public std::enable_shared_from_this<TSessaoHttps> {
public:
    TSessaoHttps(boost::asio::ip::tcp::socket socket, boost::asio::ssl::context& tls,
                 TAmbienteSessao& ambiente, TConexoes::TVaga vaga, std::string endereco);
    void Iniciar();

private:
    using TFluxo = boost::beast::ssl_stream<boost::beast::tcp_stream>;
    using TErro = boost::beast::error_code;

    void AoHandshake(TErro erro);
    void Ler();
    void LerCabecalho();
    void AoCabecalho(TErro erro);
    void LerCorpo();
    void AoCorpo(TErro erro);
    void AoErroDeLeitura(TErro erro);
    void Despachar();
    // Escreve a resposta; "fechar" encerra a conexão depois, "drenar" lê e descarta o que o
    // cliente ainda manda antes de fechar (sem isso, o RST pode apagar a resposta).
    void Responder(TRespostaHttp resposta, bool fechar, bool drenar);
    void AoEscrever(TErro erro, bool drenar);
    void Encerrar();
    void Drenar();
    void DrenarMais();
    void Fechar();

    TFluxo FFluxo;
    TAmbienteSessao& A;
    TConexoes::TVaga FVaga;
    std::string FEndereco;
    boost::beast::flat_buffer FBuffer;
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> FParser;
    boost::beast::http::response<boost::beast::http::empty_body> FContinuar;
    boost::beast::http::response<boost::beast::http::string_body> FResposta;
    std::string FMetodo, FCaminho; // da requisição em curso, para o log
    unsigned FVersao = 11;         // HTTP/1.x da requisição em curso (a resposta usa a mesma)
    bool FCabeca = false;          // HEAD: só os cabeçalhos
    bool FManter = false;          // keep-alive pedido pelo cliente
    size_t FCampos = 0;            // campos do cabeçalho da requisição em curso
    int FAtendidas = 0;
    size_t FDrenados = 0;
    char FLixo[4096];
    std::chrono::steady_clock::time_point FInicio;
};

} // namespace velquin::referencia
