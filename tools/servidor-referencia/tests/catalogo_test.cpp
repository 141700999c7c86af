// Buscas, paginação, médias, detalhe, histórico, comparação, favoritos e textos hostis.

#include "apoio_servidor.h"
#include "domain/caminhos_api.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace velquin;
using namespace velquin::referencia;
using namespace velquin::referencia::teste;

namespace {

// Exercises the catalogue and favourites endpoints by posting JSON to one shared test server and
// checking status and body against known reference data. The fixture logs in once per suite and
// keeps the session token in a static member, which the derived fixtures reuse. Search tests start
// from a complete valid body and override one or a few members, so a refusal can be traced to the
// member that changed. Tests that depend on exact counts or numbering of favourites log in with an
// account of their own, because favourites persist on the server between tests. Two tests also
// reach into the server's own objects, to find a suitable item or to fill an account quickly.
class Catalogo : public ::testing::Test {
protected:
    // Derived fixtures inherit this, so googletest runs it again before each of their suites and
    // overwrites the same Token. Nothing may therefore keep a copy of the token from one suite to
    // the next.
    static void SetUpTestSuite() {
        Token = TServidorTeste::Global().Entrar("catalogo@exemplo.com");
    }
    TRespostaTeste Pedir(const std::string& caminho, const Json& corpo) {
        return TServidorTeste::Global().PostJson(caminho, corpo, Token);
    }
    // Builds a full valid search body and lays extra over it, key by key: {"estado", "BR"}
    // replaces the default PE, while "nome" or "codigo", which have no default, are added. The
    // composition searches use it too, since they take the same members.
    Json Insumos(Json extra) {
        Json corpo = {{"estado", "PE"},    {"pagina", 1},     {"limite", 20},
                      {"regime", "TODOS"}, {"detail", false}, {"data_ref", "2024-10-01"}};
        for (auto& [k, v] : extra.items())
            corpo[k] = v;
        return corpo;
    }
    // There is one single copy for the whole fixture hierarchy. The default argument of
    // Favoritos::Fav reads it at each call, so it sees the value set by the latest login.
    static inline std::string Token;
};

// Plain byte search, so case and accents must match the stored name exactly; callers pass capitals
// because the catalogue names are in capitals. The order and distance of the words do not matter,
// and an empty list gives true.
bool ContemTodas(const std::string& texto, const std::vector<std::string>& palavras) {
    for (const auto& p : palavras)
        if (texto.find(p) == std::string::npos)
            return false;
    return true;
}

} // namespace

TEST_F(Catalogo, ReferenciasDoMaisNovoAoMaisAntigo) {
    const auto r = Pedir(CAMINHO_REFERENCIAS, Json::object());
    ASSERT_EQ(r.Status, 200);
    const auto& refs = r.JsonCorpo["referencias"];
    // A lower bound, so extra months in the middle of the list are accepted; a newer or older
    // month would break the two fixed ends checked next.
    ASSERT_GE(refs.size(), 14u);
    EXPECT_EQ(refs.front(), "2024-10-01");
    EXPECT_EQ(refs.back(), "2021-12-01");
    // The dates are zero-padded year-month-day, so comparing them as text gives chronological
    // order. The strict comparison also rejects a repeated month.
    for (size_t i = 1; i < refs.size(); ++i)
        EXPECT_GT(refs[i - 1].get<std::string>(), refs[i].get<std::string>());
}

TEST_F(Catalogo, TodasAsPalavrasCasamEAFraseVemPrimeiro) {
    const auto r = Pedir(CAMINHO_INSUMOS, Insumos({{"nome", "cimento portland"}}));
    ASSERT_EQ(r.Status, 200);
    const auto& dados = r.JsonCorpo["dados"];
    // Must stop the test here: indexing element 0 of an empty const array is undefined behaviour.
    ASSERT_FALSE(dados.empty());
    EXPECT_EQ(dados[0]["codigo"], "1379");
    EXPECT_EQ(dados[0]["nome"], "CIMENTO PORTLAND COMPOSTO CP II-32");
    // Each hit needs both words, though not side by side. Only the first result is required to
    // hold them as a phrase, which is what shows the ranking.
    for (const auto& d : dados)
        EXPECT_TRUE(ContemTodas(d["nome"].get<std::string>(), {"CIMENTO", "PORTLAND"}))
            << d["nome"];
    // Regime sem dados no estado: null, nunca zero.
    EXPECT_TRUE(dados[0]["preco_naodesonerado"].is_null());
    EXPECT_TRUE(dados[0]["preco_semencargos"].is_null());
    EXPECT_DOUBLE_EQ(dados[0]["preco_desonerado"].get<double>(), 0.70);
}

TEST_F(Catalogo, SemDiferencaDeMaiusculasEAcentos) {
    // Returns the number of hits for one spelling. The status check is an EXPECT because a fatal
    // ASSERT only compiles in a function returning void, and this lambda returns int.
    auto total = [&](const std::string& texto) {
        Json c = Insumos({{"nome", texto}});
        const auto r = Pedir(CAMINHO_COMPOSICOES, c);
        EXPECT_EQ(r.Status, 200) << r.Corpo;
        return r.JsonCorpo["total_resultados"].get<int>();
    };
    const int comAcento = total("água");
    // Without this, four searches that each found nothing would agree on zero and the test would
    // pass.
    EXPECT_GT(comAcento, 0);
    EXPECT_EQ(total("agua"), comAcento);
    EXPECT_EQ(total("ÁGUA"), comAcento);
    EXPECT_EQ(total("  Agua  "), comAcento);
}

