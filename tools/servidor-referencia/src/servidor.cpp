#include "servidor.h"

#include "gerador_certificados.h"
#include "importacao.h"
#include "paginas.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <httplib.h>
#include <iomanip>
#include <iostream>
#include <mutex>
#include <sstream>
#include <sys/socket.h>

namespace velquin::referencia {

namespace {

using TManipulador = std::function<TResposta(int64_t conta, const Json& corpo)>;

const char* TIPO_JSON = "application/json; charset=utf-8";
const char* TIPO_HTML = "text/html; charset=utf-8";

void Escrever(httplib::Response& res, const TResposta& r) {
    res.status = r.Status;
    res.set_content(r.Corpo.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                    TIPO_JSON);
}

// Conta do token "Authorization: Bearer <64 hex>"; nulo quando falta, é malformado ou expirou.
std::optional<int64_t> ContaDaRequisicao(TContas& contas, const httplib::Request& req) {
    const std::string valor = req.get_header_value("Authorization");
    const std::string prefixo = "Bearer ";
    if (valor.size() != prefixo.size() + 64 || valor.compare(0, prefixo.size(), prefixo) != 0)
        return std::nullopt;
    const std::string token = valor.substr(prefixo.size());
    if (token.find_first_not_of("0123456789abcdef") != std::string::npos)
        return std::nullopt;
    return contas.ContaDoToken(token);
}

thread_local std::chrono::steady_clock::time_point InicioRequisicao;

} // namespace

std::string PrepararCatalogo(const TOpcoesServidor& opcoes, std::ostream& log) {
    std::filesystem::create_directories(opcoes.PastaDados);
    const std::string banco = opcoes.PastaDados + "/catalogo.db";
    if (opcoes.ForcarImportacao || !CatalogoAtual(banco)) {
        log << "Importando as tabelas SINAPI de " << opcoes.PastaFonte << "..." << std::endl;
        const auto r = ImportarCatalogo(opcoes.PastaFonte, banco);
        log << "Catálogo importado: " << r.Itens << " textos, " << r.Ofertas << " preços, "
            << r.ItensEstrutura << " itens analíticos em " << std::fixed << std::setprecision(1)
            << r.Segundos << " s." << std::endl;
    }
    return banco;
}

TServidorReferencia::TServidorReferencia(TOpcoesServidor opcoes) : FOpcoes(std::move(opcoes)) {}

TServidorReferencia::~TServidorReferencia() {
    Parar();
}

std::string TServidorReferencia::Origem() const {
    return "https://" + FOpcoes.Endereco + ":" + std::to_string(FPorta);
}

std::string TServidorReferencia::CertificadoCA() const {
    return FPastaCertificados + "/ca.pem";
}

void TServidorReferencia::Logar(const std::string& linha) {
    if (!FOpcoes.Log)
        return;
    static std::mutex trava;
    std::lock_guard<std::mutex> t(trava);
    std::ostream& saida = FOpcoes.SaidaLog ? *FOpcoes.SaidaLog : std::cerr;
    saida << linha << '\n' << std::flush;
}

int TServidorReferencia::Iniciar() {
    std::ostream& log = FOpcoes.SaidaLog ? *FOpcoes.SaidaLog : std::cerr;
    const std::string banco = PrepararCatalogo(FOpcoes, log);
    const auto configuracao =
        CarregarConfiguracaoServico(FOpcoes.PastaDados + "/configuracao.json");
    FServico = std::make_unique<TServico>(FOpcoes.PastaDados, banco, configuracao);

    FPastaCertificados = FOpcoes.PastaCertificados.empty() ? FOpcoes.PastaDados + "/certificados"
                                                           : FOpcoes.PastaCertificados;
    if (!certificados::CertificadosExistem(FPastaCertificados)) {
        if (!FOpcoes.PastaCertificados.empty())
            throw std::runtime_error("certificados ausentes em " + FPastaCertificados);
        certificados::GerarCertificados(FPastaCertificados);
    }
    FServidor =
        std::make_unique<httplib::SSLServer>((FPastaCertificados + "/servidor.pem").c_str(),
                                             (FPastaCertificados + "/servidor.key").c_str());
    if (!FServidor->is_valid())
        throw std::runtime_error("certificado ou chave do servidor inválidos em " +
                                 FPastaCertificados);
    // X25519 primeiro: a configuração do sistema começa por P-384, que custa o triplo no handshake.
    SSL_CTX_set1_groups_list(FServidor->ssl_context(), "X25519:P-256:P-384");

    const int threads =
        FOpcoes.Threads > 0
            ? FOpcoes.Threads
            : std::max(8, 2 * static_cast<int>(std::thread::hardware_concurrency()));
    FServidor->new_task_queue = [threads] {
        return new httplib::ThreadPool(static_cast<size_t>(threads));
    };
    FServidor->set_tcp_nodelay(true);
    FServidor->set_payload_max_length(64 * 1024);
    FServidor->set_read_timeout(10, 0);
    FServidor->set_write_timeout(10, 0);
    FServidor->set_keep_alive_max_count(100);
    FServidor->set_keep_alive_timeout(5);
    Registrar();
    // O cpp-httplib escuta com fila 5: 50 clientes conectando juntos perdem SYNs e esperam 1 s
    // pela retransmissão. Guarda o socket para aumentar a fila depois do bind.
    auto socketEscuta = std::make_shared<int>(-1);
    FServidor->set_socket_options([socketEscuta](int sock) {
        int sim = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &sim, sizeof sim);
        *socketEscuta = sock;
    });

