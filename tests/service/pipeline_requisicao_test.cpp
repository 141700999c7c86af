// O pipeline comum visto por todas as operações com sessão: regras D, R e F, cabeçalhos no
// fio, sessão vazia, tempo-limite de cada classe e certificado configurado. As falhas do fio
// (tempo esgotado, corpo grande, conexão cortada ou recusada, certificado que não verifica)
// ficam na tabela por operação de tests/confiabilidade/transporte_falhas_test.

#include "service/apoio_servico.h"

#include <gtest/gtest.h>

using namespace velquin;
using namespace velquin::teste;

namespace {

// O que cada regra deve produzir para uma resposta do servidor.
enum class TEsperado { Sucesso, Padrao, Conexao, Invalida, SemReferencias, Texto };
// The text matters only for the type that carries one; for the other types the test works out the
// message by itself.
struct TResultadoEsperado {
    TEsperado Tipo;
    QString Texto = {};
};

// One server reply with three expected outcomes, one for each rule, because the same reply can be
// a success under one rule and a failure under another.
struct TCasoResposta {
    const char* Nome;
    int Status;
    std::string Corpo;
    TResultadoEsperado D, R, F;
};

// Makes GoogleTest show the name of the row in place of its bytes; one of the bodies has 200,000
// characters.
void PrintTo(const TCasoResposta& caso, std::ostream* os) {
    *os << caso.Nome;
}

// Short names that keep the table readable. The default and connection outcomes hold no text
// because their wording changes with the operation; the test takes it from the operation being
// called.
const TResultadoEsperado OK{TEsperado::Sucesso};
const TResultadoEsperado PADRAO{TEsperado::Padrao};
const TResultadoEsperado CONEXAO{TEsperado::Conexao};
const TResultadoEsperado INVALIDA{TEsperado::Invalida};
const TResultadoEsperado SEM_REFERENCIAS{TEsperado::SemReferencias};
// For rows where the message sent by the server must reach the caller word for word.
TResultadoEsperado Texto(const char* t) {
    return {TEsperado::Texto, QString::fromUtf8(t)};
}

// Satisfies the three rules at once: an object, with success true and a list of references. The
// tests that look only at the request use it as the reply for all operations.
const std::string REFS_OK = R"({"success":true,"referencias":["2025-03-01","2025-02-01"]})";

// The columns are the rules D, R and F. With status 200, D takes any object as a success and does
// not look at "success". R and F demand success true, and R also demands that "referencias" be a
// list. They part again on an empty message with success false: R passes the empty text on, F
// falls back to the operation's default. A list with status 400 gives the default under D and R,
// but an invalid reply under F.
std::vector<TCasoResposta> CasosResposta() {
    // A body that is not valid JSON counts as a connection failure whatever the status: empty,
    // HTML, broken UTF-8 or 100,000 nested lists, while 100 levels still pass. So does a status
    // outside the set, such as 302, 418 or 501, even with a good message. A numeric message
    // becomes text, 42 giving "42", but an object in its place is a connection failure.
    return {
        {"Sucesso", 200, REFS_OK, OK, OK, OK},
        {"Recusa422ComMensagem", 422, R"({"success":false,"message":"Dados inválidos."})",
         Texto("Dados inválidos."), Texto("Dados inválidos."), Texto("Dados inválidos.")},
        {"Erro500SemMensagem", 500, "{}", PADRAO, PADRAO, PADRAO},
        {"Erro401ComMensagem", 401, R"({"message":"Token expirado"})", Texto("Token expirado"),
         Texto("Token expirado"), Texto("Token expirado")},
        {"Erro404ComMensagem", 404, R"({"message":"Não achei"})", Texto("Não achei"),
         Texto("Não achei"), Texto("Não achei")},
        {"Erro503ComMensagemVazia", 503, R"({"message":""})", PADRAO, PADRAO, PADRAO},
        // Cada status aceito chega à regra (fora do conjunto seria falha de conexão).
        {"Erro403ComMensagem", 403, R"({"success":false,"message":"Acesso negado."})",
         Texto("Acesso negado."), Texto("Acesso negado."), Texto("Acesso negado.")},
        {"Erro405SemMensagem", 405, R"({"success":false})", PADRAO, PADRAO, PADRAO},
        {"Erro429ComMensagem", 429, R"({"message":"Muitas consultas seguidas."})",
         Texto("Muitas consultas seguidas."), Texto("Muitas consultas seguidas."),
         Texto("Muitas consultas seguidas.")},
        {"Erro502ComMensagem", 502, R"({"message":"Serviço fora do ar."})",
         Texto("Serviço fora do ar."), Texto("Serviço fora do ar."), Texto("Serviço fora do ar.")},
        {"Erro504SemMensagem", 504, "{}", PADRAO, PADRAO, PADRAO},
        {"Status501ForaDoConjunto", 501, R"({"message":"Não implementado."})", CONEXAO, CONEXAO,
         CONEXAO},
        {"MensagemNumerica", 400, R"({"message":42})", Texto("42"), Texto("42"), Texto("42")},
        {"Status200ComLista", 200, "[1,2]", INVALIDA, INVALIDA, INVALIDA},
        {"Status200ComTexto", 200, R"("ok")", INVALIDA, INVALIDA, INVALIDA},
        {"Status400ComLista", 400, "[]", PADRAO, PADRAO, INVALIDA},
        {"SuccessFalseSemMensagem", 200, R"({"success":false,"referencias":[]})", OK, PADRAO,
         PADRAO},
        {"SuccessFalseMensagemVazia", 200, R"({"success":false,"message":""})", OK, Texto(""),
         PADRAO},
        {"SemSuccess", 200, R"({"referencias":[]})", OK, PADRAO, PADRAO},
        {"ReferenciasAusentes", 200, R"({"success":true})", OK, SEM_REFERENCIAS, OK},
        {"ReferenciasComoObjeto", 200, R"({"success":true,"referencias":{}})", OK, SEM_REFERENCIAS,
         OK},
        {"Redirecionamento302", 302, "{}", CONEXAO, CONEXAO, CONEXAO},
        {"Status418ForaDoConjunto", 418, "{}", CONEXAO, CONEXAO, CONEXAO},
        {"Html502", 502, "<html><body>Bad gateway</body></html>", CONEXAO, CONEXAO, CONEXAO},
        {"Html200", 200, "<html></html>", CONEXAO, CONEXAO, CONEXAO},
        {"CorpoVazio200", 200, "", CONEXAO, CONEXAO, CONEXAO},
        {"CorpoVazio500", 500, "", CONEXAO, CONEXAO, CONEXAO},
        {"Utf8Invalido", 200, "{\"success\":true,\"referencias\":[\"\xff\xfe\"]}", CONEXAO, CONEXAO,
         CONEXAO},
        {"MensagemObjeto", 422, R"({"message":{"a":1}})", CONEXAO, CONEXAO, CONEXAO},
        {"AninhamentoProfundo", 200, std::string(100000, '[') + std::string(100000, ']'), CONEXAO,
         CONEXAO, CONEXAO},
        {"AninhamentoModerado", 200,
         R"({"success":true,"referencias":[],"x":)" + std::string(100, '[') +
             std::string(100, ']') + "}",
         OK, OK, OK},
    };
}

// Each row of the table gets a fresh fixture, and inside it the test walks through the operations.
class RegrasResposta : public ServicoTeste, public ::testing::WithParamInterface<TCasoResposta> {};

TEST_P(RegrasResposta, CadaOperacaoClassificaPelaSuaRegra) {
    const TCasoResposta& caso = GetParam();
    // Set as the default reply, so it serves the path of each operation without scripting them one
    // by one.
    FServidor.ResponderPadrao(Resposta::Com(caso.Status, caso.Corpo));
    for (const TOperacaoTeste& op : OperacoesComSessao()) {
        // Adds the operation to any failure message; without it a failing row would not say which
        // call of the loop broke.
        SCOPED_TRACE(op.Nome);
        // Picks the column of the row that matches the rule of this operation.
        const TResultadoEsperado& esperado = op.Regra == TRegra::D   ? caso.D
                                             : op.Regra == TRegra::R ? caso.R
                                                                     : caso.F;
        // Both outputs start with rubbish, so the checks below notice a call that returns without
        // resetting them.
        Json resposta = Json::object({{"lixo", 1}});
        QString mensagem = QStringLiteral("lixo");
        const bool ok = op.Chamar(resposta, mensagem);
        // Checked before the outcome is known: even in the rows that fail, the request must have
        // gone to the right path.
        EXPECT_EQ(FServidor.UltimaRequisicao().Caminho, op.Caminho);
        if (esperado.Tipo == TEsperado::Sucesso) {
            EXPECT_TRUE(ok);
            EXPECT_TRUE(mensagem.isEmpty());
            EXPECT_EQ(resposta, Json::parse(caso.Corpo)) << "o objeto chega intacto";
            continue;
        }
        EXPECT_FALSE(ok);
        EXPECT_TRUE(resposta.is_null()) << "sem objeto na falha";
        switch (esperado.Tipo) {
        case TEsperado::Padrao:
            EXPECT_EQ(mensagem, op.FalhaPadrao);
            break;
        case TEsperado::Conexao:
            EXPECT_EQ(mensagem, op.FalhaConexao);
            break;
        case TEsperado::Invalida:
            EXPECT_EQ(mensagem, QStringLiteral("Resposta inválida da API."));
            break;
        case TEsperado::SemReferencias:
            EXPECT_EQ(mensagem, QStringLiteral("O servidor não retornou a lista de referências."));
            break;
        case TEsperado::Texto:
            EXPECT_EQ(mensagem, esperado.Texto);
            break;
        // Never reached, since success has already left through the continue above; it is here so
        // that the switch covers the whole enumeration.
        case TEsperado::Sucesso:
            break;
        }
    }
    // Um 401 não desfaz a sessão.
    EXPECT_EQ(TokenSessao(), TOKEN_TESTE);
}

INSTANTIATE_TEST_SUITE_P(Tabela, RegrasResposta, ::testing::ValuesIn(CasosResposta()),
                         [](const auto& info) { return std::string(info.param.Nome); });

using Pipeline = ServicoTeste;

TEST_F(Pipeline, CabecalhosExatosNaOrdemDoFio) {
    FServidor.ResponderPadrao(Resposta::Com(200, REFS_OK));
    for (const TOperacaoTeste& op : OperacoesComSessao()) {
        SCOPED_TRACE(op.Nome);
        // The return value is ignored in this loop because only what went over the wire is being
        // checked.
        Json r;
        QString m;
        op.Chamar(r, m);
        const auto req = FServidor.UltimaRequisicao();
        EXPECT_EQ(req.Metodo, "POST");
        EXPECT_EQ(req.Caminho, op.Caminho);
        EXPECT_EQ(req.Versao, "HTTP/1.1");
        const std::vector<std::pair<std::string, std::string>> esperados = {
            {"Host", FServidor.Origem().mid(8).toStdString()},
            {"Content-Type", "application/json"},
            {"Accept", "application/json"},
            {"Authorization", "Bearer " + TOKEN_TESTE.toStdString()},
            {"Content-Length", std::to_string(req.Corpo.size())},
        };
        // The comparison covers the order as well and admits no extra header, so a header added by
        // the HTTP library would fail here.
        EXPECT_EQ(req.Cabecalhos, esperados);
    }
}

TEST_F(Pipeline, SemSessaoNadaEhEnviado) {
    LimparSessaoParaTestes();
    for (const TOperacaoTeste& op : OperacoesComSessao()) {
        SCOPED_TRACE(op.Nome);
        // Starts as an object so that the null check below proves that the call itself cleared it.
        Json r = Json::object();
        QString m;
        EXPECT_FALSE(op.Chamar(r, m));
        EXPECT_EQ(m, QStringLiteral("Sessão não encontrada. Faça login novamente."));
        EXPECT_TRUE(r.is_null());
    }
    // Counted after the whole loop: not one of the operations may touch the network without a
    // session.
    EXPECT_EQ(FServidor.QuantidadeRequisicoes(), 0u);
}

// With nothing to send, the body must still be an object, "{}", and not empty or null.
TEST_F(Pipeline, OperacaoSemMembrosEnviaObjetoVazio) {
    FServidor.ResponderPadrao(Resposta::Com(200, REFS_OK));
    Json r;
    QString m;
    ASSERT_TRUE(ObterReferencias(r, m));
    EXPECT_EQ(FServidor.UltimaRequisicao().Corpo, "{}");
    ASSERT_TRUE(ObterReferenciasFavoritos(r, m));
    EXPECT_EQ(FServidor.UltimaRequisicao().Corpo, "{}");
}

TEST_F(Pipeline, CadaOperacaoPedeOTempoLimiteDaSuaClasse) {
    FServidor.ResponderPadrao(Resposta::Com(200, REFS_OK));
    for (const TOperacaoTeste& op : OperacoesComSessao()) {
        SCOPED_TRACE(op.Nome);
        Json r;
        QString m;
        op.Chamar(r, m);
        // Reads the limit asked for by the latest call, so it has to be checked inside the loop,
        // before the next operation replaces it.
        EXPECT_EQ(UltimoTempoLimiteNominalParaTestes(), op.TempoLimiteMs);
    }
}

// Only the CA path is wrong here: the address is the fixture's server and its reply would be a
// success. The call must therefore fail because of the missing file, and before any request goes
// out, instead of going on without verification.
TEST_F(Pipeline, ArquivoDeCAInexistenteNaoDesligaAVerificacao) {
    const TConfiguracaoServico semCA{FServidor.Origem(),
                                     FPerfil.Raiz() + QStringLiteral("/nao.pem")};
    DefinirConfiguracaoServicoParaTestes(&semCA);
    FServidor.ResponderPadrao(Resposta::Com(200, REFS_OK));
    Json r;
    QString m;
    EXPECT_FALSE(ObterReferencias(r, m));
    EXPECT_EQ(FServidor.QuantidadeRequisicoes(), 0u);
}

// Uses no fixture, so it clears the session itself: at the start, because a session can be set
// only once, and at the end, to leave nothing for the tests that follow.
TEST(Sessao, EscritaUmaVezSoComTokenQueCabeNumCabecalho) {
    LimparSessaoParaTestes();
    EXPECT_FALSE(DefinirSessao(QString(), QStringLiteral("a@b")));
    // 63 letters plus a line break make 64 characters: the length is right and the refusal is due
    // to the line break, which would split the header.
    EXPECT_FALSE(DefinirSessao(QString(63, QLatin1Char('a')) + QLatin1Char('\n'), QString()));
    EXPECT_TRUE(TokenSessao().isEmpty());
    // The two refused attempts above did not use up the single write, and the e-mail is stored
    // without the blanks around it.
    EXPECT_TRUE(DefinirSessao(TOKEN_TESTE, QStringLiteral("  ana@exemplo.com ")));
    EXPECT_EQ(EmailUsuario(), QStringLiteral("ana@exemplo.com"));
    // This token is well formed; it is refused only because a session already exists, and the
    // token and e-mail of the first must remain.
    EXPECT_FALSE(DefinirSessao(QString(64, QLatin1Char('b')), QStringLiteral("outro@b")));
    EXPECT_EQ(TokenSessao(), TOKEN_TESTE);
    EXPECT_EQ(EmailUsuario(), QStringLiteral("ana@exemplo.com"));
    LimparSessaoParaTestes();
}

} // namespace