TEST_F(Catalogo, BuscaPorCodigoExataComZerosAEsquerda) {
    // Leading zeros are dropped before the comparison, so 0001379 finds 1379 and nothing else.
    const auto r = Pedir(CAMINHO_INSUMOS, Insumos({{"codigo", "0001379"}}));
    ASSERT_EQ(r.Status, 200);
    ASSERT_EQ(r.JsonCorpo["total_resultados"], 1);
    EXPECT_EQ(r.JsonCorpo["dados"][0]["codigo"], "1379");
    // 13790 starts with 1379, so a prefix or substring match in either direction would show up
    // here as a hit.
    EXPECT_EQ(Pedir(CAMINHO_INSUMOS, Insumos({{"codigo", "13790"}})).JsonCorpo["total_resultados"],
              0);
    EXPECT_EQ(Pedir(CAMINHO_INSUMOS, Insumos({{"codigo", "12a"}})).Status, 422);
    // The code may also arrive as a JSON number. The number -7 further down has an accepted type
    // but a bad value, hence 422 and not 400.
    const auto c = Pedir(CAMINHO_COMPOSICOES, Insumos({{"codigo", 87292}}));
    ASSERT_EQ(c.JsonCorpo["total_resultados"], 1);
    EXPECT_EQ(c.JsonCorpo["dados"][0]["grupo"], "ARGAMASSAS");
    EXPECT_TRUE(c.JsonCorpo["dados"][0]["percentual_mao_obra_desonerado"].is_null());
    EXPECT_EQ(Pedir(CAMINHO_COMPOSICOES, Insumos({{"codigo", -7}})).Status, 422);
}

TEST_F(Catalogo, BordasDaPaginacao) {
    const auto primeira = Pedir(CAMINHO_INSUMOS, Insumos({{"nome", "cimento"}, {"limite", 7}}));
    const int total = primeira.JsonCorpo["total_resultados"];
    const int paginas = primeira.JsonCorpo["total_paginas"];
    // Guarantees at least two pages, so the last page differs from the first and the sums below
    // mean something.
    ASSERT_GT(total, 7);
    // Integer division rounded up: 15 results give 21 / 7 = 3 pages, while 14 give 20 / 7 = 2 with
    // no empty page at the end.
    EXPECT_EQ(paginas, (total + 6) / 7);
    const auto ultima =
        Pedir(CAMINHO_INSUMOS, Insumos({{"nome", "cimento"}, {"limite", 7}, {"pagina", paginas}}));
    // What remains after the full pages: 15 results on 3 pages leave 15 - 14 = 1, and 14 on 2
    // pages leave 14 - 7 = 7, a full last page.
    EXPECT_EQ(ultima.JsonCorpo["dados"].size(), static_cast<size_t>(total - 7 * (paginas - 1)));
    // Além do fim: a última página, dita na resposta.
    const auto alem =
        Pedir(CAMINHO_INSUMOS, Insumos({{"nome", "cimento"}, {"limite", 7}, {"pagina", 9999}}));
    EXPECT_EQ(alem.JsonCorpo["pagina"], paginas);
    EXPECT_EQ(alem.JsonCorpo["dados"], ultima.JsonCorpo["dados"]);
    // With no results there are zero pages, yet the answer still says page 1. Clamping to the last
    // page must not yield page 0.
    const auto nada = Pedir(CAMINHO_INSUMOS, Insumos({{"nome", "xyzzy inexistente"}}));
    EXPECT_EQ(nada.JsonCorpo["total_resultados"], 0);
    EXPECT_EQ(nada.JsonCorpo["total_paginas"], 0);
    EXPECT_EQ(nada.JsonCorpo["pagina"], 1);
    EXPECT_TRUE(nada.JsonCorpo["dados"].empty());
    // An empty name filters nothing. The limit of 100 is the largest accepted; 101 is refused in
    // the table of invalid values below.
    const auto tudo = Pedir(CAMINHO_INSUMOS, Insumos({{"nome", ""}, {"limite", 100}}));
    EXPECT_GT(tudo.JsonCorpo["total_resultados"].get<int>(), 4000);
    EXPECT_EQ(tudo.JsonCorpo["dados"].size(), 100u);
}

struct TCasoInvalido {
    const char* Nome;
    const char* Endpoint;
    // Laid over the valid body from Insumos, so only this member can cause the refusal. The double
    // braces matter: a list of key and value pairs becomes a JSON object.
    Json Extra;
    int Status;
};

// Catalogo already derives from ::testing::Test, so only WithParamInterface is added;
// TestWithParam would bring in a second Test base.
class ValoresInvalidos : public Catalogo, public ::testing::WithParamInterface<TCasoInvalido> {};

TEST_P(ValoresInvalidos, Recusados) {
    const auto r = Pedir(GetParam().Endpoint, Insumos(GetParam().Extra));
    // The table separates two kinds of refusal: 400 when the JSON type is wrong, such as a page
    // sent as "1", and 422 when the type is right but the value is not, such as page 0.
    EXPECT_EQ(r.Status, GetParam().Status) << r.Corpo;
    EXPECT_EQ(r.JsonCorpo["success"], false);
    EXPECT_TRUE(r.JsonCorpo["message"].is_string());
}

