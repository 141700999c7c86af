// Login, política de versões, bloqueio por tentativas, token em todo endpoint, métodos e corpos.

#include "apoio_cliente_bruto.h"
#include "apoio_servidor.h"
#include "configuracao.h"
#include "domain/caminhos_api.h"
#include "servico.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <regex>
#include <thread>

using namespace velquin;
using namespace velquin::referencia;
using namespace velquin::referencia::teste;

namespace {

const char* LOGIN = CAMINHO_LOGIN;

Json CorpoLogin(const std::string& email, const std::string& senha,
                const std::string& versao = "1.1.4") {
    return {{"email", email}, {"senha", senha}, {"versao", versao}};
}

const std::vector<std::string>& CaminhosAutenticados() {
    static const std::vector<std::string> caminhos = {CAMINHO_REFERENCIAS,
                                                      CAMINHO_INSUMOS,
                                                      CAMINHO_COMPOSICOES,
                                                      CAMINHO_COMPOSICAO,
                                                      CAMINHO_COMPOSICAO_EXPLODIDA,
                                                      CAMINHO_HISTORICO,
                                                      CAMINHO_COMPARAR,
                                                      CAMINHO_FAVORITOS_REFERENCIAS,
                                                      CAMINHO_FAVORITOS_VERIFICAR,
                                                      CAMINHO_FAVORITOS_ADICIONAR,
                                                      CAMINHO_FAVORITOS_REMOVER,
                                                      CAMINHO_FAVORITOS_LISTAR_INSUMOS,
                                                      CAMINHO_FAVORITOS_LISTAR_COMPOSICOES};
    return caminhos;
}

} // namespace

TEST(Login, ContaValidaRecebeTokenHexDe64) {
    auto& s = TServidorTeste::Global();
    s.Servidor().Servico().Contas().DefinirConta("Maria@Exemplo.com.br", "segredo forte");
    // E-mail sem diferença de maiúsculas.
    const auto r = s.PostJson(LOGIN, CorpoLogin("maria@exemplo.com.br", "segredo forte"), {});
    ASSERT_EQ(r.Status, 200) << r.Corpo;
    EXPECT_EQ(r.JsonCorpo["success"], true);
    EXPECT_TRUE(
        std::regex_match(r.JsonCorpo["token"].get<std::string>(), std::regex("[0-9a-f]{64}")));
    EXPECT_EQ(r.JsonCorpo["atualizacao_disponivel"], false);
    EXPECT_FALSE(r.JsonCorpo.contains("download_url"));
    // Dois logins, dois tokens.
    const auto r2 = s.PostJson(LOGIN, CorpoLogin("maria@exemplo.com.br", "segredo forte"), {});
    EXPECT_NE(r.JsonCorpo["token"], r2.JsonCorpo["token"]);
}

TEST(Login, TokenNaoFicaEmClaroNoBanco) {
    auto& s = TServidorTeste::Global();
    const std::string token = s.Entrar("claro@exemplo.com");
    std::ifstream banco(s.PastaDados() + "/contas.db", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(banco)), {});
    std::ifstream wal(s.PastaDados() + "/contas.db-wal", std::ios::binary);
    bytes += std::string((std::istreambuf_iterator<char>(wal)), {});
    EXPECT_EQ(bytes.find(token), std::string::npos);
    EXPECT_EQ(bytes.find("senha-de-teste"), std::string::npos);
}

struct TCasoLogin {
    const char* Nome;
    std::string Corpo;
    int Status;
    const char* Mensagem;
};

class LoginRecusado : public ::testing::TestWithParam<TCasoLogin> {};

