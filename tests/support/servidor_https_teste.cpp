/*
 * Serves scripted HTTP answers over TLS on a free loopback port, for tests of the client. The
 * constructor leaves the port listening and starts Aceitar, which hands each accepted connection
 * to a thread running Atender; that thread reads one request, records it if complete, runs the
 * waiting action, picks the answer by path and closes. FMutex guards the script, the recorded
 * requests and the connection lists shared by those threads and the test. Usar points the client
 * at this server, and the destructor stops the threads before undoing that.
 */
#include "support/servidor_https_teste.h"

#include "service/api_cliente.h"

#include <QFile>
#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace velquin::teste {

namespace {

// Reading stops at 64 MiB; a request still incomplete by then gets no answer, just the closed
// connection.
constexpr size_t LIMITE_REQUISICAO = 64u * 1024 * 1024;

std::string Minusculas(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string Aparar(const std::string& s) {
    const auto ini = s.find_first_not_of(" \t");
    if (ini == std::string::npos)
        return {};
    const auto fim = s.find_last_not_of(" \t");
    return s.substr(ini, fim - ini + 1);
}

const char* TextoStatus(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 422:
        return "Unprocessable Entity";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 504:
        return "Gateway Timeout";
    default:
        return "Status";
    }
}

bool EscreverTudo(SSL* ssl, const char* dados, size_t tamanho) {
    while (tamanho > 0) {
        // SSL_write takes an int, so each call gets at most 1 MiB: 2,5 MiB go out as 1, 1 and 0,5.
        const int n = SSL_write(ssl, dados, static_cast<int>(std::min<size_t>(tamanho, 1 << 20)));
        if (n <= 0)
            return false;
        dados += n;
        tamanho -= static_cast<size_t>(n);
    }
    return true;
}

// Separa linha de requisição, cabeçalhos e o Content-Length; false se malformado.
bool InterpretarCabecalho(const std::string& bruto, ServidorHttpsTeste::Requisicao& req,
                          size_t& tamanhoCorpo) {
    tamanhoCorpo = 0;
    size_t pos = bruto.find("\r\n");
    const std::string linha = bruto.substr(0, pos);
    // The first space ends the method and the last one starts the version; a line with a single
    // space makes both equal and is refused.
    const auto e1 = linha.find(' ');
    const auto e2 = linha.rfind(' ');
    if (e1 == std::string::npos || e2 == e1)
        return false;
    req.Metodo = linha.substr(0, e1);
    req.Caminho = linha.substr(e1 + 1, e2 - e1 - 1);
    req.Versao = linha.substr(e2 + 1);
    while (pos != std::string::npos) {
        const size_t ini = pos + 2;
        pos = bruto.find("\r\n", ini);
        // The caller passes the text up to the CRLF of the last header, so after it an empty piece
        // remains and ends the loop.
        const std::string cab = bruto.substr(ini, pos == std::string::npos ? pos : pos - ini);
        if (cab.empty())
            break;
        const auto dois = cab.find(':');
        if (dois == std::string::npos)
            return false;
        req.Cabecalhos.emplace_back(cab.substr(0, dois), Aparar(cab.substr(dois + 1)));
        if (Minusculas(cab.substr(0, dois)) == "content-length")
            tamanhoCorpo = std::stoul(Aparar(cab.substr(dois + 1)));
    }
    return true;
}

} // namespace

struct ServidorHttpsTeste::ContextoTls {
    SSL_CTX* Ctx = nullptr;
    // SSL_CTX_free accepts null, so this also works when SSL_CTX_new failed.
    ~ContextoTls() { SSL_CTX_free(Ctx); }
};

// Header names compare without case, as HTTP asks; the first match wins, and an absent header
// gives the same empty text as an empty one.
std::string ServidorHttpsTeste::Requisicao::Cabecalho(const std::string& nome) const {
    const std::string procurado = Minusculas(nome);
    for (const auto& [n, v] : Cabecalhos)
        if (Minusculas(n) == procurado)
            return v;
    return {};
}