// The last argument names each case after its Nome, which must therefore be unique and made of
// letters, digits or underscores. BR is refused here for compositions only, as the national
// average test uses it for an input. PalavrasDemais sends 13 words.
INSTANTIATE_TEST_SUITE_P(
    Casos, ValoresInvalidos,
    ::testing::Values(
        TCasoInvalido{"Limite0", CAMINHO_INSUMOS, {{"limite", 0}}, 422},
        TCasoInvalido{"Limite101", CAMINHO_INSUMOS, {{"limite", 101}}, 422},
        TCasoInvalido{"Pagina0", CAMINHO_INSUMOS, {{"pagina", 0}}, 422},
        TCasoInvalido{"PaginaTexto", CAMINHO_INSUMOS, {{"pagina", "1"}}, 400},
        TCasoInvalido{"DetailTexto", CAMINHO_INSUMOS, {{"detail", "sim"}}, 400},
        TCasoInvalido{"EstadoXX", CAMINHO_INSUMOS, {{"estado", "XX"}}, 422},
        TCasoInvalido{"EstadoNumero", CAMINHO_INSUMOS, {{"estado", 16}}, 400},
        TCasoInvalido{"MesInvalido", CAMINHO_INSUMOS, {{"data_ref", "2024-13-01"}}, 422},
        TCasoInvalido{"DiaNaoPrimeiro", CAMINHO_INSUMOS, {{"data_ref", "2024-10-15"}}, 422},
        TCasoInvalido{"RegimeDesconhecido", CAMINHO_INSUMOS, {{"regime", "X"}}, 422},
        TCasoInvalido{"ComposicaoBR", CAMINHO_COMPOSICOES, {{"estado", "BR"}}, 422},
        TCasoInvalido{
            "PalavrasDemais", CAMINHO_INSUMOS, {{"nome", "a b c d e f g h i j k l m"}}, 422}),
    [](const auto& info) { return std::string(info.param.Nome); });

TEST_F(Catalogo, MediaNacionalDosEstadosComPreco) {
    // The month matters: in 2021-12 the 27 states have a non-exempt price, so the mean can be
    // recomputed from the comparison endpoint.
    Json c = Insumos({{"codigo", "1379"}, {"estado", "BR"}, {"data_ref", "2021-12-01"}});
    const auto br = Pedir(CAMINHO_INSUMOS, c);
    ASSERT_EQ(br.JsonCorpo["total_resultados"], 1);
    const auto comp =
        Pedir(CAMINHO_COMPARAR, {{"codigo", "1379"},
                                 {"estados", "AC,AL,AP,AM,BA,CE,DF,ES,GO,MA,MT,MS,MG,PA,"
                                             "PB,PR,PE,PI,RJ,RN,RS,RO,RR,SC,SP,SE,TO"},
                                 {"item", "insumo"},
                                 {"data_ref", "2021-12-01"}});
    ASSERT_EQ(comp.Status, 200);
    ASSERT_EQ(comp.JsonCorpo["comparacao"].size(), 27u);
    double soma = 0;
    // Converting a null to double throws, so a state without this price would fail the test
    // instead of quietly lowering the mean.
    for (const auto& e : comp.JsonCorpo["comparacao"])
        soma += e["preco_naodesonerado"].get<double>();
    // A mean rounded to cents can be up to 0.005 away from the exact one; 0.006 leaves a little
    // room for floating point.
    EXPECT_NEAR(br.JsonCorpo["dados"][0]["preco_naodesonerado"].get<double>(), soma / 27, 0.006);
    // Desonerado em 2021-12 só existe em SC: a média é a de SC.
    EXPECT_EQ(br.JsonCorpo["dados"][0]["preco_desonerado"],
              comp.JsonCorpo["comparacao"][23]["preco_desonerado"]);
}

TEST_F(Catalogo, DetalheDoInsumoTrazVariacaoMensal) {
    const auto r =
        Pedir(CAMINHO_INSUMOS,
              Insumos({{"codigo", "1379"}, {"detail", true}, {"data_ref", "2024-09-01"}}));
    const auto& d = r.JsonCorpo["dados"][0];
    EXPECT_EQ(d["data_referencia_anterior"], "2024-08-01");
    // From 0.68 in August to 0.70 in September: 0.02 / 0.68 * 100 is about 2.94 percent. The
    // tolerance allows for an answer rounded to two decimals.
    EXPECT_NEAR(d["variacao_preco_percentual_desonerado"].get<double>(), (0.70 - 0.68) / 0.68 * 100,
                0.01);
    // With no price under this regime there is nothing to compare, so the variation is null and
    // not zero.
    EXPECT_TRUE(d["variacao_preco_percentual_naodesonerado"].is_null());
    EXPECT_EQ(d["origem_preco"], "COLETADO");
    EXPECT_EQ(d["representativo"], true);
    EXPECT_EQ(r.JsonCorpo["estado"], "PE");
}

