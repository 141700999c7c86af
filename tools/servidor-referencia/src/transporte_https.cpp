#include "transporte_https.h"

#include "conexoes.h"
#include "espera_primeiro_byte.h"
#include "fila_trabalho.h"
#include "sessao_https.h"

#include <algorithm>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <csignal>
#include <malloc.h>
#include <openssl/ssl.h>
#include <stdexcept>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace velquin::referencia {

namespace net = boost::asio;
using tcp = net::ip::tcp;

namespace {

int ThreadsDeEntradaESaida(int pedidas) {
    if (pedidas > 0)
        return pedidas;
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 2, 8);
}

int ThreadsDeSenha(int pedidas) {
    if (pedidas > 0)
        return pedidas;
    return std::max(2, static_cast<int>(std::thread::hardware_concurrency()) / 4);
}

struct TLiberaBiblioteca {
    void operator()(OSSL_LIB_CTX* b) const { OSSL_LIB_CTX_free(b); }
};

// Uma thread de E/S, como um processo de um servidor orientado a eventos. O io_context dela:
// cada conexão vive numa só thread do começo ao fim, sem strand e sem uma thread acordar a
// outra a cada evento (com um io_context para todas, essas trocas eram um sexto da CPU sob
// carga). E o OpenSSL dela, com a sua biblioteca (OSSL_LIB_CTX) e o seu SSL_CTX: o OpenSSL 3.0
// busca algoritmos sob travas da biblioteca dezenas de vezes por aperto de mão, e com uma só
// para as oito threads a disputa custava um quarto da CPU de cada requisição.
struct TLinha {
    std::unique_ptr<OSSL_LIB_CTX, TLiberaBiblioteca> Biblioteca{OSSL_LIB_CTX_new()};
    net::ssl::context Tls{SSL_CTX_new_ex(Biblioteca.get(), nullptr, TLS_server_method())};
    net::io_context Contexto{1}; // destruído primeiro: as sessões usam o Tls
};

std::vector<std::unique_ptr<TLinha>> LinhasDeEntradaESaida(int threads) {
    std::vector<std::unique_ptr<TLinha>> linhas;
    for (int i = 0; i < threads; ++i)
        linhas.push_back(std::make_unique<TLinha>());
    return linhas;
}

void ConfigurarTls(net::ssl::context& tls, const std::string& certificado,
                   const std::string& chave) {
    tls.set_options(net::ssl::context::default_workarounds | net::ssl::context::no_sslv2 |
                    net::ssl::context::no_sslv3 | net::ssl::context::no_compression);
    SSL_CTX_set_min_proto_version(tls.native_handle(), TLS1_2_VERSION);
    // X25519 primeiro: a configuração do sistema começa por P-384, que custa o triplo.
    SSL_CTX_set1_groups_list(tls.native_handle(), "X25519:P-256:P-384");
    // O programa abre uma conexão nova por requisição e nunca retoma sessão: guardar sessões e
    // mandar bilhetes (dois por conexão no TLS 1.3) seria trabalho jogado fora.
    SSL_CTX_set_session_cache_mode(tls.native_handle(), SSL_SESS_CACHE_OFF);
    SSL_CTX_set_num_tickets(tls.native_handle(), 0);
    tls.use_certificate_chain_file(certificado);
    tls.use_private_key_file(chave, net::ssl::context::pem);
}

// Descritor a caminho de outra thread: fechado se a tarefa morrer sem rodar (na parada).
class TDescritor {
public:
    explicit TDescritor(int fd) : FFd(fd) {}
    TDescritor(TDescritor&& outro) noexcept : FFd(std::exchange(outro.FFd, -1)) {}
    TDescritor& operator=(TDescritor&&) = delete;
    ~TDescritor() {
        if (FFd >= 0)
            ::close(FFd);
    }
    int Soltar() { return std::exchange(FFd, -1); }

private:
    int FFd;
};

} // namespace

