#pragma once

// Servidor HTTPS de injeção de falhas, em 127.0.0.1, para os testes de confiabilidade.
// Diferente do ServidorHttpsTeste, atende uma conexão por vez numa única thread (o cliente é
// síncrono) e pode mandar o que um servidor real nunca mandaria: bytes crus no lugar da
// resposta, um Content-Length que mente, o corpo pingando devagar, a conexão resetada (RST)
// no meio do corpo ou um certificado que não verifica. Milhares de casos seguidos não deixam
// threads nem sockets para trás.

#include "service/api_cliente.h"
#include "support/servidor_https_teste.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace velquin::teste {

struct TRespostaFalha {
    int Status = 200;
    std::string Corpo;
    // Quando não vazia, vai no fio exatamente assim, sem linha de status nem cabeçalhos.
    std::string Bruta;
    // Content-Length anunciado; -1 anuncia o tamanho real do corpo.
    long long TamanhoAnunciado = -1;
    // Gotejamento: o corpo sai em pedaços deste tamanho, com o intervalo entre eles.
    size_t Gota = 0;
    int IntervaloGotaMs = 0;
    // Manda só esta parte do corpo e reseta a conexão (SO_LINGER 0 → RST).
    long long ResetarApos = -1;
    // Manda só esta parte do corpo e fica calado, com a conexão aberta, até o cliente desistir.
    long long PararApos = -1;
    // Espera antes de responder (interrompida na destruição).
    int AtrasoMs = 0;
    // Fecha sem mandar nada depois de ler a requisição.
    bool FecharSemResposta = false;
};

class ServidorFalhas {
public:
    using Roteiro = std::function<TRespostaFalha(const std::string& caminho)>;

    explicit ServidorFalhas(bool certificadoConfiavel = true) {
        std::signal(SIGPIPE, SIG_IGN);
        if (!FPasta.isValid())
            throw std::runtime_error("servidor de falhas: pasta temporária");
        FCertificados = GerarCertificadosTeste(FPasta.path(), !certificadoConfiavel);
        FCtx = SSL_CTX_new(TLS_server_method());
        if (!FCtx ||
            SSL_CTX_use_certificate_file(FCtx, QFile::encodeName(FCertificados.Folha).constData(),
                                         SSL_FILETYPE_PEM) != 1 ||
            SSL_CTX_use_PrivateKey_file(FCtx,
                                        QFile::encodeName(FCertificados.ChaveFolha).constData(),
                                        SSL_FILETYPE_PEM) != 1)
            throw std::runtime_error("servidor de falhas: contexto TLS");
        FEscuta = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int um = 1;
        ::setsockopt(FEscuta, SOL_SOCKET, SO_REUSEADDR, &um, sizeof(um));
        sockaddr_in endereco{};
        endereco.sin_family = AF_INET;
        endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t tamanho = sizeof(endereco);
        if (FEscuta < 0 ||
            ::bind(FEscuta, reinterpret_cast<sockaddr*>(&endereco), sizeof(endereco)) != 0 ||
            ::listen(FEscuta, 16) != 0 ||
            ::getsockname(FEscuta, reinterpret_cast<sockaddr*>(&endereco), &tamanho) != 0 ||
            ::pipe2(FAcordar, O_CLOEXEC) != 0)
            throw std::runtime_error("servidor de falhas: socket");
        FPorta = ntohs(endereco.sin_port);
        FThread = std::thread([this] { Aceitar(); });
    }

    ~ServidorFalhas() {
        {
            std::lock_guard trava(FMutex);
            FParar = true;
        }
        FCondicao.notify_all();
        [[maybe_unused]] auto n = ::write(FAcordar[1], "x", 1);
        if (FThread.joinable())
            FThread.join();
        ::close(FEscuta);
        ::close(FAcordar[0]);
        ::close(FAcordar[1]);
        SSL_CTX_free(FCtx);
        if (FEmUso)
            DefinirConfiguracaoServicoParaTestes(nullptr);
    }
    ServidorFalhas(const ServidorFalhas&) = delete;
    ServidorFalhas& operator=(const ServidorFalhas&) = delete;