TEST_F(Catalogo, ComposicaoComItensPrecificadosNoContexto) {
    const auto r = Pedir(
        CAMINHO_COMPOSICAO,
        {{"codigo", "87292"}, {"estado", "PE"}, {"regime", "TODOS"}, {"data_ref", "2024-10-01"}});
    ASSERT_EQ(r.Status, 200);
    EXPECT_EQ(r.JsonCorpo["classe"], "SERVICOS DIVERSOS");
    const auto& itens = r.JsonCorpo["itens"];
    ASSERT_GE(itens.size(), 3u);
    // O custo publicado é a soma dos itens (tolerância de arredondamento por item).
    double soma = 0;
    for (const auto& i : itens)
        soma += i["quantidade"].get<double>() * i["preco_desonerado"].get<double>();
    // Each item may add up to a cent of rounding, so the tolerance grows with the list: 3 items
    // allow 0.03.
    EXPECT_NEAR(soma, r.JsonCorpo["preco_desonerado"].get<double>(), 0.01 * itens.size());
    // O mesmo em outro estado e mês usa os preços de lá.
    const auto ac = Pedir(
        CAMINHO_COMPOSICAO,
        {{"codigo", "87292"}, {"estado", "AC"}, {"regime", "TODOS"}, {"data_ref", "2021-12-01"}});
    // The structure does not depend on state or month, so the number of items stays the same and
    // only the prices change, including which regime has any.
    EXPECT_EQ(ac.JsonCorpo["itens"].size(), itens.size());
    EXPECT_TRUE(ac.JsonCorpo["itens"][0]["preco_desonerado"].is_null());
    EXPECT_FALSE(ac.JsonCorpo["itens"][0]["preco_naodesonerado"].is_null());
}

TEST_F(Catalogo, ComposicaoSemItensAnaliticosTemListaVazia) {
    // The server runs in this same process, so the test can ask its catalogue directly which
    // composition has no structure instead of fixing a code that new data could invalidate.
    auto& cat = TServidorTeste::Global().Servidor().Servico().Catalogo();
    const auto pagina = Pedir(CAMINHO_COMPOSICOES, Insumos({{"limite", 100}}));
    std::string semItens;
    for (const auto& d : pagina.JsonCorpo["dados"])
        if (cat.Estrutura(std::stoi(d["codigo"].get<std::string>())).empty()) {
            semItens = d["codigo"];
            break;
        }
    // Fails clearly if the first 100 compositions all have items, since the request below would
    // otherwise go out with an empty code.
    ASSERT_FALSE(semItens.empty());
    const auto r = Pedir(
        CAMINHO_COMPOSICAO,
        {{"codigo", semItens}, {"estado", "PE"}, {"regime", "TODOS"}, {"data_ref", "2024-10-01"}});
    EXPECT_EQ(r.Status, 200);
    // Checked apart from emptiness because a JSON null also reports itself as empty; the client
    // must get a list even when there is nothing in it.
    EXPECT_TRUE(r.JsonCorpo["itens"].is_array());
    EXPECT_TRUE(r.JsonCorpo["itens"].empty());
}

TEST_F(Catalogo, ExplodidaMultiplicaOsNiveis) {
    // 87620 → argamassa 87301 → betoneira CHI 88831 → 88827 → insumo 10535.
    const auto r = Pedir(CAMINHO_COMPOSICAO_EXPLODIDA, {{"codigo", "87620"},
                                                        {"estado", "PE"},
                                                        {"regime", "DESONERADO"},
                                                        {"data_ref", "2024-10-01"}});
    ASSERT_EQ(r.Status, 200);
    double soma = 0;
    bool achou = false;
    for (const auto& i : r.JsonCorpo["insumos"]) {
        // Inputs without a price come as null and stay out of the sum. The total must still match,
        // within one cent for each input.
        if (!i["valor_total"].is_null())
            soma += i["valor_total"].get<double>();
        achou = achou || i["codigo"] == "10535";
    }
    // This input sits four levels below the requested composition, so finding it proves that the
    // expansion goes all the way down.
    EXPECT_TRUE(achou);
    EXPECT_NEAR(soma, r.JsonCorpo["valor_total"].get<double>(),
                0.01 * r.JsonCorpo["insumos"].size());
    EXPECT_EQ(Pedir(CAMINHO_COMPOSICAO_EXPLODIDA,
                    {{"codigo", "87620"}, {"estado", "PE"}, {"regime", "TODOS"}, {"data_ref", ""}})
                  .Status,
              422);
    EXPECT_EQ(
        Pedir(CAMINHO_COMPOSICAO_EXPLODIDA,
              {{"codigo", "9999999"}, {"estado", "PE"}, {"regime", "DESONERADO"}, {"data_ref", ""}})
            .Status,
        404);
}

TEST_F(Catalogo, HistoricoPorPeriodo) {
    // Returns a copy of the points, so the result outlives the response it came from.
    auto pontos = [&](const char* periodo) {
        const auto r =
            Pedir(CAMINHO_HISTORICO,
                  {{"codigo", "1379"}, {"estado", "PE"}, {"item", "insumo"}, {"periodo", periodo}});
        EXPECT_EQ(r.Status, 200) << r.Corpo;
        return r.JsonCorpo["historico"];
    };
    EXPECT_EQ(pontos("1m").size(), 1u);
    EXPECT_EQ(pontos("3m").size(), 3u);
    const auto ano = pontos("1y");
    EXPECT_EQ(ano.size(), 12u);
    // The window ends at the newest month and counts it: November 2023 to October 2024 is 12
    // points.
    EXPECT_EQ(ano.front()["data"], "2023-11-01");
    EXPECT_EQ(ano.back()["data"], "2024-10-01");
    // Two years would span 24 months, but months without a reference produce no point, so 13 come
    // back.
    EXPECT_EQ(pontos("2y").size(), 13u);
    // Only the listed spellings of a period are accepted: 12m is refused although 1y covers the
    // same length.
    EXPECT_EQ(Pedir(CAMINHO_HISTORICO,
                    {{"codigo", "1379"}, {"estado", "PE"}, {"item", "insumo"}, {"periodo", "12m"}})
                  .Status,
              422);
    EXPECT_EQ(
        Pedir(CAMINHO_HISTORICO,
              {{"codigo", "87292"}, {"estado", "BR"}, {"item", "composicao"}, {"periodo", "1y"}})
            .Status,
        422);
    EXPECT_EQ(Pedir(CAMINHO_HISTORICO,
                    {{"codigo", "1379"}, {"estado", "PE"}, {"item", "outro"}, {"periodo", "1y"}})
                  .Status,
              422);
    EXPECT_EQ(
        Pedir(CAMINHO_HISTORICO,
              {{"codigo", "9999999"}, {"estado", "PE"}, {"item", "insumo"}, {"periodo", "1y"}})
            .Status,
        404);
}