// A ordem dos membros é a da destruição ao contrário: a fila de senhas termina antes das linhas
// (as tarefas postam nos io_contexts delas), e as vagas sobrevivem às sessões.
struct TTransporteHttps::TImpl {
    TImpl(const TRotas& rotas, const TLimitesHttp& limites, int threads, TLog log)
        : Limites(limites), Log(std::move(log)),
          Conexoes(limites.ConexoesPorEndereco, limites.ConexoesTotal, limites.RecusasSimultaneas,
                   limites.TempoMudaDespejavel),
          Linhas(LinhasDeEntradaESaida(ThreadsDeEntradaESaida(threads))),
          Aceitador(Linhas.front()->Contexto), Espera(Linhas.front()->Contexto),
          Sinais(Linhas.front()->Contexto), Vigia(Linhas.front()->Contexto),
          FilaSenha(ThreadsDeSenha(limites.ThreadsSenha), limites.FilaSenha), Ambiente{
                                                                                  rotas, Limites,
                                                                                  FilaSenha, Log} {}

    void Aceitar();
    void Atender(tcp::socket socket);
    TLinha& ProximaLinha();
    void VigiarMemoria();

    const TLimitesHttp Limites;
    TLog Log;
    TConexoes Conexoes;
    std::vector<std::unique_ptr<TLinha>> Linhas;
    size_t Proxima = 0; // linha da próxima conexão que fala, em rodízio (na thread que aceita)
    tcp::acceptor Aceitador;
    net::steady_timer Espera; // sem descritores livres, espera um pouco antes de aceitar de novo
    net::signal_set Sinais;
    net::steady_timer Vigia; // devolve ao sistema a memória de uma tempestade de conexões
    TFilaTrabalho FilaSenha;
    TAmbienteSessao Ambiente;
    std::vector<net::executor_work_guard<net::io_context::executor_type>> Guardas;
    std::vector<std::thread> ThreadsEs;
};

void TTransporteHttps::TImpl::Aceitar() {
    Aceitador.async_accept([this](boost::system::error_code erro, tcp::socket socket) {
        if (erro == net::error::operation_aborted || !Aceitador.is_open())
            return;
        if (erro == net::error::no_descriptors || erro == net::error::no_buffer_space ||
            erro == net::error::no_memory) {
            // Sem descritor: uma muda despejada libera um logo; sem muda, espera um pouco.
            const bool despejou = Conexoes.DespejarMuda();
            Espera.expires_after(std::chrono::milliseconds(despejou ? 2 : 50));
            Espera.async_wait([this](boost::system::error_code e) {
                if (!e)
                    Aceitar();
            });
            return;
        }
        if (!erro)
            Atender(std::move(socket));
        Aceitar();
    });
}

void TTransporteHttps::TImpl::Atender(tcp::socket socket) {
    boost::system::error_code e;
    const auto remoto = socket.remote_endpoint(e);
    if (e)
        return;
    socket.set_option(tcp::no_delay(true), e);
    const std::string endereco = remoto.address().to_string();
    // Até o primeiro byte a conexão fica na thread que aceita: admitir, esperar e despejar
    // mudas não acorda outra thread. Falando, o descritor passa à linha da vez, e a sessão
    // (com os buffers do TLS) nasce lá: o que ela aloca volta ao heap dessa thread.
    auto espera = std::make_shared<TEsperaPrimeiroByte>(
        std::move(socket), [this, endereco](tcp::socket s, TConexoes::TVaga vaga) {
            TLinha& destino = ProximaLinha();
            // A vez é da própria thread que aceita: o socket fica onde está, sem soltar o
            // descritor do epoll dela e registrá-lo de novo.
            if (&destino == Linhas.front().get())
                return std::make_shared<TSessaoHttps>(std::move(s), destino.Tls, Ambiente,
                                                      std::move(vaga), endereco)
                    ->Iniciar();
            boost::system::error_code erro;
            const auto protocolo = s.local_endpoint(erro).protocol();
            TDescritor descritor(erro ? -1 : s.release(erro));
            if (erro)
                return;
            net::post(destino.Contexto, [this, &destino, descritor = std::move(descritor),
                                         protocolo, endereco, vaga = std::move(vaga)]() mutable {
                tcp::socket socket(destino.Contexto);
                boost::system::error_code erro;
                const int fd = descritor.Soltar();
                socket.assign(protocolo, fd, erro);
                if (erro) {
                    ::close(fd);
                    return;
                }
                std::make_shared<TSessaoHttps>(std::move(socket), destino.Tls, Ambiente,
                                               std::move(vaga), endereco)
                    ->Iniciar();
            });
        });
    auto vaga = Conexoes.Admitir(endereco, TEsperaPrimeiroByte::DespejoDe(espera));
    if (vaga.Admissao() != TConexoes::EAdmissao::Fechar)
        espera->Iniciar(std::move(vaga),
                        std::min(Limites.TempoPrimeiroByte, Limites.TempoHandshake));
}