TEST_P(LoginRecusado, StatusEMensagem) {
    auto& s = TServidorTeste::Global();
    s.Servidor().Servico().Contas().DefinirConta("recusa@exemplo.com", "certa");
    const auto r = s.Post(LOGIN, GetParam().Corpo);
    EXPECT_EQ(r.Status, GetParam().Status) << r.Corpo;
    ASSERT_TRUE(r.JsonCorpo.is_object()) << r.Corpo;
    EXPECT_EQ(r.JsonCorpo["success"], false);
    EXPECT_EQ(r.JsonCorpo["message"], GetParam().Mensagem);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, LoginRecusado,
    ::testing::Values(
        TCasoLogin{"SenhaErrada",
                   R"({"email":"recusa@exemplo.com","senha":"errada","versao":"1.1.4"})", 401,
                   "E-mail ou senha inválidos."},
        TCasoLogin{"EmailDesconhecido",
                   R"({"email":"ninguem@exemplo.com","senha":"x","versao":"1.1.4"})", 401,
                   "E-mail ou senha inválidos."},
        TCasoLogin{"EmailVazio", R"({"email":"","senha":"x","versao":"1.1.4"})", 422,
                   "Informe e-mail e senha."},
        TCasoLogin{"SemSenha", R"({"email":"a@b.c","versao":"1.1.4"})", 400,
                   "O campo \"senha\" é obrigatório."},
        TCasoLogin{"SenhaNumero", R"({"email":"a@b.c","senha":12,"versao":"1.1.4"})", 400,
                   "O campo \"senha\" deve ser um texto."},
        TCasoLogin{"NaoObjeto", R"(["a"])", 400, "O corpo da requisição deve ser um objeto JSON."},
        TCasoLogin{"NaoJson", "email=a", 400, "Corpo da requisição não é um JSON válido."},
        TCasoLogin{"Utf8Invalido", "{\"email\":\"\xff\",\"senha\":\"x\",\"versao\":\"1\"}", 400,
                   "Corpo da requisição não é um JSON válido."}),
    [](const auto& info) { return std::string(info.param.Nome); });

TEST(Login, VersaoAbaixoDaMinimaRecebe403ComDownload) {
    auto& s = TServidorTeste::Global();
    const auto r = s.PostJson(LOGIN, CorpoLogin("recusa@exemplo.com", "certa", "0.9.0"), {});
    EXPECT_EQ(r.Status, 403);
    EXPECT_NE(r.JsonCorpo["message"].get<std::string>().find("0.9.0"), std::string::npos);
    EXPECT_EQ(r.JsonCorpo["download_url"], s.Servidor().Origem() + CAMINHO_DOWNLOAD);
}

TEST(Login, AtualizacaoDisponivelComNotasEUrl) {
    auto& s = TServidorTeste::Global();
    TConfiguracaoServico c;
    c.VersaoAtual = "1.2.0";
    c.NotasVersao = "Histórico de 24 meses.";
    c.UrlDownload = "https://exemplo.com.br/baixar";
    TServico servico(s.PastaDados(), s.PastaDados() + "/catalogo.db", c);
    servico.Contas().DefinirConta("nova@exemplo.com", "abc");
    const auto r = servico.Login(CorpoLogin("nova@exemplo.com", "abc"));
    ASSERT_EQ(r.Status, 200);
    EXPECT_EQ(r.Corpo["atualizacao_disponivel"], true);
    EXPECT_EQ(r.Corpo["versao_disponivel"], "1.2.0");
    EXPECT_EQ(r.Corpo["download_url"], "https://exemplo.com.br/baixar");
    EXPECT_EQ(r.Corpo["release_notes"], "Histórico de 24 meses.");
}

TEST(Login, FalhasRepetidasBloqueiamSoAqueleEmail) {
    auto& s = TServidorTeste::Global();
    s.Servidor().Servico().Contas().DefinirConta("alvo@exemplo.com", "correta");
    s.Servidor().Servico().Contas().DefinirConta("vizinho@exemplo.com", "correta");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(s.PostJson(LOGIN, CorpoLogin("alvo@exemplo.com", "chute"), {}).Status, 401);
    const auto bloqueado = s.PostJson(LOGIN, CorpoLogin("ALVO@exemplo.com", "correta"), {});
    EXPECT_EQ(bloqueado.Status, 429);
    EXPECT_FALSE(bloqueado.JsonCorpo.contains("token"));
    EXPECT_EQ(s.PostJson(LOGIN, CorpoLogin("vizinho@exemplo.com", "correta"), {}).Status, 200);
}

