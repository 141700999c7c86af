// Composições analíticas do orçamento contra o servidor HTTPS local: um pedido por composição
// distinta, na ordem do orçamento, itens lidos no regime do orçamento (sem preço nunca vira
// zero), a segunda busca inteira do cache sem rede, a falha de uma que não para as outras e o
// cancelamento.

#include "cache/cache_consultas.h"
#include "cache/composicoes_com_cache.h"
#include "domain/caminhos_api.h"
#include "domain/explosao_composicao.h"
#include "orcamento/analiticas_orcamento.h"
#include "service/apoio_servico.h"

#include <gtest/gtest.h>

using namespace velquin;
using namespace velquin::teste;

namespace {

// Runs BuscarAnaliticas over one fixed budget while FServidor plays the service, then compares the
// result with the requests that reached the server. Replies must be registered before the search,
// in the order the compositions appear in the budget. The budget has two distinct compositions,
// which is where the expected totals of 2 come from. The result tells service, cache, failure and
// cancellation apart.
const std::string COMPOSICAO = CAMINHO_COMPOSICAO;

Resposta Analitica(const char* codigo, const char* nome, Json itens) {
    return Resposta::Com(200, Json{{"success", true},
                                   {"codigo", codigo},
                                   {"nome", nome},
                                   {"unidade", "M2"},
                                   {"itens", std::move(itens)}}
                                  .dump());
}

// Quantity and prices are taken as Json so that a test can send a number, a decimal written as
// text or null for a price that does not exist.
Json Item(const char* codigo, const Json& quantidade, const Json& d, const Json& n) {
    return {{"tipo", "INSUMO"},        {"codigo", codigo},         {"nome", "CIMENTO"},
            {"unidade", "KG"},         {"quantidade", quantidade}, {"preco_desonerado", d},
            {"preco_naodesonerado", n}};
}

// 87886 appears twice and an input sits between the compositions, so the four lines must yield two
// lookups: 87886, then 92000. The shared description "do orçamento" lets a test see whether a
// result kept the budget's text or took the service's.
TOrcamento Orcamento() {
    TOrcamento o;
    o.Contexto.Estado = QStringLiteral("PE");
    o.Contexto.Referencia = QStringLiteral("2024-10-01");
    o.Contexto.Regime = REGIME_NAO_DESONERADO;
    for (const auto& [tipo, codigo] :
         std::vector<std::pair<QString, const char*>>{{TIPO_COMPOSICAO, "87886"},
                                                      {TIPO_INSUMO, "1379"},
                                                      {TIPO_COMPOSICAO, "92000"},
                                                      {TIPO_COMPOSICAO, "87886"}}) {
        TLinhaOrcamento l;
        l.TipoItem = tipo;
        l.Codigo = QString::fromLatin1(codigo);
        l.Descricao = QStringLiteral("do orçamento");
        o.Linhas.push_back(l);
    }
    return o;
}

class Analiticas : public ServicoComCacheTeste {};

TEST_F(Analiticas, UmPedidoPorComposicaoEDepoisSoOCache) {
    FServidor.ResponderSequencia(COMPOSICAO,
                                 {Analitica("87886", "CHAPISCO",
                                            Json::array({Item("1379", 0.5, 2.0, 1.5),
                                                         Item("370", "0.0123456789", 1, nullptr)})),
                                  Analitica("92000", "EMBOCO", Json::array())});
    const TResultadoAnaliticas r = BuscarAnaliticas(Orcamento(), ObterAnalitica);
    ASSERT_EQ(r.Composicoes.size(), 2u);
    EXPECT_EQ(FServidor.QuantidadeRequisicoes(COMPOSICAO), 2u);
    EXPECT_EQ(r.DoServico, 2);
    const TComposicaoAnalitica& a = r.Composicoes[0];
    EXPECT_EQ(a.Codigo, QStringLiteral("87886"));
    EXPECT_EQ(a.Descricao, QStringLiteral("CHAPISCO"));
    ASSERT_EQ(a.Itens.size(), 2u);
    EXPECT_EQ(a.Itens[0].Coeficiente, UNIDADE_COEFICIENTE / 2);
    EXPECT_EQ(a.Itens[0].Preco, int64_t(15000)); // o não desonerado, o regime do orçamento
    EXPECT_EQ(int64_t(*a.Itens[0].Total), 75);   // 0,5 × 1,50
    // The scale is ten decimal places: 0.0123456789 × 10,000,000,000 = 123456789. Sent as text,
    // the quantity must keep its last digit.
    EXPECT_EQ(a.Itens[1].Coeficiente, int64_t(123456789));
    // A null price leaves the price empty, and with it the total; a zero here would pass for a
    // free item.
    EXPECT_FALSE(a.Itens[1].Preco);
    EXPECT_FALSE(a.Itens[1].Total);
    // An empty item list is still a successful answer: Obtida, not the number of items, tells it
    // from a failure.
    EXPECT_TRUE(r.Composicoes[1].Obtida);
    EXPECT_TRUE(r.Composicoes[1].Itens.empty());

    // Clears the request log so that the zero below counts the second search alone; the cache
    // filled by the first search stays.
    FServidor.LimparRequisicoes();
    const TResultadoAnaliticas deNovo = BuscarAnaliticas(Orcamento(), ObterAnalitica);
    EXPECT_EQ(FServidor.QuantidadeRequisicoes(), 0u);
    EXPECT_EQ(deNovo.DoCache, 2);
    ASSERT_EQ(deNovo.Composicoes.size(), 2u);
    EXPECT_EQ(deNovo.Composicoes[0].Itens.size(), 2u);
}

TEST_F(Analiticas, FalhaDeUmaNaoParaAsOutras) {
    FServidor.ResponderSequencia(COMPOSICAO,
                                 {Resposta::Com(500, R"({"success":false})"),
                                  Analitica("92000", "EMBOCO", Json::array({Item("1", 1, 1, 1)}))});
    const TResultadoAnaliticas r = BuscarAnaliticas(Orcamento(), ObterAnalitica);
    ASSERT_EQ(r.Composicoes.size(), 2u);
    EXPECT_EQ(r.Falhas, 1);
    // The failed composition keeps its place in the result, with a message and the budget's
    // description, so index 1 is still 92000.
    EXPECT_FALSE(r.Composicoes[0].Obtida);
    EXPECT_FALSE(r.Composicoes[0].Mensagem.isEmpty());
    EXPECT_EQ(r.Composicoes[0].Descricao, QStringLiteral("do orçamento"));
    EXPECT_TRUE(r.Composicoes[1].Obtida);
    EXPECT_EQ(r.Composicoes[1].Itens.size(), 1u);
}

TEST_F(Analiticas, CancelarParaNaComposicaoSeguinte) {
    FServidor.Responder(COMPOSICAO, Analitica("87886", "CHAPISCO", Json::array()));
    std::vector<std::pair<int, int>> chamadas;
    const TResultadoAnaliticas r =
        BuscarAnaliticas(Orcamento(), ObterAnalitica, [&](int feitas, int total) {
            chamadas.emplace_back(feitas, total);
            // Returning false after the first of two stops the search before the second request;
            // the composition already obtained stays in the result.
            return false;
        });
    EXPECT_TRUE(r.Cancelada);
    EXPECT_EQ(r.Composicoes.size(), 1u);
    EXPECT_EQ(FServidor.QuantidadeRequisicoes(COMPOSICAO), 1u);
    EXPECT_EQ(chamadas, (std::vector<std::pair<int, int>>{{1, 2}}));
}

} // namespace
