// Gerador de carga num processo à parte, para medir a CPU de quem atende (o serviço de
// referência ou o nginx) sem somar a dos clientes: C clientes, cada requisição numa conexão TCP
// e TLS nova, sem retomar sessão, com X25519 primeiro e o certificado conferido — como o
// programa faz com o libcurl. Os bytes de cada requisição vêm de arquivos (em rodízio); a
// resposta é lida até o fim do Content-Length e a conexão fecha com close_notify.
//
// Uso: carga_servidor_gerador --porta N --ca ca.pem --clientes C --requisicoes R
//          [--status 200] [--cpu PID[,PID...]] PEDIDO...
//      carga_servidor_gerador --porta N --ca ca.pem [--status 200] --salvar CORPO PEDIDO
// Saída (uma linha): requisicoes=… erros=… segundos=… p50_ms=… p99_ms=… [cpu_ms=…
// cpu_us_por_req=…], com a CPU (usuário + sistema) dos processos de --cpu durante a carga.
// Com --salvar, uma requisição só, e o corpo da resposta vai para o arquivo.
//      carga_servidor_gerador --porta-livre   (imprime uma porta TCP livre em 127.0.0.1)

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Relogio = std::chrono::steady_clock;

struct TOpcoes {
    int Porta = 0;
    std::string Ca;
    int Clientes = 8;
    int Requisicoes = 1000; // no total
    int Status = 200;
    std::vector<int> Cpu;
    std::vector<std::string> Pedidos;
    std::string Salvar;
};

std::string LerArquivo(const std::string& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    if (!f)
        throw std::runtime_error("não abriu " + caminho);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

TOpcoes LerOpcoes(int argc, char** argv) {
    TOpcoes o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto valor = [&]() -> std::string {
            if (i + 1 >= argc)
                throw std::runtime_error("falta o valor de " + a);
            return argv[++i];
        };
        if (a == "--porta")
            o.Porta = std::stoi(valor());
        else if (a == "--ca")
            o.Ca = valor();
        else if (a == "--clientes")
            o.Clientes = std::stoi(valor());
        else if (a == "--requisicoes")
            o.Requisicoes = std::stoi(valor());
        else if (a == "--status")
            o.Status = std::stoi(valor());
        else if (a == "--salvar")
            o.Salvar = valor();
        else if (a == "--cpu") {
            std::stringstream lista(valor());
            for (std::string pid; std::getline(lista, pid, ',');)
                o.Cpu.push_back(std::stoi(pid));
        } else
            o.Pedidos.push_back(LerArquivo(a));
    }
    if (o.Porta <= 0 || o.Ca.empty() || o.Pedidos.empty() || o.Clientes < 1)
        throw std::runtime_error("uso: --porta N --ca ca.pem [--clientes C] [--requisicoes R] "
                                 "[--status S] [--cpu PID,...] PEDIDO...");
    return o;
}

// Tempo de CPU (usuário + sistema, todas as threads) de um processo, em ms.
double CpuMs(int pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string linha;
    std::getline(f, linha);
    // Os campos depois do nome (que pode ter espaços) começam após o último ')'.
    std::istringstream campos(linha.substr(linha.rfind(')') + 2));
    std::vector<std::string> c{std::istream_iterator<std::string>(campos), {}};
    if (c.size() < 13)
        throw std::runtime_error("não leu /proc/" + std::to_string(pid) + "/stat");
    const double tiques = std::stod(c[11]) + std::stod(c[12]); // utime, stime
    return tiques * 1000.0 / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double CpuMs(const std::vector<int>& pids) {
    double total = 0;
    for (int pid : pids)
        total += CpuMs(pid);
    return total;
}

// Uma requisição numa conexão nova; verdadeiro quando a resposta veio inteira com o status.
// Na falha, "etapa" diz onde parou (para o resumo de erros).
bool Requisitar(SSL_CTX* ctx, int porta, const std::string& pedido, int status,
                std::string* corpo = nullptr, std::string* etapa = nullptr) {
    auto parou = [&](const std::string& onde) {
        if (etapa)
            *etapa = onde;
    };
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    const int um = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &um, sizeof um); // como o libcurl
    sockaddr_in destino{};
    destino.sin_family = AF_INET;
    destino.sin_port = htons(static_cast<uint16_t>(porta));
    destino.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = false;
    SSL* ssl = nullptr;
    parou("connect");
    if (::connect(fd, reinterpret_cast<sockaddr*>(&destino), sizeof destino) == 0 &&
        (ssl = SSL_new(ctx)) != nullptr) {
        SSL_set_fd(ssl, fd);
        X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), "127.0.0.1");
        parou("aperto de mão TLS");
        const int apertou = SSL_connect(ssl);
        if (apertou != 1) {
            char motivo[256] = "";
            ERR_error_string_n(ERR_peek_last_error(), motivo, sizeof motivo);
            parou("aperto de mão TLS (SSL_get_error " +
                  std::to_string(SSL_get_error(ssl, apertou)) + ", errno " + std::to_string(errno) +
                  ", " + motivo + ")");
            ERR_clear_error();
        }
        if (apertou == 1 && SSL_write(ssl, pedido.data(), static_cast<int>(pedido.size())) ==
                                static_cast<int>(pedido.size())) {
            parou("resposta incompleta");
            std::string resposta;
            char bloco[16384];
            size_t fimCabecalho = std::string::npos, esperado = 0;
            for (;;) {
                const int n = SSL_read(ssl, bloco, sizeof bloco);
                if (n <= 0)
                    break;
                resposta.append(bloco, static_cast<size_t>(n));
                if (fimCabecalho == std::string::npos &&
                    (fimCabecalho = resposta.find("\r\n\r\n")) != std::string::npos) {
                    const auto cl = resposta.find("\r\nContent-Length: ");
                    if (cl == std::string::npos || cl > fimCabecalho)
                        break;
                    esperado = fimCabecalho + 4 + std::stoul(resposta.substr(cl + 18));
                }
                if (fimCabecalho != std::string::npos && resposta.size() >= esperado) {
                    ok = resposta.compare(9, 3, std::to_string(status)) == 0;
                    parou("status " + resposta.substr(9, 3));
                    if (corpo)
                        *corpo = resposta.substr(fimCabecalho + 4);
                    break;
                }
            }
            SSL_shutdown(ssl);
        }
        SSL_free(ssl);
    }
    ::close(fd);
    return ok;
}

