// Catálogo: regra do membro de busca, limites de página e os corpos enviados.

#include "domain/caminhos_api.h"
#include "domain/codigos.h"
#include "service/apoio_servico.h"

#include <gtest/gtest.h>

using namespace velquin;
using namespace velquin::teste;

namespace {

// Calls the catalogue queries against the fixture's test server and checks the JSON that reached
// it. Two tables feed parameterised tests: one covers how the search text becomes a member of the
// body, the other how page and limit are corrected. Each test sets the server's reply, makes the
// call and then reads the last request recorded, which has to happen before the next call replaces
// it. The remaining tests cover the single-item query, the detail flag and the list of references.
const std::string PAGINA_OK = R"({"success":true,"pagina":1,"total_paginas":1,"dados":[]})";

struct TCasoBusca {
    // Becomes the suffix of the test name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* Nome;
    QString Texto;
    std::string MembroInsumos;     // início do corpo de insumos até "estado"
    std::string MembroComposicoes; // idem para composições ("" sem membro)
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name in failures;
// without it the parameter would be shown as raw bytes.
void PrintTo(const TCasoBusca& caso, std::ostream* os) {
    *os << caso.Nome;
}

// The two queries read the same trimmed text differently. Insumos take plain ASCII digits as a
// code and keep them as text, zeros included; composições take a signed integer and send a number,
// so 00123 gives "00123" in one and 123 in the other. The value has to fit in 32 bits, however
// many zeros precede it: 2147483647 is a code, 2147483648 goes to nome. With -7 only composições
// see a code. Blank text sends an empty nome for insumos and no search member for composições.
std::vector<TCasoBusca> CasosBusca() {
    const auto T = [](const char* t) { return QString::fromUtf8(t); };
    return {
        {"ZerosAEsquerdaComBrancos", T("  00123  "), R"("codigo":"00123")", R"("codigo":123)"},
        {"DigitosComLetra", T("12a"), R"("nome":"12a")", R"("nome":"12a")"},
        {"Palavra", T("cimento"), R"("nome":"cimento")", R"("nome":"cimento")"},
        {"Acentos", T(" argamassa de cimento "), R"("nome":"argamassa de cimento")",
         R"("nome":"argamassa de cimento")"},
        {"Vazio", T(""), R"("nome":"")", ""},
        {"SoBrancos", T("   "), R"("nome":"")", ""},
        {"Negativo", T("-7"), R"("nome":"-7")", R"("codigo":-7)"},
        {"ComMais", T("+5"), R"("nome":"+5")", R"("codigo":5)"},
        {"SoSinal", T("-"), R"("nome":"-")", R"("nome":"-")"},
        {"OnzeDigitos", T("12345678901"), R"("nome":"12345678901")", R"("nome":"12345678901")"},
        {"MaximoDe32Bits", T("2147483647"), R"("codigo":"2147483647")", R"("codigo":2147483647)"},
        {"AcimaDe32Bits", T("2147483648"), R"("nome":"2147483648")", R"("nome":"2147483648")"},
        {"MinimoDe32Bits", T("-2147483648"), R"("nome":"-2147483648")", R"("codigo":-2147483648)"},
        {"AbaixoDe32Bits", T("-2147483649"), R"("nome":"-2147483649")", R"("nome":"-2147483649")"},
        {"MuitosZerosQueCabem", T("0000000000002147483647"), R"("codigo":"0000000000002147483647")",
         R"("codigo":2147483647)"},
        {"DigitosNaoAscii", T("١٢٣"), R"("nome":"١٢٣")", R"("nome":"١٢٣")"},
        {"EspacoNoMeio", T("12 34"), R"("nome":"12 34")", R"("nome":"12 34")"},
    };
}

class BuscaCatalogo : public ServicoTeste, public ::testing::WithParamInterface<TCasoBusca> {};

// Compares the body as text, not as parsed JSON, so a change in the order of the members fails
// too.
TEST_P(BuscaCatalogo, MembroDeBuscaEOrdemDosMembros) {
    const TCasoBusca& caso = GetParam();
    FServidor.ResponderPadrao(Resposta::Com(200, PAGINA_OK));
    Json r;
    QString m;
    ASSERT_TRUE(ConsultarInsumos(caso.Texto, QStringLiteral("SP"), QStringLiteral("DESONERADO"),
                                 QStringLiteral("2025-03-01"), 2, 50, false, r, m));
    EXPECT_EQ(FServidor.UltimaRequisicao().Caminho, CAMINHO_INSUMOS);
    EXPECT_EQ(
        CorpoEnviado(),
        "{" + caso.MembroInsumos +
            R"(,"estado":"SP","pagina":2,"limite":50,"regime":"DESONERADO","detail":false,"data_ref":"2025-03-01"})");

    ASSERT_TRUE(ConsultarComposicoes(caso.Texto, QStringLiteral("RJ"),
                                     QStringLiteral("NAO_DESONERADO"), QStringLiteral("2025-02-01"),
                                     3, 10, r, m));
    EXPECT_EQ(FServidor.UltimaRequisicao().Caminho, CAMINHO_COMPOSICOES);
    // The comma goes with the search member: blank text produces neither, and the body then has to
    // open directly with estado.
    const std::string membro = caso.MembroComposicoes.empty() ? "" : caso.MembroComposicoes + ",";
    EXPECT_EQ(
        CorpoEnviado(),
        "{" + membro +
            R"("estado":"RJ","pagina":3,"limite":10,"regime":"NAO_DESONERADO","data_ref":"2025-02-01"})");
}

INSTANTIATE_TEST_SUITE_P(Tabela, BuscaCatalogo, ::testing::ValuesIn(CasosBusca()),
                         [](const auto& info) { return std::string(info.param.Nome); });

// The cases carry no name, so GoogleTest numbers them by position in the table.
struct TCasoPagina {
    int Pagina, Limite, PaginaEnviada, LimiteEnviado;
};

class LimitesPagina : public ServicoTeste, public ::testing::WithParamInterface<TCasoPagina> {};

TEST_P(LimitesPagina, CorrigidosAntesDoEnvio) {
    const TCasoPagina& caso = GetParam();
    FServidor.ResponderPadrao(Resposta::Com(200, PAGINA_OK));
    Json r;
    QString m;
    // Both queries must apply the same correction, so each case runs through the two of them.
    for (const bool insumos : {true, false}) {
        ASSERT_TRUE(insumos ? ConsultarInsumos(QString(), QStringLiteral("SP"), REGIME_DESONERADO,
                                               QStringLiteral("2025-03-01"), caso.Pagina,
                                               caso.Limite, false, r, m)
                            : ConsultarComposicoes(QString(), QStringLiteral("SP"),
                                                   REGIME_DESONERADO, QStringLiteral("2025-03-01"),
                                                   caso.Pagina, caso.Limite, r, m));
        const Json corpo = Json::parse(FServidor.UltimaRequisicao().Corpo);
        EXPECT_EQ(corpo["pagina"], caso.PaginaEnviada);
        EXPECT_EQ(corpo["limite"], caso.LimiteEnviado);
    }
}

// A page below 1 becomes 1, and the largest int passes unchanged. A limit below 1 becomes 20, not
// 1, and one above 100 becomes 100: {-5, -1} is sent as 1 and 20, {3, 500} as 3 and 100. Limits of
// exactly 1 and 100 are the edges that pass as they are.
INSTANTIATE_TEST_SUITE_P(Tabela, LimitesPagina,
                         ::testing::Values(TCasoPagina{0, 0, 1, 20}, TCasoPagina{-5, -1, 1, 20},
                                           TCasoPagina{3, 500, 3, 100}, TCasoPagina{1, 100, 1, 100},
                                           TCasoPagina{7, 1, 7, 1},
                                           TCasoPagina{2147483647, 101, 2147483647, 100}));

using Catalogo = ServicoTeste;

TEST_F(Catalogo, ConsultarInsumoPedeUmItemComDetalhes) {
    FServidor.ResponderPadrao(Resposta::Com(200, PAGINA_OK));
    Json r;
    QString m;
    ASSERT_TRUE(ConsultarInsumo(QStringLiteral(" 00087 "), QStringLiteral("BR"),
                                QStringLiteral("2025-03-01"), r, m));
    EXPECT_EQ(
        CorpoEnviado(),
        R"({"codigo":"00087","estado":"BR","pagina":1,"limite":1,"regime":"TODOS","detail":true,"data_ref":"2025-03-01"})");
    // The caller receives the root of the reply, not an item taken out of dados.
    EXPECT_EQ(r["pagina"], 1);
}

TEST_F(Catalogo, DetalheVerdadeiroEhBooleano) {
    FServidor.ResponderPadrao(Resposta::Com(200, PAGINA_OK));
    Json r;
    QString m;
    ASSERT_TRUE(ConsultarInsumos(QStringLiteral("areia"), QStringLiteral("SP"), REGIME_SEM_ENCARGOS,
                                 QStringLiteral("2025-03-01"), 1, 20, true, r, m));
    EXPECT_TRUE(Json::parse(FServidor.UltimaRequisicao().Corpo)["detail"].is_boolean());
    EXPECT_EQ(Json::parse(FServidor.UltimaRequisicao().Corpo)["detail"], true);
}

// The extra member x must survive, and the text comparison also requires the members to keep the
// order in which they arrived.
TEST_F(Catalogo, ReferenciasDevolvemARaizInteira) {
    FServidor.Responder(
        CAMINHO_REFERENCIAS,
        Resposta::Com(200, R"({"success":true,"referencias":["2025-03-01"],"x":1})"));
    Json r;
    QString m;
    ASSERT_TRUE(ObterReferencias(r, m));
    EXPECT_EQ(r.dump(), R"({"success":true,"referencias":["2025-03-01"],"x":1})");
}

} // namespace
