/*
 * Runs one HTTPS connection as a chain of asynchronous steps: handshake, header, optional "100
 * Continue", body, dispatch, reply, and back to reading while the connection is kept alive. Each
 * step sets up the next, and its handler holds a shared pointer to the session, which keeps it
 * alive until no operation is pending. Replies go through Responder, which also logs them. Early
 * refusals end in a drain and a close, and expensive requests run on a separate queue. One timer
 * on the TCP layer is re-armed as the phases change.
 */
#include "sessao_https.h"

#include "conexao_viva.h"
#include "enquadramento_http.h"
#include "linha_log.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core/bind_handler.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

namespace velquin::referencia {

namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace net = boost::asio;

namespace {

// O buffer de leitura guarda no máximo um cabeçalho e um corpo inteiros e uma folga.
size_t TamanhoBuffer(const TLimitesHttp& l) {
    // With an 8 KiB header limit and a 64 KiB body limit, the buffer may grow to 88 KiB.
    return l.BytesCabecalho + l.BytesCorpo + 16 * 1024;
}

// Tells malformed HTTP, which deserves a 400, from a client that went away. End of stream and
// partial message belong to the same Beast category but mean a closed connection, so they are left
// out. The error used to obtain the category is arbitrary.
bool ErroDeEnquadramento(const beast::error_code& erro) {
    static const auto& categoria = http::make_error_code(http::error::bad_target).category();
    return erro.category() == categoria && erro != http::error::end_of_stream &&
           erro != http::error::partial_message;
}

} // namespace

// The session keeps the slot as a member, so it holds it for its whole life. The environment is
// only referenced and must outlive the session.
TSessaoHttps::TSessaoHttps(net::ip::tcp::socket socket, net::ssl::context& tls,
                           TAmbienteSessao& ambiente, TConexoes::TVaga vaga, std::string endereco)
    : FFluxo(std::move(socket), tls), A(ambiente), FVaga(std::move(vaga)),
      FEndereco(std::move(endereco)), FBuffer(TamanhoBuffer(ambiente.Limites)) {}

// The session must already be owned by a shared_ptr, or shared_from_this throws. The dispatch
// makes the first operation run on the stream's executor, like the later ones.
void TSessaoHttps::Iniciar() {
    net::dispatch(FFluxo.get_executor(), [self = shared_from_this()] {
        beast::get_lowest_layer(self->FFluxo).expires_after(self->A.Limites.TempoHandshake);
        self->FFluxo.async_handshake(
            net::ssl::stream_base::server,
            beast::bind_front_handler(&TSessaoHttps::AoHandshake, self->shared_from_this()));
    });
}

void TSessaoHttps::AoHandshake(TErro erro) {
    if (erro)
        return Fechar();
    FInicio = std::chrono::steady_clock::now();
    // A connection over the limit is refused only now because the 503 has to travel inside TLS. No
    // request has been read, so the reply closes and drains.
    if (FVaga.Admissao() != TConexoes::EAdmissao::Atender)
        return Responder(RespostaOcupado(503), true, true);
    Ler();
}

void TSessaoHttps::Ler() {
    // A Beast parser handles a single message, so each request gets a new one, with the limits set
    // again.
    FParser.emplace();
    FParser->header_limit(static_cast<std::uint32_t>(A.Limites.BytesCabecalho));
    FParser->body_limit(static_cast<std::uint64_t>(A.Limites.BytesCorpo));
    // Cleared so that a failure in the next request isn't logged with the previous path;
    // AoErroDeLeitura also relies on an empty path to know that nothing was recorded yet.
    FMetodo.clear();
    FCaminho.clear();
    FVersao = 11;
    // A client may send the next request without waiting for the reply, and its first bytes may
    // already be here. Waiting on the socket then could stall until the idle deadline.
    if (FBuffer.size() > 0)
        return LerCabecalho();
    // Ociosa até o primeiro byte da próxima requisição; a partir dele vale o prazo dela.
    beast::get_lowest_layer(FFluxo).expires_after(A.Limites.TempoOcioso);
    FFluxo.async_read_some(FBuffer.prepare(1024),
                           [self = shared_from_this()](TErro erro, size_t lidos) {
                               if (erro)
                                   return self->Fechar();
                               // Makes the bytes visible to the parser, which reads the buffer
                               // before asking the socket for more.
                               self->FBuffer.commit(lidos);
                               self->LerCabecalho();
                           });
}

void TSessaoHttps::LerCabecalho() {
    // Restarts both the clock used in the log and the deadline, so idle time counts towards
    // neither.
    FInicio = std::chrono::steady_clock::now();
    beast::get_lowest_layer(FFluxo).expires_after(A.Limites.TempoRequisicao);
    http::async_read_header(
        FFluxo, FBuffer, *FParser,
        [self = shared_from_this()](TErro erro, size_t) { self->AoCabecalho(erro); });
}

void TSessaoHttps::AoCabecalho(TErro erro) {
    if (erro)
        return AoErroDeLeitura(erro);
    const auto& req = FParser->get();
    FMetodo = std::string(req.method_string());
    FCaminho = CaminhoDoAlvo(std::string(req.target()));
    FVersao = req.version();
    FCampos = ContarCampos(req);
    // Zero means the header is accepted. On a refusal the body is never read, so the connection
    // can't be reused and is drained.
    if (const int recusa = RecusaDoCabecalho(req, A.Limites.CamposCabecalho))
        return Responder(RespostaDeErro(recusa, FCaminho), true, true);
    // The interim reply goes only to HTTP/1.1 clients that asked for it and still have a body to
    // send.
    const bool continuar = req.version() >= 11 &&
                           beast::iequals(req[http::field::expect], "100-continue") &&
                           !FParser->is_done();
    if (!continuar)
        return LerCorpo();
    // A member rather than a local, because the message must stay alive until the asynchronous
    // write completes.
    FContinuar = {};
    FContinuar.result(http::status::continue_);
    FContinuar.version(11);
    http::async_write(FFluxo, FContinuar, [self = shared_from_this()](TErro e, size_t) {
        if (e)
            return self->Fechar();
        self->LerCorpo();
    });
}

void TSessaoHttps::LerCorpo() {
    // O prazo continua o da requisição, contado do primeiro byte.
    http::async_read(FFluxo, FBuffer, *FParser,
                     [self = shared_from_this()](TErro erro, size_t) { self->AoCorpo(erro); });
}

void TSessaoHttps::AoCorpo(TErro erro) {
    if (erro)
        return AoErroDeLeitura(erro);
    // O Beast junta os campos depois do último pedaço aos do cabeçalho, onde passariam pelo
    // teto de campos e pela autorização já conferidos: um corpo com trailers é recusado.
    if (ContarCampos(FParser->get()) != FCampos)
        return Responder(RespostaDeErro(400, FCaminho), true, true);
    Despachar();
}

void TSessaoHttps::AoErroDeLeitura(TErro erro) {
    // Com o limite do corpo estourado o cabeçalho já foi lido, mesmo sem is_header_done().
    if (FCaminho.empty() && !FParser->get().target().empty()) {
        // Recovers method, path and version from the parser so that the log and the error reply
        // describe the actual request.
        FMetodo = std::string(FParser->get().method_string());
        FCaminho = CaminhoDoAlvo(std::string(FParser->get().target()));
        FVersao = FParser->get().version();
    }
    // The two size limits are tested before ErroDeEnquadramento because they share its category;
    // in the other order 431 and 413 would come out as 400.
    if (erro == http::error::header_limit)
        return Responder(RespostaDeErro(431, FCaminho), true, true);
    if (erro == http::error::body_limit)
        return Responder(RespostaDeErro(413, FCaminho), true, true);
    if (ErroDeEnquadramento(erro))
        return Responder(RespostaDeErro(400, FCaminho), true, true);
    // O cliente fechou, o prazo venceu ou o TLS falhou: nada a responder.
    Fechar();
}

// Only requests read in full count towards the limit per connection. Cheap ones are answered right
// here, while those marked as heavy go to the queue.
void TSessaoHttps::Despachar() {
    ++FAtendidas;
    auto req = FParser->release();
    FManter = req.keep_alive();
    FCabeca = req.method() == http::verb::head;
    TPedidoHttp pedido;
    pedido.Metodo = FMetodo;
    pedido.Alvo = std::string(req.target());
    pedido.Autorizacao = std::string(req[http::field::authorization]);
    pedido.Endereco = FEndereco;
    pedido.Corpo = std::move(req.body());
    if (!A.Rotas.Pesada(pedido))
        return Responder(A.Rotas.Atender(pedido), false, false);
    // Trabalho caro: na fila própria; a resposta volta para a linha de execução da conexão.
    auto self = shared_from_this();
    const bool aceito = A.FilaSenha.Enfileirar([self, pedido = std::move(pedido)] {
        // Quem desistiu enquanto esperava na fila não custa o PBKDF2 nem conta como tentativa.
        if (!ClienteAindaEspera(beast::get_lowest_layer(self->FFluxo).socket().native_handle()))
            return net::post(self->FFluxo.get_executor(), [self] { self->Fechar(); });
        // Runs on the queue's side, so the stream is touched again only inside the posted handler;
        // its operations must not overlap with others on the connection.
        auto resposta = self->A.Rotas.Atender(pedido);
        net::post(self->FFluxo.get_executor(), [self, resposta = std::move(resposta)]() mutable {
            self->Responder(std::move(resposta), false, false);
        });
    });
    // The request was read to its end, so the connection can stay open after this 429 and needs no
    // draining.
    if (!aceito)
        Responder(RespostaOcupado(429), false, false);
}

// The fechar flag forbids reuse of the connection and drenar discards what the client is still
// sending; callers that leave part of a request unread set both.
void TSessaoHttps::Responder(TRespostaHttp resposta, bool fechar, bool drenar) {
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - FInicio)
            .count();
    A.Log(LinhaLog(FEndereco, FMetodo, FCaminho, resposta.Status, ms));

