// Falhas do fio para cada operação: Content-Length que mente (corpo truncado), corpo acima do
// limite de leitura, gotejamento que para no meio e gotejamento dentro do tempo-limite, conexão
// resetada no meio do corpo, conexão fechada sem resposta, lixo no lugar do HTTP, servidor que
// não responde, conexão recusada e certificado que não verifica. Toda falha vira a mensagem de
// conexão da operação (ou, no login, o prefixo da falha levantada), e nada espera além do
// tempo-limite. Depois, o tempo-limite de inatividade e o teto da requisição inteira.

#include "confiabilidade/conferencia_servico.h"

#include <QUrl>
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
    com("gotejamento que para no meio", [](TRespostaFalha& r) {
        r.Gota = 1;
        r.IntervaloGotaMs = 20;
        r.PararApos = static_cast<long long>(std::min<size_t>(r.Corpo.size() / 2, 10));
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

TEST_P(FalhasDoFio, ConexaoRecusada) {
    const TOperacaoTeste& op = OperacoesDoServico()[GetParam()];
    // A porta de um servidor que já foi embora: nada escuta nela.
    int portaFechada = 0;
    {
        ServidorFalhas temporario;
        portaFechada = QUrl(temporario.Origem()).port();
    }
    const TConfiguracaoServico recusada{QStringLiteral("https://127.0.0.1:%1").arg(portaFechada),
                                        {}};
    DefinirConfiguracaoServicoParaTestes(&recusada);
    Json resposta;
    QString mensagem;
    EXPECT_FALSE(op.Chamar(resposta, mensagem));
    EXPECT_EQ(mensagem, op.FalhaConexao);
    EXPECT_TRUE(resposta.is_null());
    DefinirConfiguracaoServicoParaTestes(nullptr);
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

// O tempo-limite conta desde o último byte e o teto desde o começo: uma resposta lenta que
// segue chegando termina; um gotejamento que para falha pelo tempo-limite; um que nunca acaba
// falha no teto. O login mostra qual das duas guardas agiu.
struct TCasoTempo {
    const char* Nome;
    void (*Ajustar)(TRespostaFalha& r);
    int TetoMs;
    const char* FalhaLogin; // vazio: a resposta chega inteira
};

void PrintTo(const TCasoTempo& caso, std::ostream* os) {
    *os << caso.Nome;
}

// Longe de qualquer caso: só um teto que não agiu deixa o tempo-limite aparecer.
constexpr int TETO_FOLGADO_MS = 60000;

const TCasoTempo CASOS_TEMPO[] = {
    {"RespostaLentaEConstanteAlemDoTempoLimite",
     [](TRespostaFalha& r) {
         r.Gota = (r.Corpo.size() + 7) / 8;
         r.IntervaloGotaMs = 250;
     },
     TETO_FOLGADO_MS, ""},
    {"GotejamentoQuePara",
     [](TRespostaFalha& r) {
         r.Gota = 4;
         r.IntervaloGotaMs = 100;
         r.PararApos = 16;
     },
     TETO_FOLGADO_MS, "Tempo esgotado: nenhum dado do servidor em 700 ms"},
    {"GotejamentoSemFim",
     [](TRespostaFalha& r) {
         r.Corpo += std::string(100000, ' ');
         r.Gota = 1;
         r.IntervaloGotaMs = 100;
     },
     2500, "Tempo esgotado: a resposta não terminou em 2500 ms"},
};

class TempoLimite : public ::testing::TestWithParam<TCasoTempo> {
protected:
    void SetUp() override {
        LimparSessaoParaTestes();
        DefinirTempoLimiteParaTestes(TEMPO_LIMITE_TESTE_MS);
        DefinirTetoParaTestes(GetParam().TetoMs);
        FServidor.Usar();
        ASSERT_TRUE(DefinirSessao(QString(64, QLatin1Char('t')), QStringLiteral("a@b.com.br")));
    }
    void TearDown() override {
        DefinirTempoLimiteParaTestes(0);
        DefinirTetoParaTestes(0);
        LimparSessaoParaTestes();
    }
    void Responder(const std::string& fixture) {
        TRespostaFalha r;
        r.Corpo = LerFixture(fixture).dump();
        GetParam().Ajustar(r);
        FServidor.Responder(r);
    }
    PerfilTemporario FPerfil;
    ServidorFalhas FServidor;
};

TEST_P(TempoLimite, InatividadeETetoNumaOperacao) {
    const TOperacaoTeste& op = OperacoesDoServico()[Operacoes({"ConsultarInsumos"}).front()];
    Responder(op.Fixture);
    Json resposta;
    QString mensagem;
    const bool ok = op.Chamar(resposta, mensagem);
    if (*GetParam().FalhaLogin == '\0') {
        EXPECT_TRUE(ok) << mensagem.toStdString();
        EXPECT_EQ(resposta, LerFixture(op.Fixture));
    } else {
        EXPECT_FALSE(ok);
        EXPECT_EQ(mensagem, op.FalhaConexao);
    }
}

TEST_P(TempoLimite, InatividadeETetoNoLogin) {
    Responder("login.json");
    TResultadoLogin res;
    const bool ok =
        AutenticarUsuario(QStringLiteral("a@b.com.br"), QStringLiteral("senha-secreta"), res);
    if (*GetParam().FalhaLogin == '\0') {
        EXPECT_TRUE(ok) << res.Mensagem.toStdString();
        EXPECT_EQ(res.Token.size(), 64);
    } else {
        EXPECT_FALSE(ok);
        EXPECT_EQ(res.Mensagem, QStringLiteral("Erro de comunicação com o Velquin:\r\n") +
                                    QString::fromUtf8(GetParam().FalhaLogin));
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, TempoLimite, ::testing::ValuesIn(CASOS_TEMPO),
                         [](const auto& info) { return std::string(info.param.Nome); });

} // namespace
