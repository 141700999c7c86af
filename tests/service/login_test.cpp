// Login: regra de resposta própria, conjunto de 8 status, mensagens de falha levantada.

#include "domain/caminhos_api.h"
#include "service/apoio_servico.h"

#include <gtest/gtest.h>

using namespace velquin;
using namespace velquin::teste;

namespace {

// 64 characters is the one accepted length: the table below refuses 63 and 65.
const std::string TOKEN64(64, 'a');
// Opens the messages of raised failures. The test also uses it as a switch: an expected message
// that begins with it is compared only by its start, since the rest carries details of the
// failure.
const QString PREFIXO = QStringLiteral("Erro de comunicação com o Velquin:\r\n");

// One row of the login table: the reply the server gives and what the caller must find afterwards.
// The defaulted fields stand for "must come back empty or false", so a row names them only when
// the reply should fill them.
struct TCasoLogin {
    const char* Nome;
    int Status;
    std::string Corpo;
    bool Resultado;
    QString Mensagem; // começando com PREFIXO: só o início é comparado
    QString Url = {};
    bool Atualizacao = false;
    QString Versao = {};
    QString Notas = {};
};

// GoogleTest finds this function by argument-dependent lookup, which is why it sits in the
// namespace of the type. Without it a failing row would be printed as raw bytes instead of by its
// name.
void PrintTo(const TCasoLogin& caso, std::ostream* os) {
    *os << caso.Nome;
}

QString U(const char* t) {
    return QString::fromUtf8(t);
}

// The three tokens with a line break, a control character or an accent all measure 64 characters
// once the JSON is decoded, for example 62 letters plus \r and \n. Their length is right, so they
// are refused for their content. A token that is not text, or is absent, gets a different message
// from one that is text but malformed.
std::vector<TCasoLogin> CasosLogin() {
    // An open fragment, without its closing brace: each row that uses it appends the remaining
    // members and the brace.
    const std::string ok = R"({"success":true,"token":")" + TOKEN64 + R"(")";
    // Accepted statuses are 200, 400, 401, 403, 405, 422, 429 and 500. With them the server's own
    // message is used, or a text with the HTTP code when it is missing, empty or not text. The
    // others, such as 404 or 302, become a raised failure with the prefix, even when the body has
    // a message. An empty message is kept as it is only with status 200. The update fields are
    // filled only when the flag is a real JSON true, not the text "true".
    return {
        {"SucessoSemAtualizacao",
         200,
         ok +
             R"(,"atualizacao_disponivel":false,"versao_disponivel":"1.2.0","download_url":"https://x/d","release_notes":"n"})",
         true,
         {}},
        {"SucessoComAtualizacao",
         200,
         ok +
             R"(,"atualizacao_disponivel":true,"versao_disponivel":"1.2.0","download_url":"https://x/d","release_notes":"Novidades"})",
         true,
         {},
         U("https://x/d"),
         true,
         U("1.2.0"),
         U("Novidades")},
        {"AtualizacaoComCamposNaoTexto",
         200,
         ok +
             R"(,"atualizacao_disponivel":true,"versao_disponivel":12,"download_url":null,"release_notes":[]})",
         true,
         {},
         {},
         true},
        {"AtualizacaoComoTexto",
         200,
         ok + R"(,"atualizacao_disponivel":"true","download_url":"u"})",
         true,
         {}},
        {"Token63", 200, R"({"success":true,"token":")" + std::string(63, 'a') + R"("})", false,
         U("Token de autenticação inválido.")},
        {"Token65", 200, R"({"success":true,"token":")" + std::string(65, 'a') + R"("})", false,
         U("Token de autenticação inválido.")},
        {"Token64ComQuebraDeLinha", 200,
         R"({"success":true,"token":")" + std::string(62, 'a') + R"(\r\n"})", false,
         U("Token de autenticação inválido.")},
        {"Token64ComControle", 200,
         R"({"success":true,"token":")" + std::string(63, 'a') + R"(\u0001"})", false,
         U("Token de autenticação inválido.")},
        {"Token64NaoAscii", 200, R"({"success":true,"token":")" + std::string(63, 'a') + R"(é"})",
         false, U("Token de autenticação inválido.")},
        {"TokenNumero", 200, R"({"success":true,"token":12345})", false,
         U("O servidor não retornou um token válido.")},
        {"TokenAusente", 200, R"({"success":true})", false,
         U("O servidor não retornou um token válido.")},
        {"SuccessFalseSemMensagem", 200, R"({"success":false})", false,
         U("Não foi possível autenticar.")},
        {"SemSuccess", 200, R"({"token":")" + TOKEN64 + R"("})", false,
         U("Não foi possível autenticar.")},
        {"SuccessFalseMensagemVazia", 200, R"({"success":false,"message":""})", false, {}},
        {"SuccessFalseComMensagem", 200, R"({"success":false,"message":"Senha incorreta."})", false,
         U("Senha incorreta.")},
        {"Status200Lista", 200, "[]", false, U("Resposta inválida do servidor.")},
        {"Status200Vazio", 200, "", false, U("Resposta inválida do servidor.")},
        {"Status200Html", 200, "<html></html>", false, PREFIXO + U("JSON inválido: ")},
        {"Status200Utf8Invalido", 200, "{\"success\":true,\"token\":\"\xff\"}", false,
         PREFIXO + U("JSON inválido: ")},
        {"Status200Profundo", 200, std::string(50000, '['), false, PREFIXO + U("JSON inválido: ")},
        {"Status401SemMensagem", 401, R"({"success":false})", false,
         U("Erro na comunicação. Código HTTP: 401")},
        {"Status403MensagemEDownload", 403,
         R"({"success":false,"message":"Versão não suportada.","download_url":"https://x/baixar"})",
         false, U("Versão não suportada."), U("https://x/baixar")},
        {"Status400MensagemVazia", 400, R"({"message":""})", false,
         U("Erro na comunicação. Código HTTP: 400")},
        {"Status429Html", 429, "<html>devagar</html>", false,
         U("Erro na comunicação. Código HTTP: 429")},
        {"Status500Vazio", 500, "", false, U("Erro na comunicação. Código HTTP: 500")},
        {"Status422MensagemObjeto", 422, R"({"message":{"x":1}})", false,
         U("Erro na comunicação. Código HTTP: 422")},
        {"Status405ComMensagem", 405, R"({"message":"Método não permitido"})", false,
         U("Método não permitido")},
        {"Status404", 404, R"({"message":"x"})", false,
         PREFIXO + U("Resposta HTTP não aceita: o servidor respondeu com o código 404")},
        {"Status502", 502, "<html></html>", false,
         PREFIXO + U("Resposta HTTP não aceita: o servidor respondeu com o código 502")},
        {"Status503", 503, "{}", false, PREFIXO + U("Resposta HTTP não aceita")},
        {"Status504", 504, "{}", false, PREFIXO + U("Resposta HTTP não aceita")},
        {"Status302", 302, "{}", false, PREFIXO + U("Resposta HTTP não aceita")},
    };
}

// Joins the fixture that owns the server with the table, so that each row runs as a separate test
// with a fresh fixture.
class Login : public ServicoTeste, public ::testing::WithParamInterface<TCasoLogin> {};

TEST_P(Login, RegraDeResposta) {
    const TCasoLogin& caso = GetParam();
    FServidor.Responder(CAMINHO_LOGIN, Resposta::Com(caso.Status, caso.Corpo));
    TResultadoLogin r;
    // The result starts dirty, as if reused from an earlier call: a row that fails must return an
    // empty token and, unless it says otherwise, no update flag.
    r.Token = QStringLiteral("resto de chamada anterior");
    r.AtualizacaoDisponivel = true;
    EXPECT_EQ(AutenticarUsuario(QStringLiteral("ana@exemplo.com"), QStringLiteral(" s3nha "), r),
              caso.Resultado);
    // On success the expected message is empty, which does not begin with the prefix, so it falls
    // in the exact comparison and demands an empty message.
    if (caso.Mensagem.startsWith(PREFIXO))
        EXPECT_TRUE(r.Mensagem.startsWith(caso.Mensagem)) << r.Mensagem.toStdString();
    else
        EXPECT_EQ(r.Mensagem, caso.Mensagem);
    EXPECT_EQ(r.Token, caso.Resultado ? QString::fromStdString(TOKEN64) : QString());
    EXPECT_EQ(r.UrlDownload, caso.Url);
    EXPECT_EQ(r.AtualizacaoDisponivel, caso.Atualizacao);
    EXPECT_EQ(r.VersaoDisponivel, caso.Versao);
    EXPECT_EQ(r.NotasVersao, caso.Notas);
}

// The row name becomes the last part of the test name, as in Tabela/Login.RegraDeResposta/Token63.
// GoogleTest requires these names to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Tabela, Login, ::testing::ValuesIn(CasosLogin()),
                         [](const auto& info) { return std::string(info.param.Nome); });