    // Starts from an empty message so that no header of the previous reply remains. It is a member
    // because the write outlives this method.
    FResposta = {};
    FResposta.version(FVersao);
    FResposta.result(static_cast<unsigned>(resposta.Status));
    FResposta.set(http::field::content_type, resposta.Tipo);
    for (const auto& [nome, valor] : resposta.Cabecalhos)
        FResposta.set(nome, valor);
    // Taken before the body is moved out. For HEAD the length is still announced although the body
    // stays empty.
    FResposta.content_length(resposta.Corpo.size());
    if (!FCabeca)
        FResposta.body() = std::move(resposta.Corpo);
    // With a limit of 100, replies 1 to 99 may keep the connection and the 100th closes it, since
    // 100 < 100 is false.
    FResposta.keep_alive(!fechar && FManter && FAtendidas < A.Limites.RequisicoesPorConexao);
    if (!FResposta.keep_alive())
        FResposta.set(http::field::connection, "close"); // explícito também em HTTP/1.0
    // Reset so that an error reply to the next request, sent before Despachar, isn't treated as
    // HEAD.
    FCabeca = false;

    beast::get_lowest_layer(FFluxo).expires_after(A.Limites.TempoEscrita);
    http::async_write(FFluxo, FResposta, [self = shared_from_this(), drenar](TErro erro, size_t) {
        self->AoEscrever(erro, drenar);
    });
}

