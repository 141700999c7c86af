// A curva ABC do orçamento de fixture_curva_abc.h conferida contra a conta feita à mão, nas
// duas abas; e as composições explodidas buscadas no servidor HTTPS local pelo pipeline e
// pelo cache: uma requisição por composição (as subcomposições também), a falha de uma que não
// para as outras, a segunda abertura sem nenhuma requisição, a explosão que o detalhe guardou
// sendo um acerto do cache, cancelamento e os regimes e estados sem composição explodida.

#include "cache/cache_consultas.h"
#include "cache/composicoes_com_cache.h"
#include "domain/caminhos_api.h"
#include "orcamento/curva_insumos.h"
#include "orcamento/curva_servicos.h"
#include "orcamento/explosoes_orcamento.h"
#include "orcamento/fixture_curva_abc.h"
#include "service/apoio_servico.h"

#include <gtest/gtest.h>

using namespace velquin;
using namespace velquin::teste;

namespace {

const std::string EXPLODE = CAMINHO_COMPOSICAO_EXPLODIDA;

// Quantities and prices are in ten-thousandths, totals in cents, and shares in hundredths of a
// percent, so 10000 is 100,00%. In the first service, 12,5 × 500,00 = 6.250,00 is written 125000,
// 5000000 and 625000.
struct TEsperado {
    const char* Codigo;
    int64_t Quantidade;
    int64_t Preco;
    TCentavos Total;
    int64_t Participacao;
    int64_t Acumulado;
    EClasseAbc Classe;
};

// Compares row by row, in order, so a swapped pair fails even when the values are right. The size
// ASSERT leaves this function but not the test that called it, which goes on with its own checks.
void Conferir(const TCurvaAbc& curva, const std::vector<TEsperado>& esperado) {
    ASSERT_EQ(curva.Linhas.size(), esperado.size());
    for (size_t i = 0; i < esperado.size(); ++i) {
        const TLinhaAbc& l = curva.Linhas[i];
        const TEsperado& e = esperado[i];
        // Puts the expected code in the failure message, since the same checks run for each row.
        SCOPED_TRACE(e.Codigo);
        EXPECT_EQ(l.Posicao, int(i) + 1);
        EXPECT_EQ(l.Item.Codigo, QString::fromLatin1(e.Codigo));
        EXPECT_EQ(l.Item.Quantidade, e.Quantidade);
        EXPECT_EQ(l.Item.PrecoUnitario, e.Preco);
        EXPECT_EQ(l.Item.Total, e.Total);
        EXPECT_EQ(l.Participacao, e.Participacao);
        EXPECT_EQ(l.Acumulado, e.Acumulado);
        EXPECT_EQ(l.Classe, e.Classe);
    }
}

using enum EClasseAbc;

// Each share is the difference between two rounded accumulated values: 925000 / 1055876 gives
// 87,60%, and 8760 − 5919 = 2841 for item 300. That item crosses 80% but starts at 59,19%, so it
// stays in A; item 2 starts at 95,18% and is already C.
const std::vector<TEsperado> SERVICOS = {
    {"100", 125000, 5000000, 625000, 5919, 5919, A}, {"300", 500000, 600000, 300000, 2841, 8760, A},
    {"200", 200000, 400000, 80000, 758, 9518, B},    {"2", 30000, 1200000, 36000, 341, 9859, C},
    {"400", 80000, 123456, 9876, 94, 9953, C},       {"1", 1000000, 5000, 5000, 47, 10000, C}};

// Here item 2 starts at 68,37% and ends at 83,38%, so it is still A, and item 30 starts at 94,10%,
// so it is still B. Totals are rounded to cents per row: 55,75 × 25,1234 = 1400,62955 becomes
// 140063.
const std::vector<TEsperado> INSUMOS = {
    {"1", 46750000, 5000, 233750, 2785, 2785, A},  {"50", 6250000, 32000, 200000, 2383, 5168, A},
    {"20", 557500, 251234, 140063, 1669, 6837, A}, {"2", 105000, 1200000, 126000, 1501, 8338, A},
    {"10", 100000, 900000, 90000, 1072, 9410, B},  {"30", 60000, 800000, 48000, 572, 9982, B},
    {"40", 10000, 150000, 1500, 18, 10000, C}};

TEST(CurvaAbcFixture, ServicosPelaContaAMao) {
    const TCurvaAbc curva = CurvaServicos(OrcamentoFixture(), {});
    Conferir(curva, SERVICOS);
    EXPECT_EQ(curva.Total, 1055876);
    ASSERT_EQ(curva.Fora.size(), 1u);
    EXPECT_EQ(curva.Fora[0].Codigo, QStringLiteral("3"));
    EXPECT_EQ(curva.Fora[0].Quantidade, std::optional<int64_t>(100000));
    // Items in the budget, items wholly in the analysis, cents with a price and cents covered.
    // Item 3 has no price, so it lowers the second count but adds nothing to the cents.
    EXPECT_EQ(curva.Cobertura, (TCoberturaAbc{7, 6, 1055876, 1055876}));
}

TEST(CurvaAbcFixture, InsumosPelaContaAMao) {
    const TCurvaAbc curva = CurvaInsumos(OrcamentoFixture(), ExplosoesFixture(), {});
    Conferir(curva, INSUMOS);
    EXPECT_EQ(curva.Total, 839313);
    // The inputs without a price come first and the composition whose explosion failed comes last.
    // The order is part of the check, because the vectors are compared whole.
    const std::vector<TItemForaAbc> fora = {
        {TIPO_INSUMO, QStringLiteral("3"), QStringLiteral("AÇO CA-50"), 100000,
         QStringLiteral("sem preço no regime Desonerado em SP, Março/2025")},
        {TIPO_INSUMO, QStringLiteral("60"), QStringLiteral("ARGAMASSA ESPECIAL"), 10000,
         QStringLiteral("sem preço no regime Desonerado em SP, Março/2025")},
        {TIPO_COMPOSICAO, QStringLiteral("400"), QStringLiteral("PINTURA LATEX"), 80000,
         FALHA_C400}};
    EXPECT_EQ(curva.Fora, fora);
    // Only items wholly analysed count as covered: 625000 + 80000 + 36000 + 5000 = 746000 for 100,
    // 200, 2 and 1. Item 300 and the failed 400 are left out of that sum. This is a different
    // figure from the curve total, which adds up the inputs.
    EXPECT_EQ(curva.Cobertura, (TCoberturaAbc{7, 4, 1055876, 746000}));
}

TEST(CurvaAbcFixture, LimitesNovosMovemAsClasses) {
    TCurvaAbc curva = CurvaInsumos(OrcamentoFixture(), ExplosoesFixture(), {});
    // Reclassifying works on the finished rows, with no new explosion or sorting. With 50 and 90,
    // the third item starts at 51,68% and drops to B, and the sixth starts at 94,10% and drops to
    // C.
    ClassificarCurva(curva.Linhas, {50, 90});
    std::vector<EClasseAbc> classes;
    for (const auto& l : curva.Linhas)
        classes.push_back(l.Classe);
    // Antes: 0 | 27,85 | 51,68 | 68,37 | 83,38 | 94,10 | 99,82.
    EXPECT_EQ(classes, (std::vector<EClasseAbc>{A, A, B, B, B, C, C}));
}

// A code outside the fixture, such as 400, gets a successful reply with an empty input list. That
// counts as an explosion that worked and can be cached, unlike the 500 used to make it fail.
Resposta Explosao(const std::string& codigo) {
    for (const auto& [c, r] : RespostasExplosaoFixture())
        if (c == codigo)
            return Resposta::Com(200, r.dump());
    return Resposta::Com(200, RespostaExplosaoFixture(codigo.c_str(), Json::array()).dump());
}

class ExplosoesNoServidor : public ServicoComCacheTeste {
protected:
    // Returns the codes in the order the server received them, so the tests check both how many
    // requests were made and their sequence. A body without "codigo" shows up as an empty string.
    std::vector<std::string> CodigosPedidos() const {
        std::vector<std::string> codigos;
        for (const auto& r : FServidor.Requisicoes()) {
            EXPECT_EQ(r.Caminho, EXPLODE);
            codigos.push_back(Json::parse(r.Corpo).value("codigo", ""));
        }
        return codigos;
    }
};

TEST_F(ExplosoesNoServidor, UmaRequisicaoPorComposicaoEAFalhaSoTiraAQueFalhou) {
    // Largura primeiro: as do orçamento na ordem das linhas, depois a subcomposição 250.
    FServidor.ResponderSequencia(
        EXPLODE, {Explosao("100"), Explosao("200"), Explosao("300"),
                  Resposta::Com(500, R"({"success":false,"message":"Serviço em manutenção."})"),
                  Explosao("250")});
    const TResultadoExplosoes r = BuscarExplosoes(OrcamentoFixture(), ObterExplosao);
    EXPECT_FALSE(r.Cancelada);
    EXPECT_EQ(CodigosPedidos(), (std::vector<std::string>{"100", "200", "300", "400", "250"}));
    // The comparison is on the exact text, so the order of the keys counts too; it is not
    // alphabetical and depends on Json keeping the order of insertion.
    EXPECT_EQ(Json::parse(FServidor.Requisicoes()[0].Corpo).dump(),
              R"({"codigo":"100","estado":"SP","regime":"DESONERADO","data_ref":"2025-03-01"})");
    EXPECT_EQ(r.DoServico, 4);
    EXPECT_EQ(r.Falhas, 1);
    // The curve comes out equal to the one worked out by hand, so the failure of 400 took nothing
    // from the other compositions.
    const TCurvaAbc curva = CurvaInsumos(OrcamentoFixture(), r.Explosoes, {});
    Conferir(curva, INSUMOS);
    ASSERT_EQ(curva.Fora.size(), 3u);
    EXPECT_EQ(curva.Fora[2].Motivo, FALHA_C400);

    // De novo: as quatro que vieram estão no cache; só a que falhou é pedida outra vez.
    FServidor.LimparRequisicoes();
    // This time 400 gets a valid reply. A failure stored in the cache would have kept it from
    // being requested again.
    FServidor.Responder(EXPLODE, Explosao("400"));
    const TResultadoExplosoes deNovo = BuscarExplosoes(OrcamentoFixture(), ObterExplosao);
    EXPECT_EQ(CodigosPedidos(), (std::vector<std::string>{"400"}));
    EXPECT_EQ(deNovo.DoCache, 4);
}

TEST_F(ExplosoesNoServidor, SegundaAberturaSemMudancaNaoPedeNada) {
    const std::vector<Resposta> respostas = {Explosao("100"), Explosao("200"), Explosao("300"),
                                             Explosao("400"), Explosao("250")};
    FServidor.ResponderSequencia(EXPLODE, respostas);
    const TResultadoExplosoes primeira = BuscarExplosoes(OrcamentoFixture(), ObterExplosao);
    EXPECT_EQ(FServidor.QuantidadeRequisicoes(), 5u);
    std::string guardado;
    // The subcomposition has an entry under its own key, and does not exist just inside the
    // explosion of its parent.
    EXPECT_TRUE(
        LerCache(TIPO_CACHE_EXPLOSAO, QStringLiteral("250|SP|DESONERADO|2025-03-01"), guardado));

    FServidor.LimparRequisicoes();
    // No reply is queued for this call; the five explosions, 250 included, have to come from the
    // cache.
    const TResultadoExplosoes segunda = BuscarExplosoes(OrcamentoFixture(), ObterExplosao);
    EXPECT_EQ(FServidor.QuantidadeRequisicoes(), 0u);
    EXPECT_EQ(segunda.DoCache, 5);
    EXPECT_EQ(segunda.DoServico, 0);
    const TCurvaAbc a = CurvaInsumos(OrcamentoFixture(), primeira.Explosoes, {});
    const TCurvaAbc b = CurvaInsumos(OrcamentoFixture(), segunda.Explosoes, {});
    ASSERT_EQ(a.Linhas.size(), b.Linhas.size());
    for (size_t i = 0; i < a.Linhas.size(); ++i)
        EXPECT_EQ(a.Linhas[i].Item, b.Linhas[i].Item);

    // Outro regime é outra chave: pede de novo.
    TOrcamento outro = OrcamentoFixture();
    outro.Contexto.Regime = REGIME_NAO_DESONERADO;
    // The sequence was used up by the first opening, so it is queued again for the five requests
    // of the other regime.
    FServidor.ResponderSequencia(EXPLODE, respostas);
    BuscarExplosoes(outro, ObterExplosao);
    EXPECT_EQ(FServidor.QuantidadeRequisicoes(), 5u);
}

TEST_F(ExplosoesNoServidor, OQueODetalheGuardouEAcertoDoCache) {
    // A aba do detalhe guarda com o código como a grade mostra e o regime dela.
    EXPECT_EQ(ChaveExplosao(QStringLiteral(" 00100 "), QStringLiteral("SP"),
                            QStringLiteral("desonerado"), QStringLiteral("2025-03-01")),
              QStringLiteral("100|SP|DESONERADO|2025-03-01"));
    // Stores the full text of the service reply, which is the form the search reads back. The
    // fixture has 100, 200, 300 and 250, so 400 is the one left to request.
    for (const auto& [codigo, resposta] : RespostasExplosaoFixture()) {
        QString motivo;
        ASSERT_TRUE(GravarCache(TIPO_CACHE_EXPLOSAO,
                                ChaveExplosao(QString::fromStdString(codigo), QStringLiteral("SP"),
                                              REGIME_DESONERADO, QStringLiteral("2025-03-01")),
                                resposta.dump(), motivo));
    }
    FServidor.Responder(EXPLODE, Explosao("400"));
    const TResultadoExplosoes r = BuscarExplosoes(OrcamentoFixture(), ObterExplosao);
    EXPECT_EQ(CodigosPedidos(), (std::vector<std::string>{"400"}));
    EXPECT_EQ(r.DoCache, 4);
}

TEST_F(ExplosoesNoServidor, RespostaSemListaEFalhaDaquelaComposicao) {
    FServidor.Responder(EXPLODE, Resposta::Com(200, R"({"success":true,"insumos":{}})"));
    TOrcamento o = OrcamentoFixture();
    const TResultadoExplosoes r = BuscarExplosoes(o, ObterExplosao);
    // Four and not five: with no input list to read, subcomposition 250 is never discovered.
    EXPECT_EQ(r.Falhas, 4);
    EXPECT_EQ(r.Explosoes.at(QStringLiteral("100")).Mensagem,
              QStringLiteral("A API não retornou a lista de insumos."));
    std::string guardado;
    // A reply with "success" true but the wrong shape must stay out of the cache; once stored, it
    // would be served again at each opening.
    EXPECT_FALSE(
        LerCache(TIPO_CACHE_EXPLOSAO, QStringLiteral("100|SP|DESONERADO|2025-03-01"), guardado));
}

TEST_F(ExplosoesNoServidor, CancelarParaNaComposicaoSeguinte) {
    FServidor.Responder(EXPLODE, Explosao("100"));
    std::vector<std::pair<int, int>> chamadas;
    const TResultadoExplosoes r =
        BuscarExplosoes(OrcamentoFixture(), ObterExplosao, [&](int feitas, int total) {
            chamadas.emplace_back(feitas, total);
            return false;
        });
    EXPECT_TRUE(r.Cancelada);
    EXPECT_EQ(FServidor.QuantidadeRequisicoes(), 1u);
    EXPECT_EQ(chamadas, (std::vector<std::pair<int, int>>{{1, 4}}));
}

struct TCasoSemExplosao {
    const char* Nome;
    QString Estado;
    QString Regime;
    QString Motivo;
};

class SemExplosao : public ExplosoesNoServidor,
                    public testing::WithParamInterface<TCasoSemExplosao> {};

// Even with no request made, each of the four compositions gets an entry in Explosoes carrying the
// reason, and the curve copies that reason to the items left out.
TEST_P(SemExplosao, NadaEPedidoEAsComposicoesFicamForaComOMotivo) {
    TOrcamento o = OrcamentoFixture();
    o.Contexto.Estado = GetParam().Estado;
    o.Contexto.Regime = GetParam().Regime;
    const TResultadoExplosoes r = BuscarExplosoes(o, ObterExplosao);
    EXPECT_EQ(FServidor.QuantidadeRequisicoes(), 0u);
    ASSERT_EQ(r.Explosoes.size(), 4u);
    const TCurvaAbc curva = CurvaInsumos(o, r.Explosoes, {});
    int composicoes = 0;
    // Inputs can also be outside the curve, with reasons of their own, so the check looks at
    // compositions alone.
    for (const auto& f : curva.Fora)
        if (f.Tipo == TIPO_COMPOSICAO) {
            ++composicoes;
            EXPECT_EQ(f.Motivo, GetParam().Motivo);
        }
    EXPECT_EQ(composicoes, 4);
}

// The name becomes the suffix of the test name, where gtest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Casos, SemExplosao,
    testing::Values(
        TCasoSemExplosao{"sem_encargos", QStringLiteral("SP"), REGIME_SEM_ENCARGOS,
                         QStringLiteral("a composição explodida só tem preços Desonerado e Não "
                                        "desonerado, e o orçamento está em Sem encargos")},
        TCasoSemExplosao{
            "media_nacional", ESTADO_BR, REGIME_DESONERADO,
            QStringLiteral("Média nacional não disponível para composições. Por favor, selecione "
                           "um estado.")}),
    [](const auto& info) { return std::string(info.param.Nome); });

} // namespace