double Percentil(std::vector<double> v, double p) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

// Uma porta livre agora em 127.0.0.1, para o par do benchmark escutar.
int PortaLivre() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t tamanho = sizeof local;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &tamanho) != 0)
        throw std::runtime_error("sem porta livre");
    ::close(fd);
    return ntohs(local.sin_port);
}

} // namespace

int main(int argc, char** argv) {
    try {
        if (argc == 2 && std::string(argv[1]) == "--porta-livre") {
            std::printf("%d\n", PortaLivre());
            return 0;
        }
        const TOpcoes o = LerOpcoes(argc, argv);
        SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
        SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
        SSL_CTX_set1_groups_list(ctx, "X25519:P-256:P-384");
        SSL_CTX_set_session_cache_mode(ctx, SSL_SESS_CACHE_OFF); // cada conexão do zero
        SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
        if (SSL_CTX_load_verify_locations(ctx, o.Ca.c_str(), nullptr) != 1)
            throw std::runtime_error("AC inválida: " + o.Ca);

        if (!o.Salvar.empty()) {
            std::string corpo;
            const bool ok = Requisitar(ctx, o.Porta, o.Pedidos.front(), o.Status, &corpo);
            std::ofstream(o.Salvar, std::ios::binary) << corpo;
            SSL_CTX_free(ctx);
            return ok ? 0 : 1;
        }

        std::atomic<int> proxima{0}, erros{0};
        std::mutex travaErro;
        std::string primeiroErro;
        std::vector<std::vector<double>> latencias(static_cast<size_t>(o.Clientes));
        const double cpuAntes = CpuMs(o.Cpu);
        const auto inicio = Relogio::now();
        std::vector<std::thread> clientes;
        for (int c = 0; c < o.Clientes; ++c)
            clientes.emplace_back([&, c] {
                for (int i; (i = proxima++) < o.Requisicoes;) {
                    const auto t0 = Relogio::now();
                    std::string etapa;
                    const size_t n = static_cast<size_t>(i) % o.Pedidos.size();
                    if (!Requisitar(ctx, o.Porta, o.Pedidos[n], o.Status, nullptr, &etapa)) {
                        std::lock_guard<std::mutex> trava(travaErro);
                        if (erros++ == 0)
                            primeiroErro = "pedido " + std::to_string(n + 1) + ": " + etapa;
                    }
                    latencias[static_cast<size_t>(c)].push_back(
                        std::chrono::duration<double, std::milli>(Relogio::now() - t0).count());
                }
            });
        for (auto& t : clientes)
            t.join();
        const double segundos = std::chrono::duration<double>(Relogio::now() - inicio).count();
        const double cpu = CpuMs(o.Cpu) - cpuAntes;
        std::vector<double> todas;
        for (const auto& l : latencias)
            todas.insert(todas.end(), l.begin(), l.end());
        std::printf("requisicoes=%d erros=%d segundos=%.3f p50_ms=%.3f p99_ms=%.3f", o.Requisicoes,
                    erros.load(), segundos, Percentil(todas, 0.50), Percentil(todas, 0.99));
        if (!o.Cpu.empty())
            std::printf(" cpu_ms=%.0f cpu_us_por_req=%.1f", cpu, cpu * 1000.0 / o.Requisicoes);
        if (erros.load() > 0)
            std::printf(" primeiro_erro=\"%s\"", primeiroErro.c_str());
        std::printf("\n");
        SSL_CTX_free(ctx);
        return erros.load() == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "carga_servidor_gerador: %s\n", e.what());
        return 2;
    }
}