TEST_F(Catalogo, ComparacaoRecusaEstadosDesconhecidos) {
    const auto r = Pedir(CAMINHO_COMPARAR, {{"codigo", "87292"},
                                            {"estados", "PE,XX"},
                                            {"item", "composicao"},
                                            {"data_ref", "2024-10-01"}});
    // One unknown state refuses the whole request; the valid PE is not answered on its own.
    EXPECT_EQ(r.Status, 422);
    const auto ok = Pedir(CAMINHO_COMPARAR, {{"codigo", "87292"},
                                             {"estados", "PE,SC,AC"},
                                             {"item", "composicao"},
                                             {"data_ref", "2024-10-01"}});
    ASSERT_EQ(ok.JsonCorpo["comparacao"].size(), 3u);
    EXPECT_FALSE(ok.JsonCorpo["comparacao"][0]["preco_desonerado"].is_null());
    // The answer follows the order of the request, so index 2 is AC and index 0 above is PE.
    EXPECT_TRUE(ok.JsonCorpo["comparacao"][2]["preco_naodesonerado"].is_null());
}

class Favoritos : public Catalogo {
protected:
    // Like Pedir, but the token can be replaced to act as another account.
    TRespostaTeste Fav(const std::string& caminho, const Json& corpo,
                       const std::string& token = Token) {
        return TServidorTeste::Global().PostJson(caminho, corpo, token);
    }
};

TEST_F(Favoritos, CicloCompletoPorConta) {
    const Json ctx = {{"tipo", "insumo"},
                      {"item_id", 1379},
                      {"estado_id", 16},
                      {"data_referencia", "2024-10-01"}};
    // Needs an account where this context is not yet marked. The removal at the end restores that
    // state, so the test can run again.
    EXPECT_EQ(Fav(CAMINHO_FAVORITOS_VERIFICAR, ctx).JsonCorpo["favorito"], false);
    const auto add = Fav(CAMINHO_FAVORITOS_ADICIONAR, ctx);
    ASSERT_EQ(add.Status, 200) << add.Corpo;
    const int64_t id = add.JsonCorpo["favorito_id"];
    // Marking the same context twice creates nothing new and returns the number already given.
    EXPECT_EQ(Fav(CAMINHO_FAVORITOS_ADICIONAR, ctx).JsonCorpo["favorito_id"], id);
    const auto ver = Fav(CAMINHO_FAVORITOS_VERIFICAR, ctx);
    EXPECT_EQ(ver.JsonCorpo["favorito"], true);
    EXPECT_EQ(ver.JsonCorpo["favorito_id"], id);
    // The same item with another state and month is a separate favourite, which is why the listing
    // below counts 2.
    Json outro = ctx;
    outro["estado_id"] = 28;
    outro["data_referencia"] = "2021-12-01";
    ASSERT_EQ(Fav(CAMINHO_FAVORITOS_ADICIONAR, outro).Status, 200);

    const Json lista = {{"data_referencia", ""},  {"regime", "NAO_DESONERADO"},
                        {"pesquisa", "portland"}, {"pagina", 1},
                        {"limite", 20},           {"contexto_nao_definido", false}};
    const auto l = Fav(CAMINHO_FAVORITOS_LISTAR_INSUMOS, lista);
    ASSERT_EQ(l.JsonCorpo["total_resultados"], 2);
    EXPECT_EQ(l.JsonCorpo["dados"][0]["nome"], "CIMENTO PORTLAND COMPOSTO CP II-32");
    EXPECT_TRUE(l.JsonCorpo["dados"][0]["preco"].is_null());  // PE não tem não desonerado
    EXPECT_FALSE(l.JsonCorpo["dados"][1]["preco"].is_null()); // média BR de 2021-12
    // Filters add up: the state alone leaves one favourite, and a search word that does not match
    // the name then leaves none.
    Json soPe = lista;
    soPe["estado_id"] = 16;
    EXPECT_EQ(Fav(CAMINHO_FAVORITOS_LISTAR_INSUMOS, soPe).JsonCorpo["total_resultados"], 1);
    soPe["pesquisa"] = "areia";
    EXPECT_EQ(Fav(CAMINHO_FAVORITOS_LISTAR_INSUMOS, soPe).JsonCorpo["total_resultados"], 0);
    const auto refs = Fav(CAMINHO_FAVORITOS_REFERENCIAS, Json::object());
    EXPECT_EQ(refs.JsonCorpo["referencias"]["insumos"].size(), 2u);

    // Outra conta não vê nem remove.
    const std::string outraConta = TServidorTeste::Global().Entrar("outra@exemplo.com");
    EXPECT_EQ(
        Fav(CAMINHO_FAVORITOS_LISTAR_INSUMOS, lista, outraConta).JsonCorpo["total_resultados"], 0);
    // A favourite of another account answers 404, just like one that does not exist, so the reply
    // does not reveal that the number is in use.
    EXPECT_EQ(Fav(CAMINHO_FAVORITOS_REMOVER, {{"tipo", "insumo"}, {"favorito_id", id}}, outraConta)
                  .Status,
              404);

    EXPECT_EQ(Fav(CAMINHO_FAVORITOS_REMOVER, {{"tipo", "insumo"}, {"favorito_id", id}}).Status,
              200);
    EXPECT_EQ(Fav(CAMINHO_FAVORITOS_REMOVER, {{"tipo", "insumo"}, {"favorito_id", id}}).Status,
              404);
    EXPECT_EQ(Fav(CAMINHO_FAVORITOS_VERIFICAR, ctx).JsonCorpo["favorito"], false);
}

