// A escrita direta da resposta da busca dá os mesmos bytes que a árvore nlohmann de antes
// (apoio_registros_arvore.h): textos com escape, números, e páginas do catálogo real — todas as
// páginas de vários contextos, pesquisas, códigos, o detalhe do insumo, página vazia, a última e
// além do fim.

#include "apoio_registros_arvore.h"
#include "apoio_servidor.h"
#include "escrita_json.h"
#include "resposta_busca.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

using namespace velquin::referencia;
using namespace velquin::referencia::teste;

namespace {

// Compact output (indent -1) that leaves accented UTF-8 bytes as they are, since ensure_ascii is
// false. The replace handler turns invalid UTF-8 into U+FFFD; the default strict handler would
// throw on inputs such as "\xff\xfe" and the comparison would never run.
std::string DumpNlohmann(const Json& valor) {
    return valor.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The parameter is std::string rather than const char* so that a zero byte inside the text
// survives: "nulo\0meio" is passed with its length, 4 + 1 + 4 = 9.
class EscritaTexto : public ::testing::TestWithParam<std::string> {};

// Two entry points are held to the same reference bytes: the writer that appends to an existing
// string and TextoJson, which returns the text.
TEST_P(EscritaTexto, MesmosBytesQueONlohmann) {
    std::string saida;
    TEscritaJson(saida).Texto(GetParam());
    EXPECT_EQ(saida, DumpNlohmann(Json(GetParam())));
    EXPECT_EQ(TextoJson(GetParam()), DumpNlohmann(Json(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(
    Textos, EscritaTexto,
    ::testing::Values(std::string(), "CIMENTO PORTLAND", "aspas \"duplas\"", "barra \\ invertida",
                      "barra / comum", "linha\nnova\ttab\rretorno", std::string("nulo\0meio", 9),
                      "\x01\x1f\x7f", "água fria, AÇO CA-50", "\xc2\x89 controle C1",
                      "inválido \xff\xfe fim", "cortado \xc3", "!EM PROCESSO DE DESATIVACAO!",
                      "emoji \xf0\x9f\x98\x80", "<tag> & 'simples'"));

class EscritaReal : public ::testing::TestWithParam<double> {};

// Comparing the written text rather than the numbers lets NaN take part, as it is never equal to
// itself.
TEST_P(EscritaReal, MesmosBytesQueONlohmann) {
    std::string saida;
    TEscritaJson(saida).Real(GetParam());
    EXPECT_EQ(saida, DumpNlohmann(Json(GetParam())));
}

// These values pin the number format: 1.0 keeps its ".0", -0.0 keeps its sign, 0.1 + 0.2 needs all
// its digits (0.30000000000000004), and NaN and infinity become null because JSON has no form for
// them. The rounding case gives 2.68.
INSTANTIATE_TEST_SUITE_P(Numeros, EscritaReal,
                         ::testing::Values(0.0, -0.0, 1.0, 12.5, 0.57, 1234567.89, 0.1 + 0.2, 1e-7,
                                           1e21, 123456789012345678.0, -3.14, 99.99,
                                           std::round(2.675 * 100.0) / 100.0,
                                           std::numeric_limits<double>::quiet_NaN(),
                                           std::numeric_limits<double>::infinity(),
                                           std::numeric_limits<double>::denorm_min()));

// No call here asks for a comma, so the writer has to place each one itself, including after an
// empty list or object closes. The expected text is
// {"a":-7,"vazia":[],"lista":[1,{},null,false,"x"]}.
TEST(Escrita, ObjetosListasEVirgulas) {
    std::string saida;
    TEscritaJson j(saida);
    j.AbrirObjeto();
    j.Membro("a");
    j.Inteiro(-7);
    j.Membro("vazia");
    j.AbrirLista();
    j.FecharLista();
    j.Membro("lista");
    j.AbrirLista();
    j.Inteiro(1);
    j.AbrirObjeto();
    j.FecharObjeto();
    j.Nulo();
    j.Booleano(false);
    // Pronto receives text that is already JSON, so the argument carries its own quotes; Texto
    // would have escaped them.
    j.Pronto("\"x\"");
    j.FecharLista();
    j.FecharObjeto();
    // The members are not in alphabetical order, so this match also depends on Json keeping
    // insertion order.
    EXPECT_EQ(saida, DumpNlohmann(Json{{"a", -7},
                                       {"vazia", Json::array()},
                                       {"lista", {1, Json::object(), nullptr, false, "x"}}}));
}

class EscritaBusca : public ::testing::Test {
protected:
    // The catalogue is built once for the suite and shared by its tests, which only query it.
    static void SetUpTestSuite() { Catalogo = std::make_unique<TCatalogo>(CatalogoDeTestes()); }
    static void TearDownTestSuite() { Catalogo.reset(); }

    static TFiltroBusca Filtro(const char* tipo, const char* mes, const char* uf,
                               std::vector<std::string> palavras = {}, int pagina = 1,
                               int limite = 20, std::string regime = "") {
        TFiltroBusca f;
        f.Tipo = tipo;
        f.Mes = mes;
        f.Uf = uf;
        f.Palavras = std::move(palavras);
        f.Pagina = pagina;
        f.Limite = limite;
        f.Regime = std::move(regime);
        return f;
    }

    // As duas escritas da mesma página; devolve o total de páginas.
    static int Conferir(const TFiltroBusca& f, bool detalhe = false) {
        const std::string escrita = EscreverBusca(*Catalogo, f, detalhe);
        const std::string arvore = BuscaComoArvore(*Catalogo, f, detalhe);
        // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns
        // void and this one must still return the page count.
        EXPECT_EQ(escrita, arvore) << f.Tipo << " " << f.Mes << " " << f.Uf << " página "
                                   << f.Pagina << " limite " << f.Limite;
        // The count comes from the reference tree, so a mistake in the direct writer cannot change
        // how many pages the callers go through.
        return Json::parse(arvore)["total_paginas"].get<int>();
    }

    static std::unique_ptr<TCatalogo> Catalogo;
};

std::unique_ptr<TCatalogo> EscritaBusca::Catalogo;

// Cada item de cada contexto passa pela escrita: todas as descrições reais (acentos, aspas,
// "<U+0089>", 323 caracteres) e todos os preços (nulos, zero, centavos).
TEST_F(EscritaBusca, TodasAsPaginasDeVariosContextos) {
    for (const auto& [tipo, mes, uf] :
         std::vector<std::tuple<const char*, const char*, const char*>>{{"I", "2024-10", "PE"},
                                                                        {"C", "2024-10", "PE"},
                                                                        {"I", "2021-12", "BR"},
                                                                        {"C", "2021-12", "MG"},
                                                                        {"I", "2022-06", "AC"}}) {
        // Page 1 is checked here and also supplies the page count that bounds the loop below.
        const int paginas = Conferir(Filtro(tipo, mes, uf, {}, 1, 100));
        // Guards against a context that is almost empty, where the loop would pass while comparing
        // next to nothing.
        EXPECT_GT(paginas, 10) << tipo << mes << uf;
        for (int p = 2; p <= paginas + 1; ++p) // a última e uma além do fim
            Conferir(Filtro(tipo, mes, uf, {}, p, 100));
    }
}

TEST_F(EscritaBusca, PesquisasCodigosERegimes) {
    struct TCaso {
        TFiltroBusca Filtro;
        bool Detalhe;
    };
    // Takes the filter by value and returns the changed copy, so a code search can be built inside
    // the list of cases.
    auto porCodigo = [](TFiltroBusca f, int codigo) {
        f.Codigo = codigo;
        return f;
    };
    // The small limits (3 and 7) put the requested page in the middle of a result, with pages
    // before it.
    const std::vector<TCaso> casos = {
        {Filtro("I", "2024-10", "PE", {"cimento"}), false},
        {Filtro("I", "2024-10", "PE", {"cimento"}), true},
        {Filtro("I", "2024-10", "PE", {"cimento", "portland"}, 2, 3), true},
        {Filtro("I", "2021-12", "BR", {"tubo", "pvc"}, 1, 100), true},
        {Filtro("I", "2024-09", "PE", {"areia"}, 1, 50, "D"), true},
        {Filtro("I", "2024-10", "PE", {}, 1, 100, "N"), true},
        {Filtro("I", "2024-10", "PE", {}, 1, 20, "S"), false},
        {Filtro("C", "2024-10", "PE", {"argamassa"}, 3, 7), false},
        {Filtro("C", "2024-02", "SC", {"concreto", "fck"}, 1, 100), false},
        {Filtro("I", "2024-10", "PE", {"xyzzy"}), true},         // página vazia
        {Filtro("I", "1999-01", "PE", {"cimento"}), false},      // mês sem dados
        {Filtro("C", "2024-10", "BR", {"argamassa"}), false},    // contexto sem lista
        {Filtro("I", "2024-10", "PE", {"cimento"}, 9999), true}, // além do fim: a última
        {porCodigo(Filtro("I", "2024-10", "PE"), 1379), true},
        {porCodigo(Filtro("I", "2024-10", "PE"), 13790), true},
        {porCodigo(Filtro("C", "2024-10", "PE"), 87292), false},
    };
    for (const auto& c : casos)
        Conferir(c.Filtro, c.Detalhe);
}

// Com "detail", a variação mensal e a origem de todos os insumos de um mês que tem o anterior.
TEST_F(EscritaBusca, DetalheDeTodosOsInsumosDeUmMes) {
    const int paginas = Conferir(Filtro("I", "2024-10", "PE", {}, 1, 100), true);
    for (int p = 2; p <= paginas; ++p)
        Conferir(Filtro("I", "2024-10", "PE", {}, p, 100), true);
}

} // namespace
