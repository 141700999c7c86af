// As listas de uma composição cache primeiro, contra o servidor HTTPS local: a explodida que a
// curva ABC guardou volta do cache na aba do detalhe sem pedido; o detalhe não cria o banco do
// cache quando a janela principal não o abriu; e a resposta sem a lista não é guardada.

#include "cache/cache_consultas.h"
#include "cache/composicoes_com_cache.h"
#include "domain/caminhos_api.h"
#include "domain/codigos.h"
#include "domain/explosao_composicao.h"
#include "service/apoio_servico.h"

#include <gtest/gtest.h>

using namespace velquin;
using namespace velquin::teste;

namespace {

// Checks that the two ways of fetching an exploded composition, ObterExplosao and
// ObterExplosaoDoDetalhe, share one cache entry. A canned reply is registered on the local server,
// a first call fetches it, and a second call must return the same JSON with no request counted.
// The other two tests cover the edges: with the cache closed the detail call still succeeds from
// the server, and a reply whose list has the wrong shape fails and leaves no entry under its key.
const std::string EXPLODE = CAMINHO_COMPOSICAO_EXPLODIDA;
const QString SP = QStringLiteral("SP");
const QString MARCO = QStringLiteral("2025-03-01");
// The extra pair of braces inside Json::array makes a list holding one object; without it the four
// members would become four two-element lists.
const Json EXPLOSAO = {
    {"success", true},
    {"insumos",
     Json::array(
         {{{"tipo", "INSUMO"}, {"codigo", "1"}, {"quantidade", 2}, {"preco_unitario", 0.5}}})}};

using ObterLista = bool (*)(const QString&, const QString&, const QString&, const QString&, Json&,
                            bool&, QString&);

struct CasoExplosao {
    const char* nome;
    ObterLista guardar; // quem consulta primeiro (e guarda)
    ObterLista ler;     // quem consulta depois
};

void PrintTo(const CasoExplosao& caso, std::ostream* saida) {
    *saida << caso.nome;
}

class ExplosaoCachePrimeiro : public ServicoComCacheTeste,
                              public testing::WithParamInterface<CasoExplosao> {};

TEST_P(ExplosaoCachePrimeiro, OQueUmGuardouOOutroLeSemPedir) {
    FServidor.Responder(EXPLODE, Resposta::Com(200, EXPLOSAO.dump()));
    Json resposta;
    // Starts at the opposite of the expected value, so the check below fails if the call leaves
    // the flag untouched.
    bool doCache = true;
    QString mensagem;
    ASSERT_TRUE(GetParam().guardar(QStringLiteral("100"), SP, REGIME_DESONERADO, MARCO, resposta,
                                   doCache, mensagem))
        << mensagem.toStdString();
    EXPECT_FALSE(doCache);
    EXPECT_EQ(FServidor.QuantidadeRequisicoes(), 1u);

    // Zeroes the count left by the first call, so the 0 expected at the end refers to the second
    // call alone.
    FServidor.LimparRequisicoes();
    Json deNovo;
    // The code is "00100" here and "100" in the first call: the hit depends on both spellings
    // leading to the same cache key.
    ASSERT_TRUE(GetParam().ler(QStringLiteral("00100"), SP, REGIME_DESONERADO, MARCO, deNovo,
                               doCache, mensagem));
    EXPECT_TRUE(doCache);
    EXPECT_EQ(deNovo, resposta);
    EXPECT_EQ(FServidor.QuantidadeRequisicoes(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ExplosaoCachePrimeiro,
    testing::Values(CasoExplosao{"curva guarda, detalhe lê", ObterExplosao, ObterExplosaoDoDetalhe},
                    CasoExplosao{"detalhe guarda, curva lê", ObterExplosaoDoDetalhe, ObterExplosao},
                    CasoExplosao{"detalhe guarda, detalhe lê", ObterExplosaoDoDetalhe,
                                 ObterExplosaoDoDetalhe}));

TEST_F(ServicoTeste, DetalheSemCacheAbertoNaoCriaOBanco) {
    // Must come before the call: the last check, that the cache is still unavailable, means
    // something only if it was closed beforehand.
    FecharCache();
    FServidor.Responder(EXPLODE, Resposta::Com(200, EXPLOSAO.dump()));
    Json resposta;
    bool doCache = true;
    QString mensagem;
    ASSERT_TRUE(ObterExplosaoDoDetalhe(QStringLiteral("100"), SP, REGIME_DESONERADO, MARCO,
                                       resposta, doCache, mensagem));
    EXPECT_FALSE(doCache);
    EXPECT_TRUE(RespostaExplosaoValida(resposta));
    EXPECT_FALSE(CacheDisponivel());
}

TEST_F(ServicoComCacheTeste, ExplosaoSemListaNaoEGuardada) {
    // "insumos" is present but is an object, not an array, and "success" is true, so only the
    // shape of the list can cause the refusal.
    FServidor.Responder(EXPLODE, Resposta::Com(200, R"({"success":true,"insumos":{}})"));
    // Starts as an object so that the null expected after the failure has to be written by the
    // call.
    Json resposta = Json::object();
    bool doCache = true;
    QString mensagem;
    EXPECT_FALSE(ObterExplosao(QStringLiteral("100"), SP, REGIME_DESONERADO, MARCO, resposta,
                               doCache, mensagem));
    EXPECT_EQ(mensagem, MENSAGEM_SEM_LISTA_INSUMOS);
    EXPECT_TRUE(resposta.is_null());
    std::string guardado;
    EXPECT_FALSE(LerCache(TIPO_CACHE_EXPLOSAO,
                          ChaveExplosao(QStringLiteral("100"), SP, REGIME_DESONERADO, MARCO),
                          guardado));
}

} // namespace