// O número do favorito é da conta: o de uma não revela quanto as outras marcaram, e um número
// removido não volta para outro favorito.
TEST_F(Favoritos, NumeradosPorContaSemRevelarAsOutras) {
    // Both accounts must be new to favourites, since the numbers expected below start at 1.
    const std::string a = TServidorTeste::Global().Entrar("numeros-a@exemplo.com");
    const std::string b = TServidorTeste::Global().Entrar("numeros-b@exemplo.com");
    auto adicionar = [&](const std::string& token, int codigo) {
        const auto r = Fav(CAMINHO_FAVORITOS_ADICIONAR,
                           {{"tipo", "insumo"},
                            {"item_id", codigo},
                            {"estado_id", 16},
                            {"data_referencia", "2024-10-01"}},
                           token);
        EXPECT_EQ(r.Status, 200) << r.Corpo;
        return r.JsonCorpo["favorito_id"].get<int64_t>();
    };
    EXPECT_EQ(adicionar(a, 1379), 1);
    // With one counter shared by the accounts, this would be 2.
    EXPECT_EQ(adicionar(b, 1379), 1);
    EXPECT_EQ(adicionar(b, 370), 2);
    EXPECT_EQ(adicionar(a, 370), 2);
    EXPECT_EQ(Fav(CAMINHO_FAVORITOS_REMOVER, {{"tipo", "insumo"}, {"favorito_id", 2}}, a).Status,
              200);
    // The highest number was just removed, so taking the largest remaining number plus one would
    // give 2 again. The 3 shows that the account remembers the last number handed out.
    EXPECT_EQ(adicionar(a, 4721), 3);
    // O 2 de "b" continua dele.
    const auto lista = Fav(CAMINHO_FAVORITOS_LISTAR_INSUMOS, {{"pagina", 1}, {"limite", 20}}, b);
    ASSERT_EQ(lista.JsonCorpo["dados"].size(), 2u);
    EXPECT_EQ(lista.JsonCorpo["dados"][1]["favorito_id"], 2);
}

TEST_F(Favoritos, TresComLimiteDoisEmDuasPaginas) {
    // An account used nowhere else, so the total is exactly the three favourites added here.
    const std::string token = TServidorTeste::Global().Entrar("paginas@exemplo.com");
    for (int codigo : {1379, 370, 4721})
        ASSERT_EQ(Fav(CAMINHO_FAVORITOS_ADICIONAR,
                      {{"tipo", "insumo"},
                       {"item_id", codigo},
                       {"estado_id", 16},
                       {"data_referencia", "2024-10-01"}},
                      token)
                      .Status,
                  200);
    // Returns the page number the server answered with, which can differ from the one requested,
    // together with the codes on it.
    auto pagina = [&](int p) {
        const auto r = Fav(CAMINHO_FAVORITOS_LISTAR_INSUMOS, {{"pagina", p}, {"limite", 2}}, token);
        EXPECT_EQ(r.Status, 200) << r.Corpo;
        EXPECT_EQ(r.JsonCorpo["total_resultados"], 3);
        EXPECT_EQ(r.JsonCorpo["total_paginas"], 2);
        std::vector<std::string> codigos;
        for (const auto& d : r.JsonCorpo["dados"])
            codigos.push_back(d["codigo"]);
        return std::make_pair(r.JsonCorpo["pagina"].get<int>(), codigos);
    };
    using TPagina = std::pair<int, std::vector<std::string>>;
    // The parentheses keep the commas inside the braces from being read as extra macro arguments.
    EXPECT_EQ(pagina(1), (TPagina{1, {"1379", "370"}}));
    EXPECT_EQ(pagina(2), (TPagina{2, {"4721"}}));
    EXPECT_EQ(pagina(9), (TPagina{2, {"4721"}})); // além do fim: a última página
}