using LoginFio = ServicoTeste;

TEST_F(LoginFio, CorpoECabecalhosSemAutorizacao) {
    FServidor.Responder(CAMINHO_LOGIN,
                        Resposta::Com(200, R"({"success":true,"token":")" + TOKEN64 + R"("})"));
    TResultadoLogin r;
    // The password has blanks at both ends, accents and a quotation mark: it must travel
    // untrimmed, in UTF-8 and with only the quotation mark escaped.
    ASSERT_TRUE(AutenticarUsuario(QStringLiteral("ana@exemplo.com"), QStringLiteral(" çã\"1 "), r));
    const auto req = FServidor.UltimaRequisicao();
    EXPECT_EQ(req.Metodo, "POST");
    EXPECT_EQ(req.Caminho, CAMINHO_LOGIN);
    EXPECT_EQ(CorpoEnviado(), R"({"email":"ana@exemplo.com","senha":" çã\"1 ","versao":"1.1.4"})");
    const std::vector<std::pair<std::string, std::string>> esperados = {
        {"Host", FServidor.Origem().mid(8).toStdString()},
        {"Content-Type", "application/json"},
        {"Accept", "application/json"},
        {"User-Agent", "VelquinConsulta/1.1.4"},
        {"Content-Length", std::to_string(req.Corpo.size())},
    };
    // Comparing the whole list fixes names, values and order, and fails on any extra header. That
    // is how it shows that no Authorization goes out although the fixture has a session open.
    EXPECT_EQ(req.Cabecalhos, esperados);
    // O login só devolve o token: quem guarda a sessão é a janela.
    EXPECT_EQ(TokenSessao(), TOKEN_TESTE);
}

