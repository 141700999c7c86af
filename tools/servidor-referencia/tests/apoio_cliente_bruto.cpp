/*
 * Speaks HTTP/1.1 to a local server over a raw socket, in the clear or through OpenSSL. A
 * connection is built first, Tls may then wrap it, and Enviar and the readers choose their path by
 * whether FSsl is set. The public readers go through LerAlgo, whose result is positive for data, 0
 * for a close and -1 for a timeout or error. Bytes read ahead stay in FPendente, from which
 * LerResposta cuts whole responses. Deadlines are absolute points in time, so the repeated waits
 * of one call share a single budget.
 */
#include "apoio_cliente_bruto.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <stdexcept>
#include <strings.h>
#include <sys/socket.h>
#include <unistd.h>

namespace velquin::referencia::teste {

namespace {

using Relogio = std::chrono::steady_clock;

// Never returns a negative number, because poll would take it as an endless wait; less than a
// millisecond left counts as 0.
int RestanteMs(Relogio::time_point fim) {
    const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(fim - Relogio::now());
    return resta.count() > 0 ? static_cast<int>(resta.count()) : 0;
}

bool Esperar(int socket, short eventos, int prazoMs) {
    pollfd p{socket, eventos, 0};
    return ::poll(&p, 1, prazoMs) > 0;
}

// Valor do campo (sem diferença de maiúsculas no nome) no bloco de cabeçalho; "" se falta.
std::string Campo(const std::string& cabecalho, const std::string& nome) {
    size_t pos = 0;
    // The search starts at the first line break, so the status line is skipped. The colon must
    // follow the name at once: "Content" does not match "Content-Length: 5".
    while ((pos = cabecalho.find("\r\n", pos)) != std::string::npos) {
        pos += 2;
        if (cabecalho.size() >= pos + nome.size() + 1 &&
            strncasecmp(cabecalho.c_str() + pos, nome.c_str(), nome.size()) == 0 &&
            cabecalho[pos + nome.size()] == ':') {
            const size_t inicio = cabecalho.find_first_not_of(' ', pos + nome.size() + 1);
            const size_t fim = cabecalho.find("\r\n", pos);
            return cabecalho.substr(inicio,
                                    fim == std::string::npos ? std::string::npos : fim - inicio);
        }
    }
    return {};
}

// Uma resposta do começo de "bytes"; devolve quantos bytes ela ocupa (0: incompleta).
size_t ExtrairResposta(const std::string& bytes, TRespostaBruta& r) {
    const size_t fimCabecalho = bytes.find("\r\n\r\n");
    if (fimCabecalho == std::string::npos || bytes.compare(0, 5, "HTTP/") != 0)
        return 0;
    r.Cabecalho = bytes.substr(0, fimCabecalho);
    r.Status = std::atoi(r.Cabecalho.c_str() + r.Cabecalho.find(' ') + 1);
    const std::string tamanho = Campo(r.Cabecalho, "Content-Length");
    // Without a Content-Length the body counts as empty, so the response ends at the blank line.
    const size_t corpo = tamanho.empty() ? 0 : std::stoul(tamanho);
    // The 4 is the blank-line separator: a header block of 60 bytes and a body of 5 need 69 bytes.
    if (bytes.size() < fimCabecalho + 4 + corpo)
        return 0;
    r.Corpo = bytes.substr(fimCabecalho + 4, corpo);
    r.Fechar = strcasecmp(Campo(r.Cabecalho, "Connection").c_str(), "close") == 0;
    return fimCabecalho + 4 + corpo;
}

} // namespace

std::vector<TRespostaBruta> SepararRespostas(const std::string& bytes) {
    std::vector<TRespostaBruta> respostas;
    size_t pos = 0;
    for (;;) {
        TRespostaBruta r;
        const size_t usados = ExtrairResposta(bytes.substr(pos), r);
        if (usados == 0)
            return respostas;
        respostas.push_back(std::move(r));
        pos += usados;
    }
}

TConexaoBruta::TConexaoBruta(int porta, const std::string& origem) {
    // SSL_write has no equivalent of MSG_NOSIGNAL, so without this a write to a closed connection
    // could kill the whole test process.
    std::signal(SIGPIPE, SIG_IGN);
    FSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    sockaddr_in remoto{};
    remoto.sin_family = AF_INET;
    remoto.sin_port = htons(static_cast<uint16_t>(porta));
    const int um = 1;
    // bind comes before connect so that the connection leaves from origem; the local port stays 0
    // and the system picks one.
    if (FSocket < 0 || ::inet_pton(AF_INET, origem.c_str(), &local.sin_addr) != 1 ||
        ::inet_pton(AF_INET, "127.0.0.1", &remoto.sin_addr) != 1 ||
        ::setsockopt(FSocket, IPPROTO_TCP, TCP_NODELAY, &um, sizeof um) != 0 ||
        ::bind(FSocket, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(FSocket, reinterpret_cast<sockaddr*>(&remoto), sizeof remoto) != 0) {
        // A constructor that throws gets no destructor call, so the descriptor is closed here.
        if (FSocket >= 0)
            ::close(FSocket);
        throw std::runtime_error("conexão bruta: não conectou de " + origem);
    }
}

TConexaoBruta::TConexaoBruta(TConexaoBruta&& outra) noexcept
    : FSocket(outra.FSocket), FCtx(outra.FCtx), FSsl(outra.FSsl),
      FPendente(std::move(outra.FPendente)) {
    // The source is emptied so that its destructor does not release the handles now owned here.
    outra.FSocket = -1;
    outra.FCtx = nullptr;
    outra.FSsl = nullptr;
}

TConexaoBruta::~TConexaoBruta() {
    // SSL_set_fd leaves the socket with the caller, so SSL_free does not close it. SSL_shutdown is
    // not called: the server sees the end without a close_notify.
    if (FSsl)
        SSL_free(FSsl);
    if (FCtx)
        SSL_CTX_free(FCtx);
    if (FSocket >= 0)
        ::close(FSocket);
}

bool TConexaoBruta::Tls(const std::string& ca, int prazoMs) {
    FCtx = SSL_CTX_new(TLS_client_method());
    if (!FCtx || SSL_CTX_load_verify_locations(FCtx, ca.c_str(), nullptr) != 1)
        return false;
    SSL_CTX_set_verify(FCtx, SSL_VERIFY_PEER, nullptr);
    // SSL_read volta depois de uma mensagem só do TLS em vez de esperar dados nela.
    SSL_CTX_clear_mode(FCtx, SSL_MODE_AUTO_RETRY);
    FSsl = SSL_new(FCtx);
    SSL_set_fd(FSsl, FSocket);
    SSL_set1_host(FSsl, "127.0.0.1");
    // 1500 ms become 1 s and 500000 µs. The limits apply to each blocking socket call, and the
    // receive one stays in force for later reads.
    timeval t{prazoMs / 1000, (prazoMs % 1000) * 1000};
    ::setsockopt(FSocket, SOL_SOCKET, SO_RCVTIMEO, &t, sizeof t);
    ::setsockopt(FSocket, SOL_SOCKET, SO_SNDTIMEO, &t, sizeof t);
    const bool ok = SSL_connect(FSsl) == 1;
    // SSL_get_error also looks at the thread's error queue, so a leftover entry would distort the
    // verdict on a later call.
    ERR_clear_error();
    return ok;
}

bool TConexaoBruta::Enviar(std::string_view bytes, int prazoMs) {
    const auto fim = Relogio::now() + std::chrono::milliseconds(prazoMs);
    timeval t{prazoMs / 1000, (prazoMs % 1000) * 1000};
    ::setsockopt(FSocket, SOL_SOCKET, SO_SNDTIMEO, &t, sizeof t);
    size_t enviados = 0;
    while (enviados < bytes.size()) {
        if (!Esperar(FSocket, POLLOUT, RestanteMs(fim)))
            return false;
        // At most 16 KiB, the largest payload of one TLS record: 40000 bytes go out as 16384,
        // 16384 and 7232 if each call takes its part whole.
        const size_t parte = std::min<size_t>(bytes.size() - enviados, 16 * 1024);
        long n;
        if (FSsl) {
            n = SSL_write(FSsl, bytes.data() + enviados, static_cast<int>(parte));
            ERR_clear_error();
        } else {
            n = ::send(FSocket, bytes.data() + enviados, parte, MSG_NOSIGNAL);
        }
        if (n <= 0)
            return false;
        enviados += static_cast<size_t>(n);
    }
    return true;
}

long TConexaoBruta::LerAlgo(char* destino, size_t tamanho, int prazoMs) {
    const auto fim = Relogio::now() + std::chrono::milliseconds(prazoMs);
    for (;;) {
        // Bytes already decrypted sit inside OpenSSL, where poll cannot see them; without
        // SSL_pending the wait could run out with data at hand.
        if (!(FSsl && SSL_pending(FSsl) > 0) && !Esperar(FSocket, POLLIN, RestanteMs(fim)))
            return -1;
        if (!FSsl)
            return ::recv(FSocket, destino, tamanho, 0);
        const int n = SSL_read(FSsl, destino, static_cast<int>(tamanho));
        if (n > 0)
            return n;
        const int erro = SSL_get_error(FSsl, n);
        // errno is saved before another call can change it; EAGAIN here means the socket's own
        // receive limit ran out.
        const bool prazo = errno == EAGAIN || errno == EWOULDBLOCK;
        ERR_clear_error();
        // Só mensagens do TLS (os tickets de sessão do 1.3): ainda nenhum dado.
        if (erro == SSL_ERROR_WANT_READ && RestanteMs(fim) > 0)
            continue;
        if (erro == SSL_ERROR_WANT_READ || (erro == SSL_ERROR_SYSCALL && prazo))
            return -1;
        // Fim limpo (close_notify), fim sem close_notify ou RST: para o teste, fechou.
        return 0;
    }
}

std::string TConexaoBruta::LerAteFechar(int prazoMs) {
    const auto fim = Relogio::now() + std::chrono::milliseconds(prazoMs);
    std::string saida = std::move(FPendente);
    // A moved-from string has an unspecified value, so it is emptied explicitly.
    FPendente.clear();
    char bloco[16 * 1024];
    for (;;) {
        const long n = LerAlgo(bloco, sizeof bloco, RestanteMs(fim));
        if (n <= 0 || RestanteMs(fim) == 0)
            return saida;
        saida.append(bloco, static_cast<size_t>(n));
    }
}

std::optional<TRespostaBruta> TConexaoBruta::LerResposta(int prazoMs) {
    const auto fim = Relogio::now() + std::chrono::milliseconds(prazoMs);
    char bloco[16 * 1024];
    for (;;) {
        TRespostaBruta r;
        // Tried before reading: one block may hold several responses, and the next call then
        // serves the second from memory.
        if (const size_t usados = ExtrairResposta(FPendente, r)) {
            FPendente.erase(0, usados);
            return r;
        }
        const long n = LerAlgo(bloco, sizeof bloco, RestanteMs(fim));
        if (n <= 0)
            return std::nullopt;
        FPendente.append(bloco, static_cast<size_t>(n));
    }
}

bool TConexaoBruta::ChegouAlgo(int prazoMs) {
    if (!FPendente.empty())
        return true;
    char bloco[4096];
    const long n = LerAlgo(bloco, sizeof bloco, prazoMs);
    if (n > 0)
        FPendente.append(bloco, static_cast<size_t>(n));
    // A close by the server (0) counts as an arrival too; only -1 gives false.
    return n >= 0;
}

bool TConexaoBruta::FechadaPeloServidor(int prazoMs) {
    const auto fim = Relogio::now() + std::chrono::milliseconds(prazoMs);
    char bloco[4096];
    for (;;) {
        const long n = LerAlgo(bloco, sizeof bloco, RestanteMs(fim));
        if (n == 0)
            return true;
        if (n < 0)
            return false;
        // Data that comes before the close is kept for LerResposta and does not extend the
        // deadline.
        FPendente.append(bloco, static_cast<size_t>(n));
    }
}

// A refused connection throws from the constructor, while a failed handshake, send or read gives
// null.
std::optional<TRespostaBruta> PostarDe(const std::string& origem, int porta, const std::string& ca,
                                       const std::string& caminho, const std::string& corpo,
                                       const std::string& token) {
    TConexaoBruta c(porta, origem);
    if (!c.Tls(ca))
        return std::nullopt;
    std::string pedido = "POST " + caminho + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    if (!token.empty())
        pedido += "Authorization: Bearer " + token + "\r\n";
    pedido += "Content-Type: application/json\r\nConnection: close\r\nContent-Length: " +
              std::to_string(corpo.size()) + "\r\n\r\n" + corpo;
    if (!c.Enviar(pedido))
        return std::nullopt;
    return c.LerResposta(30000);
}

long RssProcessoKb() {
    std::ifstream status("/proc/self/status");
    std::string linha;
    // A line such as "VmRSS: 12345 kB" gives 12345: stol skips the blanks and stops at the unit.
    // Without such a line the result is -1.
    while (std::getline(status, linha))
        if (linha.rfind("VmRSS:", 0) == 0)
            return std::stol(linha.substr(6));
    return -1;
}

} // namespace velquin::referencia::teste