TEST(Login, SucessoZeraAsFalhasDaConta) {
    auto& s = TServidorTeste::Global();
    s.Servidor().Servico().Contas().DefinirConta("zera@exemplo.com", "correta");
    auto falhar = [&](int vezes) {
        for (int i = 0; i < vezes; ++i)
            EXPECT_EQ(s.PostJson(LOGIN, CorpoLogin("zera@exemplo.com", "chute"), {}).Status, 401);
    };
    falhar(4);
    EXPECT_EQ(s.PostJson(LOGIN, CorpoLogin("zera@exemplo.com", "correta"), {}).Status, 200);
    falhar(4);
    EXPECT_EQ(s.PostJson(LOGIN, CorpoLogin("zera@exemplo.com", "correta"), {}).Status, 200);
}

// Senhas erradas ao mesmo tempo: a tentativa em curso já conta, então só o limite passa para o
// PBKDF2 e a senha certa que vem logo depois continua bloqueada.
TEST(Login, CorridaDeSenhasErradasNaoPassaDoLimite) {
    auto& s = TServidorTeste::Global();
    s.Servidor().Servico().Contas().DefinirConta("corrida@exemplo.com", "correta");
    std::vector<int> status(27, 0);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < status.size(); ++i)
        threads.emplace_back([&, i] {
            status[i] =
                s.PostJson(LOGIN, CorpoLogin("corrida@exemplo.com", "chute" + std::to_string(i)),
                           {})
                    .Status;
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const int certa = s.PostJson(LOGIN, CorpoLogin("corrida@exemplo.com", "correta"), {}).Status;
    for (auto& t : threads)
        t.join();
    const auto recusadas = std::count(status.begin(), status.end(), 401);
    EXPECT_GE(recusadas, 1);
    EXPECT_LE(recusadas, 5);
    EXPECT_EQ(recusadas + std::count(status.begin(), status.end(), 429), 27);
    EXPECT_EQ(certa, 429);
    EXPECT_EQ(s.PostJson(LOGIN, CorpoLogin("corrida@exemplo.com", "correta"), {}).Status, 429);
}

// Um serviço próprio, com limites pequenos, o relógio do atraso na mão do teste, um proxy do
// escritório configurado e o e-mail atrasado de 127.0.0.1 antes de cada ataque.
class BloqueioAtacado : public ::testing::Test {
protected:
    BloqueioAtacado()
        : S({{"tentativas_login_endereco", 10},
             {"registros_bloqueio_login", 40},
             {"enderecos_compartilhados", Json::array({"127.0.9.1"})}},
            [this](TOpcoesServidor& o) { o.RelogioBloqueio = [this] { return Agora.load(); }; }) {
        S.Servidor().Servico().Contas().DefinirConta("alvo@exemplo.com", "correta");
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(Login("127.0.0.1", "alvo@exemplo.com", "chute"), 401);
    }
    int Login(const std::string& origem, const std::string& email, const std::string& senha) {
        const auto r =
            PostarDe(origem, S.Porta(), S.CertificadoCA(), LOGIN, CorpoLogin(email, senha).dump());
        return r ? r->Status : 0;
    }
    // Os e-mails inventados de um ataque, de "quantos" endereços 127.0.2.x.
    void Enxurrada(int enderecos, int porEndereco) {
        for (int e = 1; e <= enderecos; ++e)
            for (int i = 0; i < porEndereco; ++i) {
                const int st =
                    Login("127.0.2." + std::to_string(e),
                          "inventado" + std::to_string(e * 100 + i) + "@exemplo.com", "x");
                EXPECT_TRUE(st == 401 || st == 429) << st;
            }
    }

    std::atomic<int64_t> Agora{1'700'000'000};
    TServidorTeste S;
};

TEST_F(BloqueioAtacado, EnxurradaDeEmailsInventadosNaoDesbloqueia) {
    // De 20 endereços, 8 e-mails inventados cada (abaixo do limite do endereço): bem mais
    // registros do que cabem.
    Enxurrada(20, 8);
    EXPECT_LE(S.Servidor().Servico().Bloqueio().Registros(), 40u);
    EXPECT_EQ(Login("127.0.0.1", "alvo@exemplo.com", "correta"), 429);
}

TEST_F(BloqueioAtacado, TabelaCheiaNaoRecusaQuemNaoTemRegistro) {
    Enxurrada(20, 8);
    for (int i = 1; i <= 3; ++i) {
        const std::string email = "sem-registro" + std::to_string(i) + "@exemplo.com";
        S.Servidor().Servico().Contas().DefinirConta(email, "certa");
        EXPECT_EQ(Login("127.0.3." + std::to_string(i), email, "certa"), 200) << email;
    }
}

// Quem só sabe o e-mail chuta o limite a cada janela: a vítima, de outro endereço, entra em
// todas; quem chuta espera.
TEST_F(BloqueioAtacado, ChutesDeOutroEnderecoNaoTrancamAVitima) {
    for (int janela = 0; janela < 3; ++janela) {
        for (int i = 0; i < 5; ++i) {
            const int st = Login("127.0.8.1", "alvo@exemplo.com", "chute" + std::to_string(i));
            EXPECT_TRUE(st == 401 || st == 429) << st;
        }
        EXPECT_EQ(Login("127.0.8.1", "alvo@exemplo.com", "correta"), 429);
        EXPECT_EQ(Login("127.0.8.2", "alvo@exemplo.com", "correta"), 200) << "janela " << janela;
        Agora += 15 * 60 + 1;
    }
}

// Endereços que muitos usuários compartilham de propósito: o loopback do serviço empacotado e o
// proxy configurado. As falhas de uns não recusam a senha certa dos outros.
TEST_F(BloqueioAtacado, FalhasDeEnderecoCompartilhadoNaoRecusamOutroUsuario) {
    S.Servidor().Servico().Contas().DefinirConta("colega@exemplo.com", "certa");
    for (const std::string origem : {"127.0.0.1", "127.0.9.1"}) {
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(Login(origem, "ninguem" + std::to_string(i) + "@exemplo.com", "x"), 401)
                << origem;
        EXPECT_EQ(Login(origem, "colega@exemplo.com", "certa"), 200) << origem;
    }
}

TEST_F(BloqueioAtacado, EnderecoComMuitasFalhasEhBloqueadoEmQualquerConta) {
    S.Servidor().Servico().Contas().DefinirConta("outra@exemplo.com", "certa");
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Login("127.0.4.1", "ninguem" + std::to_string(i) + "@exemplo.com", "x"), 401);
    EXPECT_EQ(Login("127.0.4.1", "outra@exemplo.com", "certa"), 429);
    EXPECT_EQ(Login("127.0.4.2", "outra@exemplo.com", "certa"), 200);
    // O atraso acaba: a senha certa do mesmo endereço entra.
    Agora += 30;
    EXPECT_EQ(Login("127.0.4.1", "outra@exemplo.com", "certa"), 200);
}

TEST_F(BloqueioAtacado, BloqueioSobreviveAReinicializacao) {
    S.Reiniciar();
    EXPECT_EQ(Login("127.0.0.1", "alvo@exemplo.com", "correta"), 429);
    S.Servidor().Servico().Contas().DefinirConta("livre@exemplo.com", "certa");
    EXPECT_EQ(Login("127.0.5.1", "livre@exemplo.com", "certa"), 200);
}

// O banco não aceita gravar a falha (travado por outro processo, como num disco cheio): 500, e
// a tentativa não fica em curso para sempre, então o atraso do endereço acaba como o de qualquer
// falha.
TEST_F(BloqueioAtacado, GravacaoQueFalhaNaoPrendeOEndereco) {
    S.Servidor().Servico().Contas().DefinirConta("depois@exemplo.com", "certa");
    {
        SQLite::Database trava(S.PastaDados() + "/contas.db", SQLite::OPEN_READWRITE);
        trava.exec("BEGIN IMMEDIATE");
        EXPECT_EQ(Login("127.0.6.1", "travado@exemplo.com", "x"), 500);
    }
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(Login("127.0.6.1", "ninguem" + std::to_string(i) + "@exemplo.com", "x"), 401);
    EXPECT_EQ(Login("127.0.6.1", "depois@exemplo.com", "certa"), 429);
    Agora += 30;
    EXPECT_EQ(Login("127.0.6.1", "depois@exemplo.com", "certa"), 200);
}

class TokenObrigatorio : public ::testing::TestWithParam<std::string> {};

TEST_P(TokenObrigatorio, SemTokenValidoRecebe401) {
    auto& s = TServidorTeste::Global();
    const std::string forjado(64, 'a');
    for (const std::string& token :
         {std::string(), forjado, std::string("curto"), std::string(64, 'G'), forjado + "a"}) {
        const auto r = s.Post(GetParam(), "{}", token);
        EXPECT_EQ(r.Status, 401) << GetParam() << " token=" << token;
        EXPECT_EQ(r.JsonCorpo["success"], false);
    }
}

TEST_P(TokenObrigatorio, CorpoQueNaoEObjetoRecebe400) {
    auto& s = TServidorTeste::Global();
    static const std::string token = s.Entrar("corpos@exemplo.com");
    for (const char* corpo : {"[]", "\"texto\"", "nada", "", "{\"a\":"}) {
        const auto r = s.Post(GetParam(), corpo, token);
        EXPECT_EQ(r.Status, 400) << GetParam() << " corpo=" << corpo;
    }
}

TEST_P(TokenObrigatorio, OutroMetodoRecebe405) {
    auto& s = TServidorTeste::Global();
    for (const char* metodo : {"GET", "PUT", "DELETE"})
        EXPECT_EQ(s.Metodo(metodo, GetParam()).Status, 405) << metodo;
}

INSTANTIATE_TEST_SUITE_P(Endpoints, TokenObrigatorio, ::testing::ValuesIn(CaminhosAutenticados()));

TEST(Caminhos, DesconhecidoRecebe404) {
    auto& s = TServidorTeste::Global();
    EXPECT_EQ(s.Post(std::string(PASTA_API) + "nao_existe.php", "{}").Status, 404);
    EXPECT_EQ(s.Metodo("GET", "/qualquer").Status, 404);
    EXPECT_EQ(s.Metodo("POST", "/img/1379.jpg").Status, 405);
    EXPECT_EQ(s.Metodo("GET", LOGIN).Status, 405);
}

TEST(Paginas, NavegadorEFiguras) {
    auto& s = TServidorTeste::Global();
    for (const char* pagina : {CAMINHO_ESQUECI_SENHA, CAMINHO_NOVA_CONTA, CAMINHO_DOWNLOAD}) {
        const auto r = s.Metodo("GET", pagina);
        EXPECT_EQ(r.Status, 200) << pagina;
        EXPECT_NE(r.Corpo.find("lang=\"pt-BR\""), std::string::npos);
    }
    const auto figura = s.Metodo("GET", "/img/1379.jpg");
    ASSERT_EQ(figura.Status, 200);
    EXPECT_EQ(figura.Corpo.substr(0, 2), "\xFF\xD8");
    EXPECT_EQ(s.Metodo("GET", "/img/99999.jpg").Status, 404);
    EXPECT_EQ(s.Metodo("GET", "/img/..%2Fcatalogo.db").Status, 404);
}