// Each step provokes a different transport failure and checks that the message names its type
// right after the prefix.
TEST_F(LoginFio, FalhasDeTransporteNomeiamOTipo) {
    DefinirTempoLimiteParaTestes(150);
    FServidor.Responder(CAMINHO_LOGIN, Resposta::Com(200, "{}", 5000));
    TResultadoLogin r;
    EXPECT_FALSE(AutenticarUsuario(QStringLiteral("a@b"), QStringLiteral("x"), r));
    EXPECT_TRUE(r.Mensagem.startsWith(PREFIXO + QStringLiteral("Tempo esgotado: ")))
        << r.Mensagem.toStdString();
    // The nominal limit is what the operation asked for, 15000 ms, and not the 150 ms that the
    // test imposed on the wait.
    EXPECT_EQ(UltimoTempoLimiteNominalParaTestes(), 15000);
    // The short limit is withdrawn here so that the next steps fail for their own reason and not
    // by time.
    DefinirTempoLimiteParaTestes(0);

    ServidorHttpsTeste estranho(ServidorHttpsTeste::ModoCertificado::NaoConfiavel);
    estranho.Usar();
    EXPECT_FALSE(AutenticarUsuario(QStringLiteral("a@b"), QStringLiteral("x"), r));
    EXPECT_TRUE(r.Mensagem.startsWith(PREFIXO + QStringLiteral("Certificado não confiável: ")))
        << r.Mensagem.toStdString();
    EXPECT_TRUE(r.Token.isEmpty());

    int portaFechada = 0;
    {
        // The server takes a port and is destroyed at the end of the block. The port number
        // outlives it with nobody listening there, which is what makes the connection be refused.
        ServidorHttpsTeste temporario;
        portaFechada = temporario.Porta();
    }
    const TConfiguracaoServico recusada{QStringLiteral("https://127.0.0.1:%1").arg(portaFechada),
                                        FServidor.CertificadoCA()};
    DefinirConfiguracaoServicoParaTestes(&recusada);
    EXPECT_FALSE(AutenticarUsuario(QStringLiteral("a@b"), QStringLiteral("x"), r));
    EXPECT_TRUE(r.Mensagem.startsWith(PREFIXO + QStringLiteral("Conexão recusada: ")))
        << r.Mensagem.toStdString();
    FServidor.Usar();

    // 33 MiB of blanks, or 34,603,008 bytes. The failure must be the one about size, so the
    // reading has to stop before the body is judged as JSON.
    FServidor.Responder(CAMINHO_LOGIN, Resposta::Com(200, std::string(33u * 1024 * 1024, ' ')));
    EXPECT_FALSE(AutenticarUsuario(QStringLiteral("a@b"), QStringLiteral("x"), r));
    EXPECT_TRUE(r.Mensagem.startsWith(PREFIXO + QStringLiteral("Resposta grande demais: ")))
        << r.Mensagem.toStdString();
}

} // namespace