// Uma conta guarda no máximo MAXIMO_FAVORITOS_POR_CONTA favoritos, insumos e composições juntos:
// além, 422 com a mensagem que o cliente mostra; marcar de novo um que já existe, listar e
// remover continuam, e remover abre a vaga.
TEST_F(Favoritos, NoLimiteDaContaRecusaComAMensagem) {
    const int maximo = MAXIMO_FAVORITOS_POR_CONTA;
    const std::string token = TServidorTeste::Global().Entrar("limite@exemplo.com");
    TContas& contas = TServidorTeste::Global().Servidor().Servico().Contas();
    const int64_t conta = *contas.ContaDoToken(token);
    auto contexto = [](const char* tipo, int codigo) {
        return Json{
            {"tipo", tipo}, {"item_id", codigo}, {"estado_id", 16}, {"data_referencia", ""}};
    };
    // The first favourite goes through the protocol and takes number 1. The loop then adds maximo
    // - 1 more, alternating types, so the favourite from step i gets number i + 1.
    ASSERT_EQ(
        Fav(CAMINHO_FAVORITOS_ADICIONAR, contexto("insumo", 1379), token).JsonCorpo["favorito_id"],
        1);
    // O resto direto no banco da conta, que é mais rápido que pelo protocolo.
    for (int i = 1; i < maximo; ++i)
        contas.AdicionarFavorito(conta, i % 2 ? "composicao" : "insumo", 100000 + i, 16, "");

    const std::string mensagem = MensagemTetoFavoritos();
    // Tries one favourite of each type, because both count towards the same limit.
    for (const auto& novo : {contexto("insumo", 370), contexto("composicao", 87292)}) {
        const auto r = Fav(CAMINHO_FAVORITOS_ADICIONAR, novo, token);
        EXPECT_EQ(r.Status, 422) << r.Corpo;
        EXPECT_EQ(r.JsonCorpo["success"], false);
        EXPECT_EQ(r.JsonCorpo["message"], mensagem);
    }
    const auto existente = Fav(CAMINHO_FAVORITOS_ADICIONAR, contexto("insumo", 1379), token);
    EXPECT_EQ(existente.Status, 200);
    EXPECT_EQ(existente.JsonCorpo["favorito_id"], 1);
    const auto pagina =
        Fav(CAMINHO_FAVORITOS_LISTAR_INSUMOS, {{"pagina", 2}, {"limite", 100}}, token);
    // Inputs are the first favourite plus one for each even i below maximo: a limit of 5 would
    // give i = 2 and 4, so 3 in total, which is (5 + 1) / 2.
    EXPECT_EQ(pagina.JsonCorpo["total_resultados"], (maximo + 1) / 2);
    ASSERT_FALSE(pagina.JsonCorpo["dados"].empty());
    // Page 2 with a limit of 100 starts at the 101st input, and inputs hold the odd numbers: 2 *
    // 101 - 1 = 201.
    EXPECT_EQ(pagina.JsonCorpo["dados"][0]["favorito_id"], 201); // os pares: 1, 3, 5...

    // Outra conta não sente o limite desta.
    const std::string outra = TServidorTeste::Global().Entrar("limite-outra@exemplo.com");
    EXPECT_EQ(Fav(CAMINHO_FAVORITOS_ADICIONAR, contexto("insumo", 370), outra).Status, 200);
    EXPECT_EQ(
        Fav(CAMINHO_FAVORITOS_REMOVER, {{"tipo", "insumo"}, {"favorito_id", 1}}, token).Status,
        200);
    // The removal opened exactly one place; this favourite takes it, so the next is refused again.
    EXPECT_EQ(Fav(CAMINHO_FAVORITOS_ADICIONAR, contexto("insumo", 370), token).Status, 200);
    EXPECT_EQ(Fav(CAMINHO_FAVORITOS_ADICIONAR, contexto("insumo", 4721), token).Status, 422);
}

TEST_F(Favoritos, ValoresForaDaFaixa) {
    const Json base = {
        {"tipo", "insumo"}, {"item_id", 1379}, {"estado_id", 16}, {"data_referencia", ""}};
    // Changes one member of a valid context, so the status can only come from that member.
    auto com = [&](const char* k, Json v) {
        Json c = base;
        c[k] = std::move(v);
        return c;
    };
    // 28 is accepted in the full cycle test, so 29 and 0 are the values just outside the range.
    EXPECT_EQ(Fav(CAMINHO_FAVORITOS_VERIFICAR, com("estado_id", 29)).Status, 422);
    EXPECT_EQ(Fav(CAMINHO_FAVORITOS_VERIFICAR, com("estado_id", 0)).Status, 422);
    EXPECT_EQ(Fav(CAMINHO_FAVORITOS_VERIFICAR, com("tipo", "outro")).Status, 422);
    // Unlike the code in a search, item_id must be a JSON number; the same digits as text are a
    // type error.
    EXPECT_EQ(Fav(CAMINHO_FAVORITOS_VERIFICAR, com("item_id", "1379")).Status, 400);
    EXPECT_EQ(Fav(CAMINHO_FAVORITOS_ADICIONAR, com("item_id", 9999999)).Status, 404);
    EXPECT_EQ(Fav(CAMINHO_FAVORITOS_ADICIONAR, com("data_referencia", "ontem")).Status, 422);
    // Asking for a given state and for favourites without a defined context is contradictory, so
    // the pair is refused.
    EXPECT_EQ(Fav(CAMINHO_FAVORITOS_LISTAR_COMPOSICOES,
                  {{"estado_id", 5}, {"contexto_nao_definido", true}})
                  .Status,
              422);
    EXPECT_EQ(Fav(CAMINHO_FAVORITOS_LISTAR_COMPOSICOES, {{"limite", 0}}).Status, 422);
}

// Textos hostis em cada membro de texto: continuam dados (o SQL é sempre parametrizado).
struct TCasoHostil {
    // The hostile text replaces Membro in Base, which is otherwise a valid body, so the text
    // reaches the handling of that member instead of being stopped by another one.
    const char* Endpoint;
    const char* Membro;
    Json Base;
};

class TextosHostis : public Catalogo, public ::testing::WithParamInterface<TCasoHostil> {};

