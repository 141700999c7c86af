// Curva ABC dos insumos a partir de composições explodidas já lidas, sem rede: o insumo que se
// repete em vários níveis (somado uma vez por nível, multiplicado pelos coeficientes), a
// subcomposição aberta pela explosão dela, o ciclo e o limite de profundidade, o que fica fora
// (sem preço, explosão que falhou, linha ilegível) e a leitura das linhas da resposta.

#include "orcamento/curva_insumos.h"
#include "orcamento/explosoes_orcamento.h"

#include <gtest/gtest.h>

using namespace velquin;

namespace velquin {
// PrintTo has to live in velquin, because GoogleTest finds it by argument-dependent lookup in the
// namespace of TComponenteExplosao; elsewhere a failed EXPECT_EQ would not use it. Coeficiente is
// printed as its scaled integer, so 2,5 shows as 25000000000, and an absent price shows as "-".
void PrintTo(const TComponenteExplosao& c, std::ostream* os) {
    *os << c.Tipo.toStdString() << " " << c.Codigo.toStdString() << " coef " << c.Coeficiente
        << " preco " << (c.Preco ? TextoPrecoPonto(*c.Preco) : "-") << " "
        << c.Problema.toStdString();
}
} // namespace velquin

namespace {

// Coefficients carry ten decimal places: the reader cases below pair 0.0123456789 with 123456789,
// so 1 is 10^10. Quantities and prices here carry four places (20000 is 2 un, 100000 is R$ 10) and
// totals are in centavos, so an expected value written in the wrong scale is off by a power of
// ten.
constexpr int64_t C = UNIDADE_COEFICIENTE; // coeficiente 1

// Builds a component as if it had already been read, so the curve tests do not depend on the JSON
// reader. Preco is optional because "no price" must stay distinct from a price of zero; Problema
// keeps its default, and a test that needs an unreadable row sets it by hand.
TComponenteExplosao Comp(const QString& tipo, const char* codigo, int64_t coeficiente,
                         std::optional<int64_t> preco) {
    TComponenteExplosao c;
    c.Tipo = tipo;
    c.Codigo = QString::fromLatin1(codigo);
    c.Descricao = QStringLiteral("D") + c.Codigo;
    c.Unidade = QStringLiteral("UN");
    c.Coeficiente = coeficiente;
    c.Preco = preco;
    return c;
}
TComponenteExplosao I(const char* codigo, int64_t coeficiente, std::optional<int64_t> preco) {
    return Comp(TIPO_INSUMO, codigo, coeficiente, preco);
}
// The default price is R$ 1,00. Where the subcomposition's own explosion yields insumos, this
// price adds nothing to the expected curve; it counts only when that explosion comes back empty,
// as with the 55000 passed further down.
TComponenteExplosao Sub(const char* codigo, int64_t coeficiente, int64_t preco = 10000) {
    return Comp(TIPO_COMPOSICAO, codigo, coeficiente, preco);
}

TExplosao Obtida(std::vector<TComponenteExplosao> componentes) {
    TExplosao e;
    // The flag separates an explosion that was read and has no components, as in Obtida({}), from
    // one that failed and only carries a Mensagem. The tests expect different outcomes for the
    // two.
    e.Obtida = true;
    e.Componentes = std::move(componentes);
    return e;
}

TOrcamento Orcamento(const std::vector<std::pair<const char*, int64_t>>& composicoes) {
    TOrcamento o;
    // State and reference month reach the texts shown to the user: the "sem preço" reason expected
    // below ends in "SP, Março/2025", which comes from these two values.
    o.Contexto.Estado = QStringLiteral("SP");
    o.Contexto.Referencia = QStringLiteral("2025-03-01");
    for (const auto& [codigo, quantidade] : composicoes) {
        TLinhaOrcamento l;
        l.TipoItem = TIPO_COMPOSICAO;
        l.Codigo = QString::fromLatin1(codigo);
        l.Descricao = QStringLiteral("D") + l.Codigo;
        l.Quantidade = quantidade;
        // Only the first price slot is filled, with R$ 1,00, so the value of a composition line in
        // reais equals its quantity: 20000 (2 un) is worth 200 centavos. The coverage figures
        // checked below are built on this.
        l.Precos = {int64_t(10000), std::nullopt, std::nullopt};
        o.Linhas.push_back(l);
    }
    return o;
}

// The returned pointer refers to an element inside the curve, so it is valid only while that curve
// is alive and its Linhas unchanged. Null means the code did not enter the curve.
const TItemAbc* Achar(const TCurvaAbc& curva, const char* codigo) {
    for (const auto& l : curva.Linhas)
        if (l.Item.Codigo == QLatin1String(codigo))
            return &l.Item;
    return nullptr;
}
const TItemForaAbc* AcharFora(const TCurvaAbc& curva, const char* codigo) {
    for (const auto& f : curva.Fora)
        if (f.Codigo == QLatin1String(codigo))
            return &f;
    return nullptr;
}

TEST(CurvaInsumos, InsumoRepetidoEmVariosNiveisSomadoComOsCoeficientesMultiplicados) {
    // A (2 un no orçamento): I1 0,5 e de novo I1 0,25 na mesma resposta, e a subcomposição B 3.
    // B: I1 0,1 e a subcomposição C 0,5. C: I1 2 e I2 4.
    // I1 = 2 × (0,5 + 0,25) + 2 × 3 × 0,1 + 2 × 3 × 0,5 × 2 = 1,5 + 0,6 + 6 = 8,1 un × R$ 10
    // I2 = 2 × 3 × 0,5 × 4 = 12 un × R$ 1,2345 = 14,814 → R$ 14,81
    TExplosoes e;
    // Codes 10, 20 and 30 play A, B and C. Each Sub is opened by looking up its code as a key in
    // this map, so key and code must be the same text. C / 2 and C / 4 divide exactly, which keeps
    // the expected numbers free of truncation.
    e[QStringLiteral("10")] =
        Obtida({I("1", C / 2, 100000), I("1", C / 4, 100000), Sub("20", 3 * C)});
    e[QStringLiteral("20")] = Obtida({I("1", C / 10, 100000), Sub("30", C / 2)});
    e[QStringLiteral("30")] = Obtida({I("1", 2 * C, 100000), I("2", 4 * C, 12345)});
    const TCurvaAbc curva = CurvaInsumos(Orcamento({{"10", 20000}}), e, {});
    ASSERT_EQ(curva.Linhas.size(), 2u);
    const TItemAbc* i1 = Achar(curva, "1");
    ASSERT_TRUE(i1);
    EXPECT_EQ(i1->Quantidade, 81000);
    EXPECT_EQ(i1->PrecoUnitario, 100000);
    EXPECT_EQ(i1->Total, 8100);
    const TItemAbc* i2 = Achar(curva, "2");
    ASSERT_TRUE(i2);
    EXPECT_EQ(i2->Quantidade, 120000);
    EXPECT_EQ(i2->Total, 1481);
    EXPECT_TRUE(curva.Fora.empty());
    // Coverage counts budget lines, not explosions: three compositions were opened, yet there is
    // one line and it is covered whole.
    EXPECT_EQ(curva.Cobertura.ItensInteiros, 1);
}

TEST(CurvaInsumos, ContaExataSemPontoFlutuante) {
    // Coeficiente 0,0000003 × 30.000 un × R$ 1.111,1111: 0,009 × 1.111,1111 = 9,9999999
    // → R$ 10,00. Em double, 0,1 + 0,2 já não é 0,3; aqui três linhas de 0,1 somam 0,3 exatos.
    TExplosoes e;
    // Multiplying the three raw integers gives 300000000 × 3000 × 11111111, about 9,99999990 ×
    // 10^18, more than an int64_t can hold (about 9,22 × 10^18). The case therefore also guards
    // the width of the intermediate result, not just the rounding.
    e[QStringLiteral("10")] = Obtida({I("1", 3000, 11111111), I("2", C / 10, 10000),
                                      I("2", C / 10, 10000), I("2", C / 10, 10000)});
    const TCurvaAbc curva = CurvaInsumos(Orcamento({{"10", 300000000}}), e, {});
    EXPECT_EQ(Achar(curva, "1")->Total, 1000);
    EXPECT_EQ(Achar(curva, "2")->Quantidade, 90000000); // 30.000 × 0,3 = 9.000,0000
    EXPECT_EQ(Achar(curva, "2")->Total, 900000);
}

TEST(CurvaInsumos, CicloParaNaComposicaoQueVoltaEFicaFora) {
    // A contém a si mesma; B contém C, que volta a B.
    TExplosoes e;
    e[QStringLiteral("10")] = Obtida({I("1", C, 10000), Sub("10", C)});
    // Following the second line: 20 gives 1 un of insumo 1 and opens 30, which gives 1 un of
    // insumo 2 and asks for 20 again. As 20 is still open on that path, the walk stops there and
    // the 2 un of it go to Fora. Insumo 1 totals 2 un, one from each budget line.
    e[QStringLiteral("20")] = Obtida({I("1", C, 10000), Sub("30", C)});
    e[QStringLiteral("30")] = Obtida({I("2", C, 10000), Sub("20", 2 * C)});
    const TCurvaAbc curva = CurvaInsumos(Orcamento({{"10", 10000}, {"20", 10000}}), e, {});
    EXPECT_EQ(Achar(curva, "1")->Quantidade, 20000);
    EXPECT_EQ(Achar(curva, "2")->Quantidade, 10000);
    ASSERT_EQ(curva.Fora.size(), 2u);
    EXPECT_EQ(curva.Fora[0].Motivo,
              QStringLiteral("ciclo: a composição explodida de 10 volta a 10"));
    EXPECT_EQ(curva.Fora[1].Motivo,
              QStringLiteral("ciclo: a composição explodida de 30 volta a 20"));
    EXPECT_EQ(curva.Fora[1].Quantidade, std::optional<int64_t>(20000));
    // What was gathered before the cycle stays in the curve, but neither line counts as whole,
    // because part of each one ended up in Fora.
    EXPECT_EQ(curva.Cobertura.ItensInteiros, 0);
}

TEST(CurvaInsumos, MaisNiveisQueOLimiteFicamFora) {
    // 1 → 2 → … → 12, cada uma com um insumo 1 e a seguinte; o nível 9 já não é aberto.
    TExplosoes e;
    for (int n = 1; n <= 12; ++n) {
        // The string has to be a named variable: Sub receives a bare pointer and copies the text
        // during the call, so the buffer must live at least that long.
        const std::string seguinte = std::to_string(n + 1);
        e[QString::number(n)] = Obtida({I("900", C, 10000), Sub(seguinte.c_str(), C)});
    }
    const TCurvaAbc curva = CurvaInsumos(Orcamento({{"1", 10000}}), e, {});
    // Levels 1 to 8 are opened and each adds 1 un of insumo 900, hence 8 × 10000. Composition 9 is
    // the single entry left out; 10 to 12 are never reached. The reason text has the 8 written
    // out, so changing the constant means changing this expectation too.
    EXPECT_EQ(Achar(curva, "900")->Quantidade, PROFUNDIDADE_MAXIMA_EXPLOSAO * 10000);
    ASSERT_EQ(curva.Fora.size(), 1u);
    EXPECT_EQ(curva.Fora[0].Codigo, QString::number(PROFUNDIDADE_MAXIMA_EXPLOSAO + 1));
    EXPECT_EQ(curva.Fora[0].Motivo, QStringLiteral("mais de 8 níveis de composições explodidas"));
}

TEST(CurvaInsumos, SubcomposicaoSemInsumosEntraPeloPrecoDaLinha) {
    TExplosoes e;
    e[QStringLiteral("10")] = Obtida({Sub("20", 2 * C, 55000)});
    // Composition 20 was read but is empty, so there is nothing to open and the row inside 10
    // stands for itself, at its own price. A budget line whose explosion is empty is handled
    // differently: composition 40 in a later test goes to Fora.
    e[QStringLiteral("20")] = Obtida({});
    const TCurvaAbc curva = CurvaInsumos(Orcamento({{"10", 30000}}), e, {});
    ASSERT_EQ(curva.Linhas.size(), 1u);
    EXPECT_EQ(curva.Linhas[0].Item.Tipo, TIPO_COMPOSICAO);
    EXPECT_EQ(curva.Linhas[0].Item.Total, 3300); // 3 × 2 × 5,50
}

// O preço de catálogo da composição não é a soma dos seus insumos: a diferença vem dita, e com
// os insumos dos itens só em parte ela fecha o total da curva com o custo coberto.
TEST(CurvaInsumos, DiferencaEntreOPrecoDaComposicaoEOsSeusInsumos) {
    // 10: 3 un a R$ 1,00 = R$ 3,00; insumos 0,5 × 0,50 + 0,5 × 1,40 = 0,95 por un, R$ 2,85.
    // 20: 1 un, só em parte: o insumo 3 (R$ 0,20) entra, o 4 fica sem preço.
    TExplosoes e;
    e[QStringLiteral("10")] = Obtida({I("1", C / 2, 5000), I("2", C / 2, 14000)});
    e[QStringLiteral("20")] = Obtida({I("3", C, 2000), I("4", C, std::nullopt)});
    const TCurvaAbc curva = CurvaInsumos(Orcamento({{"10", 30000}, {"20", 10000}}), e, {});
    EXPECT_EQ(curva.Total, 305);
    EXPECT_EQ(curva.Cobertura.ValorInteiro, 300);
    // Item 10 costs 300 centavos and its insumos add up to 75 + 210 = 285, which leaves 15. The 20
    // is what the partly covered item 20 put into the curve. Together they close the account: 300
    // − 15 + 20 = 305, the curve total.
    EXPECT_EQ(curva.DiferencaComposicoes, (TDiferencaComposicoesAbc{15, 20}));
    EXPECT_EQ(TextoDiferencaComposicoesAbc(curva),
              QStringLiteral("Nas composições, diferença entre o preço da composição e a soma dos "
                             "seus insumos: R$ 0,15 (R$ 3,00 cobertos por inteiro, R$ 3,05 em "
                             "insumos, dos quais R$ 0,20 de itens só em parte)."));

    // Só insumos no orçamento: não há composição, nem a frase.
    TOrcamento soInsumos;
    TLinhaOrcamento areia;
    areia.TipoItem = TIPO_INSUMO;
    areia.Codigo = QStringLiteral("7");
    areia.Precos = {int64_t(10000), std::nullopt, std::nullopt};
    soInsumos.Linhas = {areia};
    const TCurvaAbc semComposicao = CurvaInsumos(soInsumos, {}, {});
    // An absent difference is not a difference of zero: with no composition in the budget the
    // optional stays empty, and the text function then returns an empty string.
    EXPECT_FALSE(semComposicao.DiferencaComposicoes);
    EXPECT_EQ(TextoDiferencaComposicoesAbc(semComposicao), QString());
}

TEST(CurvaInsumos, OQueNaoPodeSerContadoFicaForaComOMotivo) {
    TOrcamento o = Orcamento({{"10", 10000}, {"20", 20000}, {"40", 10000}});
    TLinhaOrcamento insumo;
    insumo.TipoItem = TIPO_INSUMO;
    insumo.Codigo = QStringLiteral("7");
    insumo.Descricao = QStringLiteral("AREIA");
    insumo.Quantidade = 50000;
    o.Linhas.push_back(insumo); // sem preço
    TExplosoes e;
    TComponenteExplosao ilegivel = I("8", 0, 10000);
    // The explosion's number is not known at this point; the curve appends it, so the reason
    // expected below ends in "de 10".
    ilegivel.Problema = QStringLiteral("coeficiente ilegível na composição explodida");
    e[QStringLiteral("10")] = Obtida({I("1", C, 10000), I("7", C / 2, std::nullopt), ilegivel});
    // Indexing creates the entry and only Mensagem is filled in, leaving Obtida at its default.
    // The message must come out unchanged as the reason in Fora, with the 2 un of the budget line.
    e[QStringLiteral("20")].Mensagem = QStringLiteral("Composição não encontrada.");
    e[QStringLiteral("40")] = Obtida({});
    const TCurvaAbc curva = CurvaInsumos(o, e, {});
    ASSERT_EQ(curva.Linhas.size(), 1u);
    EXPECT_EQ(curva.Linhas[0].Item.Codigo, QStringLiteral("1"));
    // O insumo 7 sem preço vem da linha e da composição: uma entrada, quantidades somadas.
    const TItemForaAbc* areia = AcharFora(curva, "7");
    ASSERT_TRUE(areia);
    // 5 un from the budget line plus 1 × 0,5 from composition 10 make 5,5 un, or 55000.
    EXPECT_EQ(areia->Quantidade, std::optional<int64_t>(55000));
    EXPECT_EQ(areia->Motivo, QStringLiteral("sem preço no regime Desonerado em SP, Março/2025"));
    EXPECT_EQ(AcharFora(curva, "8")->Motivo,
              QStringLiteral("coeficiente ilegível na composição explodida de 10"));
    EXPECT_EQ(AcharFora(curva, "20")->Motivo, QStringLiteral("Composição não encontrada."));
    EXPECT_EQ(AcharFora(curva, "20")->Quantidade, std::optional<int64_t>(20000));
    EXPECT_EQ(AcharFora(curva, "40")->Motivo,
              QStringLiteral("a composição explodida não tem insumos"));
    EXPECT_EQ(curva.Fora.size(), 4u);
    // Four budget lines, none of them whole. The 400 centavos are the three compositions, 1 + 2 +
    // 1 un at R$ 1,00; the unpriced sand line adds nothing to the value.
    EXPECT_EQ(curva.Cobertura, (TCoberturaAbc{4, 0, 400, 0}));
}

struct TCasoLinha {
    // Nome becomes the suffix of the generated test name, so it must be unique in the suite and
    // use only letters, digits and underscores.
    const char* Nome;
    Json Linha;
    TComponenteExplosao Esperado;
};

class LinhaDaExplosao : public testing::TestWithParam<TCasoLinha> {};

TEST_P(LinhaDaExplosao, LidaComAsRegrasDeDinheiro) {
    // Json::array keeps the single row inside a list, which is the shape LerExplosao expects under
    // "insumos". A bad row must not sink the whole response: each case still requires Obtida and
    // exactly one component.
    const TExplosao e = LerExplosao({{"insumos", Json::array({GetParam().Linha})}});
    ASSERT_TRUE(e.Obtida);
    ASSERT_EQ(e.Componentes.size(), 1u);
    EXPECT_EQ(e.Componentes[0], GetParam().Esperado);
}

// Descricao and Unidade are fixed to the same "AREIA" and "M3" that LinhaJson writes, so the two
// helpers must change together.
TComponenteExplosao Esperado(const QString& tipo, const char* codigo, int64_t coeficiente,
                             std::optional<int64_t> preco, const char* problema = "") {
    TComponenteExplosao c;
    c.Tipo = tipo;
    c.Codigo = QString::fromLatin1(codigo);
    c.Descricao = QStringLiteral("AREIA");
    c.Unidade = QStringLiteral("M3");
    c.Coeficiente = coeficiente;
    c.Preco = preco;
    c.Problema = QString::fromUtf8(problema);
    return c;
}

Json LinhaJson(Json tipo, Json codigo, Json quantidade, Json preco) {
    return {{"tipo", tipo},    {"codigo", codigo},         {"nome", "AREIA"},
            {"unidade", "M3"}, {"quantidade", quantidade}, {"preco_unitario", preco}};
}

// A row with a Problema loses its coefficient and price even when the JSON had a usable price of
// 3. A null or negative price is no Problema: the row keeps its coefficient and just has no price.
// Leading zeros leave the code ("00370" becomes "370"), lower-case types are accepted, and 1e300
// counts as unreadable because it does not fit the scale.
INSTANTIATE_TEST_SUITE_P(
    Casos, LinhaDaExplosao,
    testing::Values(TCasoLinha{"numeros", LinhaJson("INSUMO", "00370", 0.0123456789, 120.5),
                               Esperado(TIPO_INSUMO, "370", 123456789, 1205000)},
                    TCasoLinha{"textos", LinhaJson("insumo", "370", "2.5", "1e1"),
                               Esperado(TIPO_INSUMO, "370", 5 * C / 2, 100000)},
                    TCasoLinha{"composicao", LinhaJson("COMPOSICAO", "88", 1, 3),
                               Esperado(TIPO_COMPOSICAO, "88", C, 30000)},
                    TCasoLinha{"sem_preco", LinhaJson("INSUMO", "370", 1, nullptr),
                               Esperado(TIPO_INSUMO, "370", C, std::nullopt)},
                    TCasoLinha{"preco_negativo", LinhaJson("INSUMO", "370", 1, -3),
                               Esperado(TIPO_INSUMO, "370", C, std::nullopt)},
                    TCasoLinha{"coeficiente_nulo", LinhaJson("INSUMO", "370", nullptr, 3),
                               Esperado(TIPO_INSUMO, "370", 0, std::nullopt,
                                        "coeficiente ilegível na composição explodida")},
                    TCasoLinha{"coeficiente_enorme", LinhaJson("INSUMO", "370", 1e300, 3),
                               Esperado(TIPO_INSUMO, "370", 0, std::nullopt,
                                        "coeficiente ilegível na composição explodida")},
                    TCasoLinha{"codigo_ruim", LinhaJson("INSUMO", "12a", 1, 3),
                               Esperado(TIPO_INSUMO, "", 0, std::nullopt,
                                        "código ilegível na composição explodida")},
                    TCasoLinha{"tipo_ruim", LinhaJson("SERVICO", "12", 1, 3),
                               Esperado(QString(), "12", 0, std::nullopt,
                                        "tipo de item desconhecido na composição explodida")}),
    [](const auto& info) { return std::string(info.param.Nome); });

TEST(LerExplosao, RespostaSemListaNaoEObtida) {
    // "success" being true is not enough: "insumos" must be an actual list, and text in its place
    // makes the whole response count as not obtained.
    const TExplosao e = LerExplosao({{"success", true}, {"insumos", "nada"}});
    EXPECT_FALSE(e.Obtida);
    EXPECT_EQ(e.Mensagem, QStringLiteral("A API não retornou a lista de insumos."));
}

} // namespace
