// Falhas do fio para cada operação: Content-Length que mente (corpo truncado), corpo acima do
// limite de leitura, gotejamento mais lento que o tempo-limite e dentro dele, conexão
// resetada no meio do corpo, conexão fechada sem resposta, lixo no lugar do HTTP, servidor que
// não responde e certificado que não verifica. Toda falha vira a mensagem de conexão da
// operação (ou, no login, o prefixo da falha levantada), e nada espera além do tempo-limite.

#include "confiabilidade/conferencia_servico.h"

#include <chrono>

using namespace velquin;
using namespace velquin::teste;

// As mutações de corpo rodam nos *_malformado_test; aqui só o apoio comum é usado.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(RespostasMalformadas);

namespace {

// Tempo-limite curto para os casos de espera; a folga só distingue "voltou" de "travou".
constexpr int TEMPO_LIMITE_TESTE_MS = 700;
constexpr int FOLGA_TRAVA_MS = 10000;

struct TCasoFio {
    const char* Nome;
    TRespostaFalha Resposta;
    bool Sucesso; // só o gotejamento dentro do tempo-limite chega ao fim
};

std::vector<TCasoFio> CasosDoFio(const std::string& corpoReal) {
    std::vector<TCasoFio> l;
    auto com = [&](const char* nome, auto ajuste, bool sucesso = false) {
        TRespostaFalha r;
        r.Corpo = corpoReal;
        ajuste(r);
        l.push_back({nome, r, sucesso});
    };
    com("corpo truncado (Content-Length maior)", [&](TRespostaFalha& r) {
        r.TamanhoAnunciado = static_cast<long long>(r.Corpo.size()) + 50;
    });
    com("corpo maior que o limite", [](TRespostaFalha& r) {
        r.Corpo = "{\"dados\":\"" + std::string(LIMITE_CORPO + 1024, 'x') + "\"}";
    });
    com("gotejamento além do tempo-limite", [](TRespostaFalha& r) {
        r.Gota = 1;
        r.IntervaloGotaMs = 100;
    });
    com(
        "gotejamento dentro do tempo-limite",
        [](TRespostaFalha& r) {
            r.Gota = (r.Corpo.size() + 3) / 4;
            r.IntervaloGotaMs = 40;
        },
        true);
    com("reset no meio do corpo",
        [](TRespostaFalha& r) { r.ResetarApos = static_cast<long long>(r.Corpo.size() / 2); });
    com("reset antes do corpo", [](TRespostaFalha& r) { r.ResetarApos = 0; });
    com("fechada sem resposta", [](TRespostaFalha& r) { r.FecharSemResposta = true; });
    com("servidor mudo", [](TRespostaFalha& r) { r.AtrasoMs = 60000; });
    com("lixo no lugar do HTTP", [](TRespostaFalha& r) { r.Bruta = "isto não é HTTP\r\n\r\n"; });
    com("status sem número",
        [](TRespostaFalha& r) { r.Bruta = "HTTP/1.1 abc OK\r\nContent-Length: 2\r\n\r\n{}"; });
    com("cabeçalho infinito", [](TRespostaFalha& r) {
        r.Bruta = "HTTP/1.1 200 OK\r\nX-Lixo: " + std::string(200000, 'a') + "\r\n\r\n{}";
    });
    com("HTTP/0.9", [](TRespostaFalha& r) { r.Bruta = "{\"success\":true}"; });
    return l;
}

class FalhasDoFio : public ::testing::TestWithParam<size_t> {
protected:
    void SetUp() override {
        LimparSessaoParaTestes();
        ASSERT_TRUE(DefinirSessao(QString(64, QLatin1Char('t')), QStringLiteral("a@b.com.br")));
        DefinirTempoLimiteParaTestes(TEMPO_LIMITE_TESTE_MS);
    }
    void TearDown() override {
        DefinirTempoLimiteParaTestes(0);
        LimparSessaoParaTestes();
    }
    PerfilTemporario FPerfil;
};

TEST_P(FalhasDoFio, CadaFalhaViraMensagemDeConexao) {
    const TOperacaoTeste& op = OperacoesDoServico()[GetParam()];
    const std::string real = LerFixture(op.Fixture).dump();
    ServidorFalhas servidor;
    servidor.Usar();
    for (const TCasoFio& caso : CasosDoFio(real)) {
        servidor.Responder(caso.Resposta);
        Json resposta;
        QString mensagem;
        const auto inicio = std::chrono::steady_clock::now();
        const bool ok = op.Chamar(resposta, mensagem);
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - inicio)
                            .count();
        EXPECT_LT(ms, TEMPO_LIMITE_TESTE_MS + FOLGA_TRAVA_MS) << op.Nome << ": " << caso.Nome;
        if (caso.Sucesso) {
            EXPECT_TRUE(ok) << op.Nome << ": " << caso.Nome << " " << mensagem.toStdString();
        } else {
            EXPECT_FALSE(ok) << op.Nome << ": " << caso.Nome;
            EXPECT_EQ(mensagem, op.FalhaConexao) << op.Nome << ": " << caso.Nome;
            EXPECT_TRUE(resposta.is_null()) << op.Nome << ": " << caso.Nome;
        }
    }
}

TEST_P(FalhasDoFio, CertificadoQueNaoVerifica) {
    const TOperacaoTeste& op = OperacoesDoServico()[GetParam()];
    ServidorFalhas servidor(false);
    servidor.Usar();
    TRespostaFalha r;
    r.Corpo = LerFixture(op.Fixture).dump();
    servidor.Responder(r);
    Json resposta;
    QString mensagem;
    EXPECT_FALSE(op.Chamar(resposta, mensagem));
    EXPECT_EQ(mensagem, op.FalhaConexao);
    // O aperto de mão falha antes de a requisição (com o token) sair.
    EXPECT_EQ(servidor.Atendidas(), 0);
}

INSTANTIATE_TEST_SUITE_P(Operacoes, FalhasDoFio,
                         ::testing::Range(size_t(0), OperacoesDoServico().size()), NomeDaOperacao);

TEST(FalhasDoFioLogin, CadaFalhaViraFalhaLevantada) {
    PerfilTemporario perfil;
    DefinirTempoLimiteParaTestes(TEMPO_LIMITE_TESTE_MS);
    const std::string real = LerFixture("login.json").dump();
    for (bool confiavel : {true, false}) {
        ServidorFalhas servidor(confiavel);
        servidor.Usar();
        for (const TCasoFio& caso : CasosDoFio(real)) {
            if (!confiavel && caso.Sucesso)
                continue;
            servidor.Responder(caso.Resposta);
            TResultadoLogin res;
            const bool ok = AutenticarUsuario(QStringLiteral("a@b.com.br"),
                                              QStringLiteral("senha-secreta"), res);
            const bool sucessoEsperado = confiavel && caso.Sucesso;
            EXPECT_EQ(ok, sucessoEsperado) << caso.Nome << " " << res.Mensagem.toStdString();
            if (!sucessoEsperado) {
                EXPECT_TRUE(res.Mensagem.startsWith(
                    QStringLiteral("Erro de comunicação com o Velquin:\r\n")))
                    << caso.Nome << " " << res.Mensagem.toStdString();
                EXPECT_TRUE(res.Token.isEmpty());
                EXPECT_FALSE(res.Mensagem.contains(QStringLiteral("senha-secreta")));
            }
        }
    }
    DefinirTempoLimiteParaTestes(0);
}

} // namespace
