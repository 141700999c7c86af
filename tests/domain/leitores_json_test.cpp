/*
 * Checks how one named member of a JSON object is read as text, as a number, as a price and as a
 * 32-bit integer. Each table row gives the member as raw JSON, which is wrapped in a small object
 * and passed to the readers, so their answers for the same input can be compared. Further tests
 * cover non-finite numbers, which JSON text cannot express, and values that are not objects at
 * all.
 */
#include "domain/leitores_json.h"

#include <gtest/gtest.h>
#include <limits>

using namespace velquin;

namespace {

// Um item de resposta com o membro "v" escrito como JSON cru.
Json Item(const char* valorJson) {
    // The argument must be valid JSON by itself, so a text value brings its own escaped quotes.
    return Json::parse(std::string("{\"v\":") + valorJson + "}");
}

} // namespace

// When temNumero is false, numero must be 0, because the same field is compared with both numeric
// readers.
struct CasoLeitura {
    const char* json;  // valor do membro "v"; nullptr para membro ausente
    const char* texto; // LerTexto
    bool temNumero;    // TentarLerNumero
    double numero;     // LerNumero
    const char* preco; // FormatarPreco
};

class LeitoresJson : public testing::TestWithParam<CasoLeitura> {};

TEST_P(LeitoresJson, TextoNumeroEPreco) {
    const CasoLeitura& c = GetParam();
    // A null pointer builds an object without "v", which is a different input from "v" holding
    // null, though both must read alike.
    const Json item = c.json ? Item(c.json) : Json::parse(R"({"outro":1})");
    EXPECT_EQ(LerTexto(item, "v"), QString::fromUtf8(c.texto));
    // Starts at -1 so that the failing rows prove the reader writes 0 to the output instead of
    // leaving it alone.
    double lido = -1;
    EXPECT_EQ(TentarLerNumero(item, "v", lido), c.temNumero);
    EXPECT_DOUBLE_EQ(lido, c.numero);
    EXPECT_DOUBLE_EQ(LerNumero(item, "v"), c.numero);
    EXPECT_EQ(FormatarPreco(item, "v"), QString::fromUtf8(c.preco));
}

// Text counts as a number only if all of it is one, with "." for decimals; surrounding spaces are
// accepted, but "12,5", "1e" and "0x10" are refused. Overflow is refused while underflow reads as
// 0. Booleans have text but no number, and lists and objects have neither. The last row is 2^64 -
// 1: the text keeps every digit, but the nearest double is one higher, so the price ends in 616.
INSTANTIATE_TEST_SUITE_P(
    Membros, LeitoresJson,
    testing::Values(
        CasoLeitura{nullptr, "", false, 0, "-"}, CasoLeitura{"null", "", false, 0, "-"},
        CasoLeitura{"0", "0", true, 0, "R$ 0,00"},
        CasoLeitura{"12.5", "12.5", true, 12.5, "R$ 12,50"},
        CasoLeitura{"3.0", "3", true, 3, "R$ 3,00"}, CasoLeitura{"-7", "-7", true, -7, "R$ -7,00"},
        CasoLeitura{"1234567.891", "1234567.891", true, 1234567.891, "R$ 1.234.567,89"},
        CasoLeitura{"1e20", "1e+20", true, 1e20, "R$ 100.000.000.000.000.000.000,00"},
        // Um expoente que estoura não é um número que se possa mostrar.
        CasoLeitura{"\"1e999\"", "1e999", false, 0, "-"},
        CasoLeitura{"\"1e-999\"", "1e-999", true, 0, "R$ 0,00"},
        CasoLeitura{"\"87.35\"", "87.35", true, 87.35, "R$ 87,35"},
        CasoLeitura{"\" 87.35 \"", " 87.35 ", true, 87.35, "R$ 87,35"},
        CasoLeitura{"\"-.5\"", "-.5", true, -0.5, "R$ -0,50"},
        CasoLeitura{"\"+2.5E2\"", "+2.5E2", true, 250, "R$ 250,00"},
        CasoLeitura{"\"12,5\"", "12,5", false, 0, "-"},
        CasoLeitura{"\"1.234,50\"", "1.234,50", false, 0, "-"},
        CasoLeitura{"\"abc\"", "abc", false, 0, "-"}, CasoLeitura{"\"\"", "", false, 0, "-"},
        CasoLeitura{"\"   \"", "   ", false, 0, "-"}, CasoLeitura{"\"inf\"", "inf", false, 0, "-"},
        CasoLeitura{"\"nan\"", "nan", false, 0, "-"},
        CasoLeitura{"\"0x10\"", "0x10", false, 0, "-"}, CasoLeitura{"\"1e\"", "1e", false, 0, "-"},
        CasoLeitura{"\".\"", ".", false, 0, "-"},
        CasoLeitura{"\"São Paulo\"", "São Paulo", false, 0, "-"},
        CasoLeitura{"true", "true", false, 0, "-"}, CasoLeitura{"false", "false", false, 0, "-"},
        CasoLeitura{"[1]", "", false, 0, "-"}, CasoLeitura{"{\"a\":1}", "", false, 0, "-"},
        CasoLeitura{"18446744073709551615", "18446744073709551615", true, 18446744073709551615.0,
                    "R$ 18.446.744.073.709.551.616,00"}));