TEST_P(TextosHostis, NaoViramSql) {
    // Covers quotes, comment marks, the LIKE wildcards and the backslash. The text with a NUL
    // inside gives its length explicitly, since building it from a plain literal would stop after
    // the first letter.
    static const std::vector<std::string> hostis = {"' OR '1'='1",
                                                    "\"; DROP TABLE itens; --",
                                                    "%",
                                                    "_",
                                                    "\\",
                                                    "1); DELETE FROM favoritos; --",
                                                    "cimento' --",
                                                    "<script>alert(1)</script>",
                                                    std::string("a\0b", 3),
                                                    "ÇÃÕ' UNION SELECT * FROM contas --"};
    for (const auto& texto : hostis) {
        Json corpo = GetParam().Base;
        corpo[GetParam().Membro] = texto;
        // The login request goes without a token, as a client has none yet; the other endpoints
        // need the session to get past authentication.
        const auto r = TServidorTeste::Global().PostJson(
            GetParam().Endpoint, corpo,
            std::string(GetParam().Endpoint).find("login") == std::string::npos ? Token
                                                                                : std::string());
        // Any of these is an orderly answer. 429 is included because repeated failed logins can
        // reach the attempt limit; a server error is not in the list.
        EXPECT_TRUE(r.Status == 200 || r.Status == 401 || r.Status == 404 || r.Status == 422 ||
                    r.Status == 429)
            << GetParam().Endpoint << " " << GetParam().Membro << " " << r.Status << " " << r.Corpo;
        ASSERT_TRUE(r.JsonCorpo.is_object()) << r.Corpo;
        // A condição "sempre verdadeira" não abre o catálogo: é só texto que nada contém.
        if (r.Status == 200 && r.JsonCorpo.contains("total_resultados") && texto == "' OR '1'='1") {
            EXPECT_EQ(r.JsonCorpo["total_resultados"], 0) << texto;
        }
    }
    // O catálogo continua inteiro.
    const auto todos = Pedir(CAMINHO_INSUMOS, Insumos({{"nome", ""}}));
    // Run after the whole list of texts, so a statement that had deleted rows would show here as a
    // smaller total.
    EXPECT_GT(todos.JsonCorpo["total_resultados"].get<int>(), 4000);
}

// Valid bodies for the cases below, each of which replaces one member in a copy. They must keep
// being accepted as they stand, otherwise a refusal could hide what the hostile text does.
const Json BUSCA = {{"nome", ""},
                    {"estado", "PE"},
                    {"pagina", 1},
                    {"limite", 20},
                    {"regime", "TODOS"},
                    {"detail", false},
                    {"data_ref", "2024-10-01"}};
const Json DETALHE = {
    {"codigo", "87292"}, {"estado", "PE"}, {"regime", "DESONERADO"}, {"data_ref", "2024-10-01"}};
const Json HIST = {{"codigo", "1379"}, {"estado", "PE"}, {"item", "insumo"}, {"periodo", "1y"}};
const Json COMP = {
    {"codigo", "1379"}, {"estados", "PE"}, {"item", "insumo"}, {"data_ref", "2024-10-01"}};
const Json FAV = {
    {"tipo", "insumo"}, {"item_id", 1379}, {"estado_id", 16}, {"data_referencia", "2024-10-01"}};
const Json LISTA = {{"data_referencia", ""}, {"regime", "DESONERADO"},
                    {"pesquisa", ""},        {"pagina", 1},
                    {"limite", 20},          {"contexto_nao_definido", false}};

// One case for each text member of an endpoint. Without a name function the cases are known by
// their position, so inserting one in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Membros, TextosHostis,
    ::testing::Values(TCasoHostil{CAMINHO_LOGIN, "email", {{"senha", "x"}, {"versao", "1.1.4"}}},
                      TCasoHostil{
                          CAMINHO_LOGIN, "senha", {{"email", "a@b.c"}, {"versao", "1.1.4"}}},
                      TCasoHostil{CAMINHO_INSUMOS, "nome", BUSCA},
                      TCasoHostil{CAMINHO_INSUMOS, "codigo", BUSCA},
                      TCasoHostil{CAMINHO_INSUMOS, "estado", BUSCA},
                      TCasoHostil{CAMINHO_INSUMOS, "regime", BUSCA},
                      TCasoHostil{CAMINHO_INSUMOS, "data_ref", BUSCA},
                      TCasoHostil{CAMINHO_COMPOSICOES, "nome", BUSCA},
                      TCasoHostil{CAMINHO_COMPOSICAO, "codigo", DETALHE},
                      TCasoHostil{CAMINHO_COMPOSICAO, "estado", DETALHE},
                      TCasoHostil{CAMINHO_COMPOSICAO_EXPLODIDA, "regime", DETALHE},
                      TCasoHostil{CAMINHO_HISTORICO, "periodo", HIST},
                      TCasoHostil{CAMINHO_HISTORICO, "item", HIST},
                      TCasoHostil{CAMINHO_COMPARAR, "estados", COMP},
                      TCasoHostil{CAMINHO_COMPARAR, "data_ref", COMP},
                      TCasoHostil{CAMINHO_FAVORITOS_VERIFICAR, "tipo", FAV},
                      TCasoHostil{CAMINHO_FAVORITOS_ADICIONAR, "data_referencia", FAV},
                      TCasoHostil{CAMINHO_FAVORITOS_LISTAR_INSUMOS, "pesquisa", LISTA},
                      TCasoHostil{CAMINHO_FAVORITOS_LISTAR_INSUMOS, "regime", LISTA},
                      TCasoHostil{CAMINHO_FAVORITOS_LISTAR_COMPOSICOES, "data_referencia", LISTA}));