    if (FOpcoes.Porta == 0) {
        FPorta = FServidor->bind_to_any_port(FOpcoes.Endereco);
    } else {
        FPorta = FServidor->bind_to_port(FOpcoes.Endereco, FOpcoes.Porta) ? FOpcoes.Porta : -1;
    }
    if (FPorta <= 0)
        throw std::runtime_error("não foi possível escutar em " + FOpcoes.Endereco + ":" +
                                 std::to_string(FOpcoes.Porta));
    if (*socketEscuta >= 0)
        ::listen(*socketEscuta, SOMAXCONN);
    FServico->DefinirOrigem(Origem());
    FThread = std::thread([this] { FServidor->listen_after_bind(); });
    return FPorta;
}

void TServidorReferencia::Esperar() {
    if (FThread.joinable())
        FThread.join();
}

void TServidorReferencia::PedirParada() {
    if (FServidor)
        FServidor->stop();
}

void TServidorReferencia::Parar() {
    if (FServidor)
        FServidor->stop();
    Esperar();
}

void TServidorReferencia::Registrar() {
    httplib::SSLServer& s = *FServidor;
    TServico& sv = *FServico;

    s.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        InicioRequisicao = std::chrono::steady_clock::now();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // Uma linha por requisição: sem corpo, sem cabeçalhos, sem parâmetros (nada de segredo).
    s.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
        const double ms = std::chrono::duration<double, std::milli>(
                              std::chrono::steady_clock::now() - InicioRequisicao)
                              .count();
        const std::time_t agora = std::time(nullptr);
        std::tm tm{};
        localtime_r(&agora, &tm);
        std::ostringstream linha;
        linha << std::put_time(&tm, "%Y-%m-%d %H:%M:%S") << ' ' << req.remote_addr << ' '
              << req.method << ' ' << req.path << ' ' << res.status << ' ' << std::fixed
              << std::setprecision(1) << ms << " ms";
        Logar(linha.str());
    });
    s.set_error_handler(httplib::Server::HandlerWithResponse(
        [](const httplib::Request& req, httplib::Response& res) {
            if (!res.body.empty())
                return httplib::Server::HandlerResponse::Unhandled;
            if (req.path.rfind("/api/", 0) == 0) {
                Escrever(res, Falha(res.status, res.status == 404 ? "Recurso não encontrado."
                                                                  : "Requisição recusada."));
                return httplib::Server::HandlerResponse::Handled;
            }
            res.set_content(PaginaNaoEncontrada(), TIPO_HTML);
            return httplib::Server::HandlerResponse::Handled;
        }));
    s.set_exception_handler(
        [this](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
            Logar("erro interno numa requisição");
            Escrever(res, Falha(500, "Erro interno do servidor."));
        });

    auto api = [this, &s, &sv](const std::string& caminho, bool autenticado, TManipulador m) {
        s.Post(caminho, [this, &sv, autenticado, m](const httplib::Request& req,
                                                    httplib::Response& res) {
            try {
                int64_t conta = 0;
                if (autenticado) {
                    const auto c = ContaDaRequisicao(sv.Contas(), req);
                    if (!c) {
                        Escrever(res,
                                 Falha(401, "Sessão inválida ou expirada. Faça login novamente."));
                        return;
                    }
                    conta = *c;
                }
                Escrever(res, m(conta, LerCorpo(req.body)));
            } catch (const ErroRequisicao& e) {
                Escrever(res, Falha(e.Status(), e.what()));
            } catch (const std::exception& e) {
                // O detalhe fica só no log do servidor.
                Logar(std::string("erro interno em ") + req.path + ": " + e.what());
                Escrever(res, Falha(500, "Erro interno do servidor."));
            }
        });
    };
    const std::string base = "/api/desktop/";
    api(base + "login.php", false, [&sv](int64_t, const Json& c) { return sv.Login(c); });
    api(base + "referencias.php", true,
        [&sv](int64_t, const Json& c) { return sv.Referencias(c); });
    api(base + "insumos.php", true, [&sv](int64_t, const Json& c) { return sv.Insumos(c); });
    api(base + "composicoes.php", true,
        [&sv](int64_t, const Json& c) { return sv.Composicoes(c); });
    api(base + "composicao.php", true, [&sv](int64_t, const Json& c) { return sv.Composicao(c); });
    api(base + "composicao_explode.php", true,
        [&sv](int64_t, const Json& c) { return sv.ComposicaoExplodida(c); });
    api(base + "historico.php", true, [&sv](int64_t, const Json& c) { return sv.Historico(c); });
    api(base + "comparar.php", true, [&sv](int64_t, const Json& c) { return sv.Comparar(c); });
    const std::string fav = base + "favoritos/";
    api(fav + "referencias.php", true,
        [&sv](int64_t conta, const Json& c) { return sv.FavoritosReferencias(conta, c); });
    api(fav + "verificar.php", true,
        [&sv](int64_t conta, const Json& c) { return sv.FavoritosVerificar(conta, c); });
    api(fav + "adicionar.php", true,
        [&sv](int64_t conta, const Json& c) { return sv.FavoritosAdicionar(conta, c); });
    api(fav + "remover.php", true,
        [&sv](int64_t conta, const Json& c) { return sv.FavoritosRemover(conta, c); });
    api(fav + "listar-insumos.php", true,
        [&sv](int64_t conta, const Json& c) { return sv.FavoritosListar(conta, "insumo", c); });
    api(fav + "listar-composicoes.php", true,
        [&sv](int64_t conta, const Json& c) { return sv.FavoritosListar(conta, "composicao", c); });

    // Figuras e páginas do navegador.
    auto figuras =
        std::make_shared<std::map<std::string, std::string>>(CarregarFiguras(FOpcoes.PastaFiguras));
    s.Get(R"(/img/([0-9]{1,10})\.jpg)",
          [figuras](const httplib::Request& req, httplib::Response& res) {
              const auto it = figuras->find(req.matches[1].str());
              if (it == figuras->end()) {
                  res.status = 404;
                  return;
              }
              res.set_content(it->second, "image/jpeg");
          });
    auto pagina = [&s](const std::string& caminho, std::function<std::string()> gerar) {
        s.Get(caminho, [gerar](const httplib::Request&, httplib::Response& res) {
            res.set_content(gerar(), TIPO_HTML);
        });
    };
    pagina("/esqueci_senha.php", PaginaEsqueciSenha);
    pagina("/novaconta.php", PaginaNovaConta);
    pagina("/download.php", [&sv] {
        return PaginaDownload(sv.Configuracao().VersaoAtual, sv.Configuracao().NotasVersao);
    });

    // Outros métodos nos caminhos conhecidos: 405.
    const std::string conhecidos =
        R"((/api/desktop/.*|/img/.*|/esqueci_senha\.php|/novaconta\.php|/download\.php))";
    auto recusar = [](const httplib::Request& req, httplib::Response& res) {
        if (req.path.rfind("/api/", 0) == 0) {
            Escrever(res, Falha(405, "Método não permitido."));
        } else {
            res.status = 405;
            res.set_content("Método não permitido.\n", "text/plain; charset=utf-8");
        }
        res.set_header("Allow", req.path.rfind("/api/", 0) == 0 ? "POST" : "GET");
    };
    s.Get(R"(/api/desktop/.*)", recusar);
    s.Post(R"((/img/.*|/esqueci_senha\.php|/novaconta\.php|/download\.php))", recusar);
    s.Put(conhecidos, recusar);
    s.Patch(conhecidos, recusar);
    s.Delete(conhecidos, recusar);
    s.Options(conhecidos, recusar);
}

} // namespace velquin::referencia