ServidorHttpsTeste::ServidorHttpsTeste(ModoCertificado modo) : FTls(new ContextoTls) {
    // Um cliente que desiste no meio (tempo-limite, corpo grande) não pode derrubar o teste.
    std::signal(SIGPIPE, SIG_IGN);
    // A path with no script is answered 404 with an empty JSON object until ResponderPadrao
    // changes it.
    FPadrao.Status = 404;
    FPadrao.Corpo = "{}";

    if (!FPasta.isValid())
        throw std::runtime_error("servidor de teste: pasta temporária");
    FCertificados = GerarCertificadosTeste(FPasta.path(), modo == ModoCertificado::NaoConfiavel);

    FTls->Ctx = SSL_CTX_new(TLS_server_method());
    if (!FTls->Ctx ||
        SSL_CTX_use_certificate_file(FTls->Ctx, QFile::encodeName(FCertificados.Folha).constData(),
                                     SSL_FILETYPE_PEM) != 1 ||
        SSL_CTX_use_PrivateKey_file(FTls->Ctx,
                                    QFile::encodeName(FCertificados.ChaveFolha).constData(),
                                    SSL_FILETYPE_PEM) != 1)
        throw std::runtime_error("servidor de teste: contexto TLS");

    FSocketEscuta = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in endereco{};
    endereco.sin_family = AF_INET;
    endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free one, so servers can run side by side; getsockname then
    // tells which, in network byte order.
    endereco.sin_port = 0;
    socklen_t tamanho = sizeof(endereco);
    if (FSocketEscuta < 0 ||
        ::bind(FSocketEscuta, reinterpret_cast<sockaddr*>(&endereco), sizeof(endereco)) != 0 ||
        ::listen(FSocketEscuta, 64) != 0 ||
        ::getsockname(FSocketEscuta, reinterpret_cast<sockaddr*>(&endereco), &tamanho) != 0 ||
        ::pipe2(FAcordar, O_CLOEXEC) != 0) {
        // A constructor that throws does not run the destructor, so the socket is closed here.
        if (FSocketEscuta >= 0)
            ::close(FSocketEscuta);
        throw std::runtime_error("servidor de teste: socket");
    }
    FPorta = ntohs(endereco.sin_port);
    // Starts last, when the socket, the pipe and the TLS context are ready; connections arriving
    // before its first poll wait in the queue of listen.
    FAceitacao = std::thread([this] { Aceitar(); });
}

// FParar is set first, then the mutex is taken, so a thread in EsperarOuParar either sees the flag
// or is already waiting when notify_all runs. shutdown wakes threads blocked in a read, and the
// byte in the pipe wakes the poll of Aceitar, which has no time limit. Aceitar is joined before
// the walk over FConexoes because it is the one that changes that list, and the listening socket
// and the pipe close only after the joins.
ServidorHttpsTeste::~ServidorHttpsTeste() {
    FParar = true;
    {
        std::lock_guard trava(FMutex);
        for (int s : FConexoesAbertas)
            ::shutdown(s, SHUT_RDWR);
    }
    FCondicao.notify_all();
    [[maybe_unused]] auto n = ::write(FAcordar[1], "x", 1);
    if (FAceitacao.joinable())
        FAceitacao.join();
    for (auto& t : FConexoes)
        if (t.joinable())
            t.join();
    ::close(FSocketEscuta);
    ::close(FAcordar[0]);
    ::close(FAcordar[1]);
    if (FEmUso)
        DefinirConfiguracaoServicoParaTestes(nullptr);
}

QString ServidorHttpsTeste::Origem() const {
    return QStringLiteral("https://127.0.0.1:%1").arg(FPorta);
}

QString ServidorHttpsTeste::CertificadoCA() const {
    return FCertificados.CA;
}

void ServidorHttpsTeste::Responder(const std::string& caminho, const Resposta& r) {
    ResponderSequencia(caminho, {r});
}

void ServidorHttpsTeste::ResponderSequencia(const std::string& caminho, std::vector<Resposta> rs) {
    std::lock_guard trava(FMutex);
    FRoteiro[caminho] = std::move(rs);
    // Restarts the count, so replacing a script in mid-test begins at its first answer.
    FAtendidas[caminho] = 0;
}

void ServidorHttpsTeste::ResponderPadrao(const Resposta& r) {
    std::lock_guard trava(FMutex);
    FPadrao = r;
}

