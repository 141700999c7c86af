// Ataques de clientes não autenticados enquanto um cliente de verdade entra e pesquisa:
// conexões mudas e cabeçalhos lentos muito além das threads de E/S, uma enxurrada de logins em
// conexões mantidas, uma conta marcando e listando favoritos sem parar, e logins abandonados na
// fila do PBKDF2, que não podem ser calculados nem contar como tentativa. O cliente de verdade
// tem de ser atendido em todas as requisições. Os números (conexões seguradas, requisições
// atendidas, latências antes e durante) saem na saída do teste para docs/confiabilidade.md;
// tempo não é asserção.
//
// Curto no CI (3 s, 300 conexões, 60 logins simultâneos). Sob demanda, por exemplo:
//   VELQUIN_ATAQUE_SEGUNDOS=30 VELQUIN_ATAQUE_CONEXOES=2000 build/release/bin/servidor_ataques_test

#include "apoio_cliente_bruto.h"
#include "apoio_servidor.h"
#include "domain/caminhos_api.h"
#include "limite_arquivos.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

using namespace velquin;
using namespace velquin::referencia;
using namespace velquin::referencia::teste;
using Relogio = std::chrono::steady_clock;

namespace {

int Ambiente(const char* nome, int padrao) {
    const char* v = std::getenv(nome);
    return v && *v ? std::max(1, std::atoi(v)) : padrao;
}

const char* const SENHA_REAL = "senha do cliente real";

struct TMedidas {
    std::vector<double> Ms, MsLogin; // pesquisas e referências; logins à parte
    int Falhas = 0;
    std::vector<std::string> Exemplos;
};

double Percentil(std::vector<double> v, double p) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

// O cliente de verdade: cada requisição numa conexão nova, como o programa; pesquisas, a lista
// de referências e, de vez em quando, um login.
void ClienteReal(TServidorTeste& s, const std::string& email, const std::string& token,
                 Relogio::time_point fim, int minimo, TMedidas& m) {
    const Json pesquisa = {{"nome", "cimento"},
                           {"estado", "PE"},
                           {"pagina", 1},
                           {"limite", 20},
                           {"regime", "TODOS"},
                           {"detail", false},
                           {"data_ref", "2024-10-01"}};
    for (int i = 0; Relogio::now() < fim || i < minimo; ++i) {
        const auto t0 = Relogio::now();
        TRespostaTeste r;
        const bool login = i % 10 == 9;
        try {
            if (login)
                r = s.PostJson(CAMINHO_LOGIN,
                               {{"email", email}, {"senha", SENHA_REAL}, {"versao", "1.1.4"}}, {});
            else if (i % 5 == 4)
                r = s.PostJson(CAMINHO_REFERENCIAS, Json::object(), token);
            else
                r = s.PostJson(CAMINHO_INSUMOS, pesquisa, token);
        } catch (const std::exception& e) {
            r.Status = 0;
            r.Corpo = e.what();
        }
        (login ? m.MsLogin : m.Ms)
            .push_back(std::chrono::duration<double, std::milli>(Relogio::now() - t0).count());
        if (r.Status != 200) {
            ++m.Falhas;
            if (m.Exemplos.size() < 5)
                m.Exemplos.push_back(std::to_string(r.Status) + " " + r.Corpo.substr(0, 80));
        }
    }
}

void Relatar(const char* nome, const TMedidas& antes, const TMedidas& durante) {
    const double usual = Percentil(antes.Ms, 0.5);
    const auto acima = std::count_if(durante.Ms.begin(), durante.Ms.end(),
                                     [usual](double ms) { return ms > 3 * usual; });
    std::printf("[ %-8s ] cliente real, antes: %zu requisições, p50 %.1f ms, p99 %.1f ms, máx %.1f "
                "ms\n",
                nome, antes.Ms.size(), usual, Percentil(antes.Ms, 0.99), Percentil(antes.Ms, 1.0));
    std::printf("[ %-8s ] cliente real, durante: %zu requisições, p50 %.1f ms, p99 %.1f ms, máx "
                "%.1f ms; %ld acima de 3x o p50 de antes\n",
                nome, durante.Ms.size(), Percentil(durante.Ms, 0.5), Percentil(durante.Ms, 0.99),
                Percentil(durante.Ms, 1.0), static_cast<long>(acima));
    std::printf("[ %-8s ] logins do cliente real: antes máx %.1f ms; durante %zu, máx %.1f ms\n",
                nome, Percentil(antes.MsLogin, 1.0), durante.MsLogin.size(),
                Percentil(durante.MsLogin, 1.0));
}

void ExigirAtendido(const TMedidas& m) {
    EXPECT_GT(m.Ms.size(), 0u);
    EXPECT_EQ(m.Falhas, 0);
    for (const auto& e : m.Exemplos)
        ADD_FAILURE() << "requisição do cliente real sem resposta 200: " << e;
}

// Endereço de origem da conexão i: no máximo 200 por endereço (o limite padrão é 256).
std::string OrigemDoAtacante(int i) {
    return "127.0.1." + std::to_string(1 + i / 200);
}

// Um atacante que segura "quantas" conexões até "fim": metade TCP mudas, metade TLS mandando
// um byte de cabeçalho a cada meio segundo (ou todas mudas). Conexão que o serviço fecha é
// aberta de novo.
class TAtacante {
public:
    using TOrigem = std::function<std::string(int)>;
    TAtacante(TServidorTeste& s, int primeira, int quantas, TOrigem origem = OrigemDoAtacante,
              bool soMudas = false)
        : S(s), FPrimeira(primeira), FOrigem(std::move(origem)), FSoMudas(soMudas) {
        FConexoes.resize(static_cast<size_t>(quantas));
    }
    void Rodar(Relogio::time_point fim) {
        while (Relogio::now() < fim) {
            for (size_t i = 0; i < FConexoes.size() && Relogio::now() < fim; ++i) {
                auto& c = FConexoes[i];
                const int n = FPrimeira + static_cast<int>(i);
                const bool lenta = !FSoMudas && n % 2 == 1;
                if (c && (!lenta || c->Enviar("X", 100)) && !c->ChegouAlgo(0))
                    continue;
                ++Reaberturas;
                c.reset();
                try {
                    c = std::make_unique<TConexaoBruta>(S.Porta(), FOrigem(n));
                    if (lenta &&
                        (!c->Tls(S.CertificadoCA()) ||
                         !c->Enviar(std::string("POST ") + CAMINHO_INSUMOS + " HTTP/1.1\r\n")))
                        c.reset();
                } catch (const std::exception&) {
                    c.reset();
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
    }
    std::atomic<int> Reaberturas{0};

private:
    TServidorTeste& S;
    int FPrimeira;
    TOrigem FOrigem;
    bool FSoMudas;
    std::vector<std::unique_ptr<TConexaoBruta>> FConexoes;
};

struct TResultadoAtaque {
    size_t Pico = 0; // conexões abertas no serviço
    long RssAntes = 0, RssPico = 0;
    int Reaberturas = 0;
};

// O cliente de verdade entra e pesquisa sozinho por 1 s ("antes"), e então por "segundos"
// enquanto os atacantes rodam, cada um na sua thread ("durante").
TResultadoAtaque Atacar(TServidorTeste& s, std::vector<std::unique_ptr<TAtacante>>& atacantes,
                        int segundos, TMedidas& antes, TMedidas& durante) {
    const std::string email = "real@exemplo.com";
    const std::string token = s.Entrar(email, SENHA_REAL);
    ClienteReal(s, email, token, Relogio::now() + std::chrono::seconds(1), 20, antes);
    const long rssAntes = RssProcessoKb();
    const auto fim = Relogio::now() + std::chrono::seconds(segundos);
    std::vector<std::thread> threads;
    for (auto& a : atacantes)
        threads.emplace_back([&a, fim] { a->Rodar(fim); });
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // as conexões se abrem
    std::atomic<size_t> pico{0};
    std::atomic<long> rssPico{0};
    std::thread amostras([&] {
        while (Relogio::now() < fim) {
            pico = std::max(pico.load(), s.Servidor().ConexoesAbertas());
            rssPico = std::max(rssPico.load(), RssProcessoKb());
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    ClienteReal(s, email, token, fim, 10, durante);
    for (auto& t : threads)
        t.join();
    amostras.join();
    TResultadoAtaque r{pico.load(), rssAntes, rssPico.load(), 0};
    for (auto& a : atacantes)
        r.Reaberturas += a->Reaberturas;
    return r;
}

TEST(Ataques, ConexoesMudasELentasMuitoAlemDasThreadsNaoParamOClienteReal) {
    const int segundos = Ambiente("VELQUIN_ATAQUE_SEGUNDOS", 3);
    const int conexoes = Ambiente("VELQUIN_ATAQUE_CONEXOES", 300);
    TServidorTeste s(Json::object(), [](TOpcoesServidor& o) { o.Threads = 0; }); // o padrão
    const int porThread = 100;
    std::vector<std::unique_ptr<TAtacante>> atacantes;
    for (int i = 0; i < conexoes; i += porThread)
        atacantes.push_back(std::make_unique<TAtacante>(s, i, std::min(porThread, conexoes - i)));
    TMedidas antes, durante;
    const auto r = Atacar(s, atacantes, segundos, antes, durante);

    std::printf("[ ociosas  ] %d conexões de ataque (metade TCP mudas, metade cabeçalho a 2 "
                "bytes/s) de %d endereços por %d s: pico de %zu abertas no serviço, %d "
                "aberturas; RSS do processo (serviço e atacantes) %ld -> pico %ld KiB\n",
                conexoes, (conexoes + 199) / 200, segundos, r.Pico, r.Reaberturas, r.RssAntes,
                r.RssPico);
    Relatar("ociosas", antes, durante);
    ExigirAtendido(antes);
    ExigirAtendido(durante);
    EXPECT_GT(r.Pico, static_cast<size_t>(conexoes / 2)); // o ataque segurou conexões
}

struct TTempestadeMuda {
    const char* Nome;
    int Enderecos, PorEndereco;
    const char* Prefixo;   // origem das mudas: prefixo + (1 + i / PorEndereco)
    size_t LimiteArquivos; // tetos de conexão reduzidos a este limite (0: os padrões)
};

void PrintTo(const TTempestadeMuda& t, std::ostream* saida) {
    *saida << t.Nome;
}

class Mudas : public ::testing::TestWithParam<TTempestadeMuda> {};

// Conexões TCP que não mandam nenhum byte, mantidas (o serviço fecha, o atacante reabre) até
// encher os limites de conexão; o cliente de verdade, de 127.0.0.1, tem de ser atendido em
// todas as requisições.
TEST_P(Mudas, NaoTomamAVagaDoClienteReal) {
    const auto& t = GetParam();
    const int segundos = Ambiente("VELQUIN_ATAQUE_SEGUNDOS", 3);
    TServidorTeste s(Json::object(), [&t](TOpcoesServidor& o) {
        o.Threads = 0;
        if (t.LimiteArquivos)
            o.Limites = LimitesNoLimiteDeArquivos(o.Limites, t.LimiteArquivos);
    });
    auto origem = [&t](int n) { return t.Prefixo + std::to_string(1 + n / t.PorEndereco); };
    std::vector<std::unique_ptr<TAtacante>> atacantes;
    const int total = t.Enderecos * t.PorEndereco;
    for (int i = 0; i < total; i += 250)
        atacantes.push_back(
            std::make_unique<TAtacante>(s, i, std::min(250, total - i), origem, true));
    TMedidas antes, durante;
    const auto r = Atacar(s, atacantes, segundos, antes, durante);
    std::printf("[ mudas    ] %s: %d x %d conexões TCP mudas por %d s (tetos %zu no total, %zu "
                "por endereço): pico de %zu abertas, %d aberturas; RSS %ld -> pico %ld KiB\n",
                t.Nome, t.Enderecos, t.PorEndereco, segundos, s.Servidor().Limites().ConexoesTotal,
                s.Servidor().Limites().ConexoesPorEndereco, r.Pico, r.Reaberturas, r.RssAntes,
                r.RssPico);
    Relatar("mudas", antes, durante);
    ExigirAtendido(antes);
    ExigirAtendido(durante);
}

INSTANTIATE_TEST_SUITE_P(Ataques, Mudas,
                         ::testing::Values(
                             // Cada endereço abaixo do teto por endereço, juntos acima do total.
                             TTempestadeMuda{"NoveEnderecos", 9, 250, "127.0.2.", 0},
                             // A unidade sem LimitNOFILE: 1 024 descritores.
                             TTempestadeMuda{"QuatroEnderecosEm1024Arquivos", 4, 250, "127.0.3.",
                                             1024},
                             // Todos do endereço do cliente, como na instalação empacotada.
                             TTempestadeMuda{"MesmoEnderecoDoCliente", 1, 300, "127.0.0.", 0}),
                         [](const auto& info) { return std::string(info.param.Nome); });

// Mil conexões TLS seguradas e fechadas: o residente volta para perto do de antes.
TEST(Ataques, MemoriaDeUmaTempestadeVoltaAoSistema) {
    TServidorTeste s(Json::object(), [](TOpcoesServidor& o) { o.Threads = 0; });
    const std::string token = s.Entrar("real@exemplo.com", SENHA_REAL);
    TMedidas aquecimento;
    ClienteReal(s, "real@exemplo.com", token, Relogio::now(), 20, aquecimento);
    const long antes = RssProcessoKb();
    long pico = 0;
    {
        std::vector<std::vector<TConexaoBruta>> conexoes(8);
        std::vector<std::thread> threads;
        for (size_t t = 0; t < conexoes.size(); ++t)
            threads.emplace_back([&, t] {
                for (int i = 0; i < 125; ++i) {
                    TConexaoBruta c(s.Porta(), "127.0.4." + std::to_string(1 + t));
                    if (c.Tls(s.CertificadoCA()) &&
                        c.Enviar(std::string("POST ") + CAMINHO_INSUMOS))
                        conexoes[t].push_back(std::move(c));
                }
            });
        for (auto& th : threads)
            th.join();
        pico = RssProcessoKb();
    }
    for (int i = 0; i < 100 && s.Servidor().ConexoesAbertas() > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    long depois = RssProcessoKb();
    // Os clientes, no mesmo processo, guardam um pouco (uns 30 MB); sem devolver, o processo
    // ficava no pico (+125 MB).
    for (int i = 0; i < 50 && !SOB_ASAN && depois - antes >= 48 * 1024; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        depois = RssProcessoKb();
    }
    std::printf("[ memória  ] 1 000 conexões TLS seguradas e fechadas: RSS do processo (serviço e "
                "clientes) %ld -> pico %ld -> depois %ld KiB\n",
                antes, pico, depois);
    EXPECT_EQ(s.Servidor().ConexoesAbertas(), 0u);
    if (!SOB_ASAN) {
        EXPECT_LT(depois - antes, 48L * 1024);
    }
}

// Conexões mantidas mandando logins certos sem parar: o PBKDF2 fica na fila própria.
TEST(Ataques, EnxurradaDeLoginsAtrasaLoginsNaoPesquisas) {
    const int segundos = Ambiente("VELQUIN_ATAQUE_SEGUNDOS", 3);
    const int simultaneos = Ambiente("VELQUIN_ATAQUE_LOGINS", 60);
    TServidorTeste s(Json::object(), [](TOpcoesServidor& o) { o.Threads = 0; });
    const std::string email = "real@exemplo.com";
    const std::string token = s.Entrar(email, SENHA_REAL);
    // Cinco conexões por conta: o limite de tentativas simultâneas de uma conta.
    const int contas = (simultaneos + 4) / 5;
    for (int i = 0; i < contas; ++i)
        s.Servidor().Servico().Contas().DefinirConta(
            "enxurrada" + std::to_string(i) + "@exemplo.com", "senha da enxurrada");

    TMedidas antes, durante;
    ClienteReal(s, email, token, Relogio::now() + std::chrono::seconds(1), 20, antes);

    const auto fim = Relogio::now() + std::chrono::seconds(segundos);
    auto pedido = [](int conta) {
        const std::string corpo = R"({"email":"enxurrada)" + std::to_string(conta) +
                                  R"(@exemplo.com","senha":"senha da enxurrada","versao":"1.1.4"})";
        return std::string("POST ") + CAMINHO_LOGIN +
               " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + std::to_string(corpo.size()) +
               "\r\n\r\n" + corpo;
    };
    std::atomic<long> logins{0}, ocupados{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < simultaneos; ++i)
        threads.emplace_back([&, i] {
            while (Relogio::now() < fim) {
                TConexaoBruta c(s.Porta(), OrigemDoAtacante(i));
                if (!c.Tls(s.CertificadoCA()))
                    continue;
                while (Relogio::now() < fim && c.Enviar(pedido(i % contas))) {
                    const auto r = c.LerResposta(30000);
                    if (!r)
                        break;
                    ++(r->Status == 200 ? logins : ocupados);
                    if (r->Fechar)
                        break;
                }
            }
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ClienteReal(s, email, token, fim, 10, durante);
    for (auto& t : threads)
        t.join();

    std::printf(
        "[ logins   ] %d conexões mantidas mandando logins (%d contas) por %d s: %ld logins "
        "atendidos (%ld recusados)\n",
        simultaneos, contas, segundos, logins.load(), ocupados.load());
    Relatar("logins", antes, durante);
    ExigirAtendido(antes);
    ExigirAtendido(durante);
    EXPECT_GT(logins.load(), 0);
}

// Uma conta que marca favoritos sem parar e lista as páginas deles em conexões paralelas: para
// no teto da conta, com a mensagem do serviço, e as listas não seguram as pesquisas de outro.
TEST(Ataques, FavoritosSemFimParamNoTetoENaoSeguramOsOutros) {
    const int segundos = Ambiente("VELQUIN_ATAQUE_SEGUNDOS", 3);
    TServidorTeste s(Json::object(), [](TOpcoesServidor& o) { o.Threads = 0; });
    const std::string email = "real@exemplo.com";
    const std::string token = s.Entrar(email, SENHA_REAL);
    const std::string atacante = s.Entrar("favoritos-sem-fim@exemplo.com");
    TContas& contas = s.Servidor().Servico().Contas();
    const int64_t conta = *contas.ContaDoToken(atacante);
    // Quase o teto direto no banco; o resto, e além dele, pelo protocolo.
    for (int i = 0; i < MAXIMO_FAVORITOS_POR_CONTA - 10; ++i)
        contas.AdicionarFavorito(conta, "insumo", 100000 + i, 1 + i % 27, "");
    std::map<int, int> status;
    std::string recusa;
    for (const int codigo : {1379, 370, 4721, 1213, 43059}) // insumos do catálogo
        for (int estado = 1; estado <= 6; ++estado) {
            const auto r = s.PostJson(CAMINHO_FAVORITOS_ADICIONAR,
                                      {{"tipo", "insumo"},
                                       {"item_id", codigo},
                                       {"estado_id", estado},
                                       {"data_referencia", "2024-10-01"}},
                                      atacante);
            ++status[r.Status];
            if (r.Status != 200)
                recusa = r.JsonCorpo.value("message", r.Corpo);
        }
    EXPECT_EQ(status[200], 10);
    EXPECT_EQ(status[422], 20);
    EXPECT_EQ(recusa, MensagemTetoFavoritos());

    TMedidas antes, durante;
    ClienteReal(s, email, token, Relogio::now() + std::chrono::seconds(1), 20, antes);
    const auto fim = Relogio::now() + std::chrono::seconds(segundos);
    std::atomic<long> listas{0}, erradas{0}, caidas{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] {
            for (int pagina = 1 + i; Relogio::now() < fim; pagina += 8) {
                TRespostaTeste r;
                try {
                    r = s.PostJson(CAMINHO_FAVORITOS_LISTAR_INSUMOS,
                                   {{"pagina", pagina % 12 + 1}, {"limite", 100}}, atacante);
                } catch (const std::runtime_error&) {
                    // A conexão do atacante que o serviço fecha sob pressão (uma conexão nova por
                    // página, todas de 127.0.0.1) é dele; o que se exige é o cliente de verdade.
                    ++caidas;
                    continue;
                }
                ++(r.Status == 200 && r.JsonCorpo["total_resultados"] == MAXIMO_FAVORITOS_POR_CONTA
                       ? listas
                       : erradas);
            }
        });
    ClienteReal(s, email, token, fim, 10, durante);
    for (auto& t : threads)
        t.join();
    std::printf("[ favoritos ] teto de %d: 30 adições além de %d deram %d aceitas e %d recusadas; "
                "%ld páginas de 100 listadas em 8 conexões por %d s (%ld conexões do atacante "
                "fechadas)\n",
                MAXIMO_FAVORITOS_POR_CONTA, MAXIMO_FAVORITOS_POR_CONTA - 10, status[200],
                status[422], listas.load(), segundos, caidas.load());
    Relatar("favoritos", antes, durante);
    ExigirAtendido(antes);
    ExigirAtendido(durante);
    EXPECT_EQ(erradas.load(), 0);
    EXPECT_GT(listas.load(), 0);
}

// Logins que o cliente abandona enquanto esperam na fila do PBKDF2: descartados sem o cálculo,
// não contam como tentativa. Uma thread de senha só, com logins de verdade na frente da fila.
TEST(Ataques, LoginAbandonadoNaFilaNaoEhCalculado) {
    TServidorTeste s(Json::object(), [](TOpcoesServidor& o) { o.Limites.ThreadsSenha = 1; });
    auto& contas = s.Servidor().Servico().Contas();
    auto pedido = [](const std::string& email, const std::string& senha) {
        const std::string corpo =
            Json{{"email", email}, {"senha", senha}, {"versao", "1.1.4"}}.dump();
        return std::string("POST ") + CAMINHO_LOGIN +
               " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + std::to_string(corpo.size()) +
               "\r\n\r\n" + corpo;
    };
    std::vector<std::unique_ptr<TConexaoBruta>> frente;
    for (int i = 0; i < 12; ++i) {
        const std::string email = "frente" + std::to_string(i) + "@exemplo.com";
        contas.DefinirConta(email, "certa");
        frente.push_back(std::make_unique<TConexaoBruta>(s.Porta(), "127.0.7.2"));
        ASSERT_TRUE(frente.back()->Tls(s.CertificadoCA()));
        ASSERT_TRUE(frente.back()->Enviar(pedido(email, "certa")));
    }
    contas.DefinirConta("abandonado@exemplo.com", "certa");
    for (int i = 0; i < 5; ++i) {
        TConexaoBruta c(s.Porta(), "127.0.7.1");
        ASSERT_TRUE(c.Tls(s.CertificadoCA()));
        ASSERT_TRUE(c.Enviar(pedido("abandonado@exemplo.com", "chute" + std::to_string(i))));
    } // fechadas sem esperar a resposta
    for (auto& c : frente) {
        const auto r = c->LerResposta(30000);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->Status, 200);
    }
    // Na mesma fila, depois dos abandonados: se tivessem sido calculados, seriam cinco falhas
    // deste e-mail vindas deste endereço, e a senha certa esperaria.
    const auto certa = PostarDe(
        "127.0.7.1", s.Porta(), s.CertificadoCA(), CAMINHO_LOGIN,
        Json{{"email", "abandonado@exemplo.com"}, {"senha", "certa"}, {"versao", "1.1.4"}}.dump());
    ASSERT_TRUE(certa);
    EXPECT_EQ(certa->Status, 200) << certa->Corpo;
}

} // namespace