// valor is not compared when lido is false.
struct CasoInteiro {
    const char* json; // valor do membro "v"; nullptr para membro ausente
    bool lido;
    int valor;
};

class LeitorInteiro : public testing::TestWithParam<CasoInteiro> {};

TEST_P(LeitorInteiro, InteiroDe32Bits) {
    const CasoInteiro& c = GetParam();
    const Json item = c.json ? Item(c.json) : Json::parse(R"({"outro":1})");
    // No row expects -99, so finding it afterwards shows that the output was not touched. This
    // differs from TentarLerNumero, which writes 0 on failure.
    int valor = -99;
    EXPECT_EQ(LerInteiro(item, "v", valor), c.lido);
    EXPECT_EQ(valor, c.lido ? c.valor : -99); // na falha, o valor de antes fica
}

// Fractions are cut toward zero, so 2.9 gives 2 and -2.9 gives -2. Both ends of the range are
// accepted and one step beyond is refused, not wrapped. The minimum is written as -2147483647 - 1
// because 2147483648 does not fit in an int before the minus applies.
INSTANTIATE_TEST_SUITE_P(
    Membros, LeitorInteiro,
    testing::Values(CasoInteiro{nullptr, false, 0}, CasoInteiro{"null", false, 0},
                    CasoInteiro{"0", true, 0}, CasoInteiro{"26", true, 26},
                    CasoInteiro{"2.9", true, 2}, CasoInteiro{"-2.9", true, -2},
                    CasoInteiro{"\"26\"", true, 26}, CasoInteiro{"\" 12 \"", true, 12},
                    CasoInteiro{"2147483647", true, 2147483647},
                    CasoInteiro{"-2147483648", true, -2147483647 - 1},
                    CasoInteiro{"2147483648", false, 0}, CasoInteiro{"-2147483649", false, 0},
                    CasoInteiro{"1e300", false, 0}, CasoInteiro{"\"abc\"", false, 0},
                    CasoInteiro{"\"12,5\"", false, 0}, CasoInteiro{"true", false, 0},
                    CasoInteiro{"[1]", false, 0}, CasoInteiro{"{\"a\":1}", false, 0}));

TEST(LeitoresJson, MembroNaoFinito) {
    for (const double d :
         {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::quiet_NaN()}) {
        // Built in memory, since the parser has no notation for infinity or NaN.
        const Json item = {{"v", d}};
        double lido = -1;
        EXPECT_FALSE(TentarLerNumero(item, "v", lido));
        EXPECT_DOUBLE_EQ(lido, 0);
        EXPECT_EQ(LerTexto(item, "v"), QString());
        EXPECT_EQ(FormatarPreco(item, "v"), QStringLiteral("-"));
    }
}

// Covers null, a list, a text and a number in place of the object: each must give the same
// defaults as an absent member, without throwing.
TEST(LeitoresJson, ObjetoAusenteOuQueNaoEObjeto) {
    for (const Json& nao : {Json(), Json::array({1, 2}), Json("texto"), Json(5)}) {
        EXPECT_EQ(LerTexto(nao, "v"), QString());
        EXPECT_DOUBLE_EQ(LerNumero(nao, "v"), 0);
        EXPECT_EQ(FormatarPreco(nao, "v"), QStringLiteral("-"));
    }
    // A null member name finds nothing, even in an object that has members.
    EXPECT_EQ(LerTexto(Item("1"), nullptr), QString());
}