std::vector<ServidorHttpsTeste::Requisicao> ServidorHttpsTeste::Requisicoes() const {
    std::lock_guard trava(FMutex);
    return FRequisicoes;
}

size_t ServidorHttpsTeste::QuantidadeRequisicoes() const {
    std::lock_guard trava(FMutex);
    return FRequisicoes.size();
}

// Compares the whole target, query included: a request for /a?x=1 is answered by the script of /a
// but is not counted under /a.
size_t ServidorHttpsTeste::QuantidadeRequisicoes(const std::string& caminho) const {
    std::lock_guard trava(FMutex);
    return std::count_if(FRequisicoes.begin(), FRequisicoes.end(),
                         [&](const Requisicao& r) { return r.Caminho == caminho; });
}

ServidorHttpsTeste::Requisicao ServidorHttpsTeste::UltimaRequisicao() const {
    std::lock_guard trava(FMutex);
    if (FRequisicoes.empty())
        throw std::runtime_error("servidor de teste: nenhuma requisição recebida");
    return FRequisicoes.back();
}

void ServidorHttpsTeste::LimparRequisicoes() {
    std::lock_guard trava(FMutex);
    FRequisicoes.clear();
}

void ServidorHttpsTeste::Usar() {
    const TConfiguracaoServico configuracao{Origem(), CertificadoCA()};
    DefinirConfiguracaoServicoParaTestes(&configuracao);
    // Makes the destructor reset the configuration; a server on which Usar was not called leaves
    // it alone.
    FEmUso = true;
}

ServidorHttpsTeste::Resposta ServidorHttpsTeste::RespostaPara(const std::string& caminho) {
    std::lock_guard trava(FMutex);
    const auto it = FRoteiro.find(caminho);
    if (it == FRoteiro.end() || it->second.empty())
        return FPadrao;
    size_t& n = FAtendidas[caminho];
    // The last answer repeats once the list runs out: with 503 and 200 scripted, successive calls
    // get 503, 200, 200.
    const size_t i = std::min(n, it->second.size() - 1);
    ++n;
    return it->second[i];
}

void ServidorHttpsTeste::DuranteEspera(const std::string& caminho, std::function<void()> acao) {
    std::lock_guard trava(FMutex);
    if (acao)
        FDuranteEspera[caminho] = std::move(acao);
    else
        FDuranteEspera.erase(caminho);
}

// True when the server is stopping, false when the full time passed; the predicate absorbs
// spurious wakeups.
bool ServidorHttpsTeste::EsperarOuParar(int milissegundos) {
    std::unique_lock trava(FMutex);
    return FCondicao.wait_for(trava, std::chrono::milliseconds(milissegundos),
                              [this] { return FParar.load(); });
}

void ServidorHttpsTeste::Aceitar() {
    while (!FParar) {
        pollfd fds[2] = {{FSocketEscuta, POLLIN, 0}, {FAcordar[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0)
            continue;
        if (FParar || (fds[1].revents & POLLIN))
            break;
        if (!(fds[0].revents & POLLIN))
            continue;
        const int s = ::accept4(FSocketEscuta, nullptr, nullptr, SOCK_CLOEXEC);
        if (s < 0)
            continue;
        const int um = 1;
        ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &um, sizeof(um));
        // Um cliente que para de falar não prende a thread para sempre.
        timeval espera{10, 0};
        ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &espera, sizeof(espera));
        ::setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, &espera, sizeof(espera));
        std::vector<std::thread> terminadas;
        {
            std::lock_guard trava(FMutex);
            // Milhares de requisições seguidas (benchmarks, soak) não acumulam threads paradas.
            for (auto it = FConexoes.begin(); it != FConexoes.end();) {
                // A finished thread leaves its id in FTerminadas. The id is erased before the
                // join, since after it the system may give the same id to a new thread.
                if (FTerminadas.erase(it->get_id())) {
                    terminadas.push_back(std::move(*it));
                    it = FConexoes.erase(it);
                } else {
                    ++it;
                }
            }
            // The thread is created under the lock, so its handle is in FConexoes before it can
            // put its id in FTerminadas.
            FConexoesAbertas.insert(s);
            FConexoes.emplace_back([this, s] { Atender(s); });
        }
        for (auto& t : terminadas)
            t.join();
    }
}