    QString Origem() const { return QStringLiteral("https://127.0.0.1:%1").arg(FPorta); }
    void Usar() {
        const TConfiguracaoServico configuracao{Origem(), FCertificados.CA};
        DefinirConfiguracaoServicoParaTestes(&configuracao);
        FEmUso = true;
    }

    // A mesma resposta para qualquer caminho.
    void Responder(TRespostaFalha r) {
        Definir([r = std::move(r)](const std::string&) { return r; });
    }
    void Definir(Roteiro roteiro) {
        std::lock_guard trava(FMutex);
        FRoteiro = std::move(roteiro);
    }
    int Atendidas() const { return FAtendidas; }
    std::string UltimoCaminho() const {
        std::lock_guard trava(FMutex);
        return FUltimoCaminho;
    }
    std::string UltimoCorpoRequisicao() const {
        std::lock_guard trava(FMutex);
        return FUltimoCorpo;
    }

private:
    // Espera em fatias; true (desistir) na destruição ou quando o cliente já foi embora, para
    // que um cliente que desistiu por tempo-limite não prenda a única thread.
    bool Esperar(int ms, int socket) {
        const auto fim = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < fim) {
            {
                std::unique_lock trava(FMutex);
                if (FCondicao.wait_for(trava, std::chrono::milliseconds(1),
                                       [this] { return FParar; }))
                    return true;
            }
            const auto resta = std::chrono::duration_cast<std::chrono::milliseconds>(
                                   fim - std::chrono::steady_clock::now())
                                   .count();
            pollfd p{socket, POLLIN | POLLRDHUP, 0};
            if (::poll(&p, 1, static_cast<int>(std::clamp<long long>(resta, 0, 20))) > 0)
                return true;
        }
        return false;
    }

    void Aceitar() {
        for (;;) {
            pollfd fds[2] = {{FEscuta, POLLIN, 0}, {FAcordar[0], POLLIN, 0}};
            if (::poll(fds, 2, -1) < 0)
                continue;
            if (fds[1].revents & POLLIN)
                return;
            const int s = ::accept4(FEscuta, nullptr, nullptr, SOCK_CLOEXEC);
            if (s < 0)
                continue;
            const int um = 1;
            ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &um, sizeof(um));
            timeval espera{5, 0};
            ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &espera, sizeof(espera));
            ::setsockopt(s, SOL_SOCKET, SO_SNDTIMEO, &espera, sizeof(espera));
            Atender(s);
        }
    }

    static bool Escrever(SSL* ssl, const char* dados, size_t tamanho) {
        while (tamanho > 0) {
            const int n =
                SSL_write(ssl, dados, static_cast<int>(std::min<size_t>(tamanho, 1 << 20)));
            if (n <= 0)
                return false;
            dados += n;
            tamanho -= static_cast<size_t>(n);
        }
        return true;
    }

    static std::string TextoStatus(int status) { return status == 200 ? "OK" : "Status"; }

    // Lê a requisição inteira (cabeçalho e corpo); devolve o caminho ou "" se não veio.
    static std::string LerRequisicao(SSL* ssl, std::string& corpo) {
        std::string bruto;
        char buffer[16384];
        size_t fim = std::string::npos, tamanho = 0;
        while (bruto.size() < (64u << 20)) {
            if (fim != std::string::npos && bruto.size() >= fim + tamanho)
                break;
            const int n = SSL_read(ssl, buffer, sizeof(buffer));
            if (n <= 0)
                return {};
            bruto.append(buffer, static_cast<size_t>(n));
            if (fim == std::string::npos && (fim = bruto.find("\r\n\r\n")) != std::string::npos) {
                fim += 4;
                const std::string cab = bruto.substr(0, fim);
                for (const char* nome : {"Content-Length:", "content-length:"}) {
                    const auto p = cab.find(nome);
                    if (p != std::string::npos)
                        tamanho = std::stoul(cab.substr(p + 15));
                }
            }
        }
        corpo = bruto.substr(fim, tamanho);
        const auto e1 = bruto.find(' ');
        const auto e2 = bruto.find(' ', e1 + 1);
        std::string caminho = bruto.substr(e1 + 1, e2 - e1 - 1);
        return caminho.substr(0, caminho.find('?'));
    }

    void Atender(int s) {
        SSL* ssl = SSL_new(FCtx);
        SSL_set_fd(ssl, s);
        bool resetar = false;
        if (SSL_accept(ssl) == 1) {
            std::string corpoRequisicao;
            const std::string caminho = LerRequisicao(ssl, corpoRequisicao);
            if (!caminho.empty()) {
                TRespostaFalha r;
                {
                    std::lock_guard trava(FMutex);
                    FUltimoCaminho = caminho;
                    FUltimoCorpo = corpoRequisicao;
                    if (FRoteiro)
                        r = FRoteiro(caminho);
                }
                ++FAtendidas;
                resetar = Responder(ssl, s, r);
            }
        }
        ERR_clear_error();
        if (resetar) {
            linger l{1, 0};
            ::setsockopt(s, SOL_SOCKET, SO_LINGER, &l, sizeof(l));
        }
        SSL_free(ssl);
        ::close(s);
    }

    // true quando a conexão deve ser resetada.
    bool Responder(SSL* ssl, int s, const TRespostaFalha& r) {
        if (r.AtrasoMs > 0 && Esperar(r.AtrasoMs, s))
            return true;
        if (r.FecharSemResposta)
            return false;
        if (!r.Bruta.empty()) {
            Escrever(ssl, r.Bruta.data(), r.Bruta.size());
            SSL_shutdown(ssl);
            return false;
        }
        const long long anunciado =
            r.TamanhoAnunciado >= 0 ? r.TamanhoAnunciado : static_cast<long long>(r.Corpo.size());
        const std::string cabecalho = "HTTP/1.1 " + std::to_string(r.Status) + " " +
                                      TextoStatus(r.Status) +
                                      "\r\nContent-Type: application/json; charset=utf-8\r\n"
                                      "Content-Length: " +
                                      std::to_string(anunciado) + "\r\nConnection: close\r\n\r\n";
        if (!Escrever(ssl, cabecalho.data(), cabecalho.size()))
            return true;
        size_t enviar = r.Corpo.size();
        if (r.ResetarApos >= 0)
            enviar = std::min(enviar, static_cast<size_t>(r.ResetarApos));
        if (r.PararApos >= 0)
            enviar = std::min(enviar, static_cast<size_t>(r.PararApos));
        const size_t gota = r.Gota > 0 ? r.Gota : enviar;
        for (size_t i = 0; i < enviar; i += gota) {
            if (i > 0 && r.IntervaloGotaMs > 0 && Esperar(r.IntervaloGotaMs, s))
                return true;
            if (!Escrever(ssl, r.Corpo.data() + i, std::min(gota, enviar - i)))
                return true;
        }
        if (r.ResetarApos >= 0)
            return true;
        if (r.PararApos >= 0) {
            Esperar(10 * 60 * 1000, s);
            return true;
        }
        SSL_shutdown(ssl);
        return false;
    }

    QTemporaryDir FPasta;
    TCertificadosTeste FCertificados;
    SSL_CTX* FCtx = nullptr;
    int FEscuta = -1;
    int FPorta = 0;
    int FAcordar[2] = {-1, -1};
    bool FEmUso = false;
    std::atomic<int> FAtendidas{0};

    mutable std::mutex FMutex;
    std::condition_variable FCondicao;
    bool FParar = false;
    Roteiro FRoteiro;
    std::string FUltimoCaminho;
    std::string FUltimoCorpo;
    std::thread FThread;
};

} // namespace velquin::teste
