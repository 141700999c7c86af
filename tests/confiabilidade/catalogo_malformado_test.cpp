// Respostas malformadas do catálogo e do login: referências, páginas de insumos e de
// composições e o insumo com detalhes (regras R e D), e o login (regra própria).
// VELQUIN_CASOS=N casos por operação; VELQUIN_SEMENTE=S.

#include "confiabilidade/conferencia_servico.h"

using namespace velquin;
using namespace velquin::teste;

namespace {

// Operacoes turns each name into an index of OperacoesDoServico, and the TEST_P bodies in the
// header run once per index. A name must equal Nome exactly: one that matches nothing adds no
// index, so its tests are simply not generated.
INSTANTIATE_TEST_SUITE_P(Catalogo, RespostasMalformadas,
                         ::testing::ValuesIn(Operacoes({"ObterReferencias", "ConsultarInsumos",
                                                        "ConsultarInsumo",
                                                        "ConsultarComposicoes"})),
                         NomeDaOperacao);

// Login: a regra própria. Sucesso só com token de 64 caracteres; falha com um dos textos do
// login, a "message" do serviço ou o prefixo da falha levantada.
class LoginMalformado : public AmbienteServico {
protected:
    // Hides the base Conferir, since login returns a TResultadoLogin rather than a JSON object. It
    // returns void because ASSERT_TRUE needs that, so callers read HasFailure to know whether to
    // stop.
    static void Conferir(int status, const std::string& corpo, const std::string& descricao) {
        TRespostaFalha r;
        r.Status = status;
        r.Corpo = corpo;
        FServidor->Responder(r);
        TResultadoLogin res;
        const bool ok =
            AutenticarUsuario(QStringLiteral("a@b.com.br"), QStringLiteral("senha-secreta"), res);
        const std::string contexto = descricao + " | status " + std::to_string(status) +
                                     " | corpo " + Resumo(corpo) + " | mensagem " +
                                     res.Mensagem.toStdString();
        Json lido;
        // Parses the same body independently of the login call, so both branches compare the
        // result with what was really sent.
        const bool legivel = InterpretarComoCliente(corpo, lido);
        if (ok) {
            EXPECT_EQ(status, 200) << contexto;
            EXPECT_EQ(res.Token.size(), 64) << contexto;
            EXPECT_TRUE(res.Mensagem.isEmpty()) << contexto;
            // Must stop here rather than continue: the lookups by key below need an object.
            ASSERT_TRUE(legivel && lido.is_object()) << contexto;
            EXPECT_EQ(lido["token"], res.Token.toStdString()) << contexto;
            // Only a boolean false contradicts a successful login; a missing "success" or one of
            // another type, such as "true" in quotes, passes.
            EXPECT_TRUE(lido["success"] == true || !lido["success"].is_boolean()) << contexto;
            // One-way check: the flag may be set only when the body holds exactly true, but a true
            // in the body does not oblige it to be set.
            if (!(lido.contains("atualizacao_disponivel") &&
                  lido["atualizacao_disponivel"] == true)) {
                EXPECT_FALSE(res.AtualizacaoDisponivel) << contexto;
            }
            return;
        }
        EXPECT_TRUE(res.Token.isEmpty()) << contexto;
        EXPECT_FALSE(res.AtualizacaoDisponivel) << contexto;
        const QString& m = res.Mensagem;
        QString doServico;
        const bool temMensagem = legivel && MensagemDoServico(lido, doServico);
        // Fixed texts must match whole; the communication failure is matched by prefix because its
        // ending varies.
        const bool conhecida =
            m == QStringLiteral("Resposta inválida do servidor.") ||
            m == QStringLiteral("Não foi possível autenticar.") ||
            m == QStringLiteral("O servidor não retornou um token válido.") ||
            m == QStringLiteral("Token de autenticação inválido.") ||
            m == QStringLiteral("Erro na comunicação. Código HTTP: %1").arg(status) ||
            m.startsWith(QStringLiteral("Erro de comunicação com o Velquin:\r\n")) ||
            (temMensagem && m == doServico);
        EXPECT_TRUE(conhecida) << contexto;
        // The login set is narrower than the general one: 404 and 502 are accepted for other
        // operations, but here they must give the communication prefix.
        if (!Aceito(status, true)) {
            EXPECT_TRUE(m.startsWith(QStringLiteral("Erro de comunicação com o Velquin:\r\n")))
                << contexto;
        }
    }
};

TEST_F(LoginMalformado, CadaMutacaoDaRespostaReal) {
    const Json base = LerFixture("login.json");
    Conferir(200, base.dump(), "resposta real");
    // Mixing in the hash of "login" gives this test its own sequence under a shared
    // VELQUIN_SEMENTE.
    TGeradorCasos gerador(base, CasosDoAmbiente(CASOS_PADRAO),
                          SementeDoAmbiente() ^ std::hash<std::string>{}("login"), true);
    TMutacao caso;
    int rodados = 0;
    while (gerador.Proximo(caso)) {
        ++rodados;
        Conferir(200, caso.Corpo, caso.Descricao);
        if (HasFailure())
            break;
    }
    std::printf("[ casos    ] AutenticarUsuario: %d\n", rodados);
}

// 17 statuses by 5 bodies give 85 cases; even the real body must fail under any status but 200.
TEST_F(LoginMalformado, CadaStatus) {
    const Json base = LerFixture("login.json");
    for (int s :
         {200, 201, 204, 302, 400, 401, 403, 404, 405, 418, 422, 429, 500, 502, 503, 504, 599})
        for (const std::string& corpo :
             {base.dump(), std::string(R"({"message":"Conta bloqueada.","download_url":7})"),
              std::string(R"({"message":["x"]})"), std::string("<html>"), std::string()}) {
            Conferir(s, corpo, "status");
            if (HasFailure())
                return;
        }
}

} // namespace