void TSessaoHttps::AoEscrever(TErro erro, bool drenar) {
    if (erro)
        return Fechar();
    if (drenar)
        return Drenar();
    if (!FResposta.keep_alive())
        return Encerrar();
    Ler();
}

// Says goodbye in TLS before closing, within a deadline, since the client may never answer. The
// socket is closed whatever the result.
void TSessaoHttps::Encerrar() {
    beast::get_lowest_layer(FFluxo).expires_after(A.Limites.TempoEncerramento);
    FFluxo.async_shutdown([self = shared_from_this()](TErro) { self->Fechar(); });
}

void TSessaoHttps::Drenar() {
    // Fim da escrita no TCP (a resposta já foi) e leitura descartada do resto do pedido,
    // limitada em bytes e em tempo.
    auto& tcp = beast::get_lowest_layer(FFluxo);
    TErro ignorado;
    // Closing with unread data can make TCP reset the connection and cost the client the reply.
    // Shutting only the sending side lets it read to the end.
    tcp.socket().shutdown(net::ip::tcp::socket::shutdown_send, ignorado);
    tcp.expires_after(A.Limites.TempoEncerramento);
    FDrenados = 0;
    DrenarMais();
}

// Reads the raw TCP bytes without decrypting them, since they are thrown away. The deadline isn't
// renewed between reads, so a slow sender can't prolong the drain.
void TSessaoHttps::DrenarMais() {
    beast::get_lowest_layer(FFluxo).async_read_some(
        net::buffer(FLixo), [self = shared_from_this()](TErro erro, size_t lidos) {
            self->FDrenados += lidos;
            if (erro || self->FDrenados > self->A.Limites.BytesDrenagem)
                return self->Fechar();
            self->DrenarMais();
        });
}

// Errors are ignored because the other side may already be gone. Closing cancels pending
// operations, whose handlers then release their hold on the session.
void TSessaoHttps::Fechar() {
    auto& tcp = beast::get_lowest_layer(FFluxo);
    TErro ignorado;
    tcp.socket().shutdown(net::ip::tcp::socket::shutdown_both, ignorado);
    tcp.close();
}

} // namespace velquin::referencia