void ServidorHttpsTeste::Atender(int socket) {
    SSL* ssl = SSL_new(FTls->Ctx);
    SSL_set_fd(ssl, socket);
    Requisicao req;
    bool completa = false;
    if (SSL_accept(ssl) == 1) {
        std::string bruto;
        char buffer[16384];
        size_t fimCabecalho = std::string::npos;
        size_t tamanhoCorpo = 0;
        bool valida = true;
        while (!FParar && bruto.size() < LIMITE_REQUISICAO) {
            // The body size is known only after the header, so this test waits for fimCabecalho. A
            // header of 100 bytes with Content-Length 20 ends the reading at 120.
            if (fimCabecalho != std::string::npos && bruto.size() >= fimCabecalho + tamanhoCorpo)
                break;
            const int n = SSL_read(ssl, buffer, sizeof(buffer));
            if (n <= 0)
                break;
            bruto.append(buffer, static_cast<size_t>(n));
            if (fimCabecalho == std::string::npos) {
                const auto p = bruto.find("\r\n\r\n");
                if (p != std::string::npos) {
                    fimCabecalho = p + 4;
                    valida = InterpretarCabecalho(bruto.substr(0, p + 2), req, tamanhoCorpo);
                    if (!valida)
                        break;
                }
            }
        }
        if (valida && fimCabecalho != std::string::npos &&
            bruto.size() >= fimCabecalho + tamanhoCorpo) {
            req.Corpo = bruto.substr(fimCabecalho, tamanhoCorpo);
            req.Bruta = bruto;
            completa = true;
        }
    }
    if (completa) {
        {
            std::lock_guard trava(FMutex);
            FRequisicoes.push_back(req);
        }
        // The script is looked up without the query; with no question mark, find gives npos and
        // the whole path stays.
        const std::string caminho = req.Caminho.substr(0, req.Caminho.find('?'));
        std::function<void()> duranteEspera;
        {
            std::lock_guard trava(FMutex);
            const auto it = FDuranteEspera.find(caminho);
            if (it != FDuranteEspera.end())
                duranteEspera = it->second;
        }
        // The action runs with FMutex free, so it can call Responder or read Requisicoes, and
        // before the answer is chosen, so it can still change it.
        if (duranteEspera)
            duranteEspera();
        const Resposta r = RespostaPara(caminho);
        if (r.AtrasoMs <= 0 || !EsperarOuParar(r.AtrasoMs)) {
            std::string cabecalho =
                "HTTP/1.1 " + std::to_string(r.Status) + " " + TextoStatus(r.Status) + "\r\n";
            bool temTipo = false;
            for (const auto& [n, v] : r.Cabecalhos)
                temTipo = temTipo || Minusculas(n) == "content-type";
            if (!temTipo)
                cabecalho += "Content-Type: application/json; charset=utf-8\r\n";
            for (const auto& [n, v] : r.Cabecalhos)
                cabecalho.append(n).append(": ").append(v).append("\r\n");
            cabecalho += "Content-Length: " + std::to_string(r.Corpo.size()) + "\r\n";
            cabecalho += "Connection: close\r\n\r\n";
            // Content-Length announces the full body even when half is sent: with 11 bytes
            // announced, 5 go out and no TLS close notice follows, so the client sees a cut
            // transfer.
            const size_t enviar = r.FecharNoMeio ? r.Corpo.size() / 2 : r.Corpo.size();
            if (EscreverTudo(ssl, cabecalho.data(), cabecalho.size()))
                EscreverTudo(ssl, r.Corpo.data(), enviar);
            if (!r.FecharNoMeio)
                SSL_shutdown(ssl);
        }
    }
    ERR_clear_error();
    SSL_free(ssl);
    {
        std::lock_guard trava(FMutex);
        // The descriptor leaves the set before close; otherwise the destructor could shut down a
        // number already reused by another connection.
        FConexoesAbertas.erase(socket);
        FTerminadas.insert(std::this_thread::get_id());
    }
    ::close(socket);
}

} // namespace velquin::teste