// A thread que aceita também atende, mas sob uma enxurrada de conexões (o atacante reabre cada
// muda despejada) é ela que aceita, espera e despeja milhares por segundo: com mudas sendo
// despejadas, quem fala vai para as outras.
TLinha& TTransporteHttps::TImpl::ProximaLinha() {
    const size_t n = Linhas.size();
    size_t i = Proxima++ % n;
    if (i == 0 && n > 2 && Conexoes.SobPressao())
        i = Proxima++ % n;
    return *Linhas[i];
}

// Uma tempestade de conexões deixa nas arenas do malloc (uma por thread) a memória que as
// sessões liberaram, e o residente não volta sozinho: depois de uma queda grande no número de
// conexões, malloc_trim a devolve, na fila de trabalho para não parar uma thread de E/S.
void TTransporteHttps::TImpl::VigiarMemoria() {
    Vigia.expires_after(std::chrono::seconds(1));
    Vigia.async_wait([this](boost::system::error_code erro) {
        if (erro)
            return;
        const size_t pico = Conexoes.TomarPico();
        const size_t abertas = Conexoes.Abertas();
        if (pico >= abertas + 128 && abertas <= pico / 2)
            FilaSenha.Enfileirar([] { malloc_trim(0); });
        VigiarMemoria();
    });
}

TTransporteHttps::TTransporteHttps(const TRotas& rotas, const TLimitesHttp& limites, int threads,
                                   TLog log)
    : F(std::make_unique<TImpl>(rotas, limites, threads, std::move(log))) {}

TTransporteHttps::~TTransporteHttps() {
    PedirParada();
    Esperar();
}

int TTransporteHttps::Escutar(const std::string& endereco, int porta,
                              const std::string& certificado, const std::string& chave) {
    const std::string onde = endereco + ":" + std::to_string(porta);
    try {
        for (auto& linha : F->Linhas)
            ConfigurarTls(linha->Tls, certificado, chave);
    } catch (const std::exception&) {
        throw std::runtime_error("certificado ou chave do servidor inválidos em " + certificado);
    }
    try {
        tcp::resolver resolvedor(F->Linhas.front()->Contexto);
        const auto ponto = *resolvedor.resolve(endereco, std::to_string(porta)).begin();
        F->Aceitador.open(ponto.endpoint().protocol());
        F->Aceitador.set_option(net::socket_base::reuse_address(true));
        F->Aceitador.bind(ponto.endpoint());
        F->Aceitador.listen(net::socket_base::max_listen_connections);
        return F->Aceitador.local_endpoint().port();
    } catch (const std::exception&) {
        throw std::runtime_error("não foi possível escutar em " + onde);
    }
}

void TTransporteHttps::Iniciar() {
    F->Aceitar();
    F->VigiarMemoria();
    for (auto& linha : F->Linhas) {
        // Sem trabalho, run() voltaria na hora: cada io_context espera até a parada.
        F->Guardas.push_back(net::make_work_guard(linha->Contexto));
        F->ThreadsEs.emplace_back([c = &linha->Contexto] { c->run(); });
    }
}

void TTransporteHttps::PedirParada() {
    for (auto& linha : F->Linhas)
        linha->Contexto.stop();
}

void TTransporteHttps::PararNosSinais() {
    F->Sinais.add(SIGINT);
    F->Sinais.add(SIGTERM);
    F->Sinais.async_wait([this](boost::system::error_code erro, int) {
        if (!erro)
            PedirParada();
    });
}

void TTransporteHttps::Esperar() {
    for (auto& t : F->ThreadsEs)
        if (t.joinable())
            t.join();
}

size_t TTransporteHttps::ConexoesAbertas() const {
    return F->Conexoes.Abertas();
}

} // namespace velquin::referencia
