// Valor por extenso do fecho do orçamento: palavras de cada grupo, "e" entre grupos, singular
// e plural das escalas, "de reais" depois de milhão redondo, centavos sozinhos.

#include "orcamento/valor_extenso.h"

#include <gtest/gtest.h>

using namespace velquin;

namespace {

// One row of the table below: an amount in centavos and the exact text expected for it, so 2'150
// stands for 21 reais and 50 centavos.
struct CasoExtenso {
    long long centavos;
    const char* texto;
};

// Holds no state of its own; it only lets one test body run once for each row.
class ValorPorExtenso : public testing::TestWithParam<CasoExtenso> {};

// The QString becomes a std::string before the comparison, so it is the characters of texto that
// are compared, accents included, not the pointer. The amount is streamed to identify the failing
// row.
TEST_P(ValorPorExtenso, EscritoComoNumUmChequeOuContrato) {
    const auto& c = GetParam();
    EXPECT_EQ(EscreverReaisPorExtenso(c.centavos).toStdString(), c.texto) << c.centavos;
}

// The rows sit on the edges where the wording changes. A last group that is below 100 or a round
// hundred takes "e" after the thousands: 1'001 reais gives "mil e um" and 1'500 gives "mil e
// quinhentos", while 1'234 gives "mil duzentos e trinta e quatro".
INSTANTIATE_TEST_SUITE_P(
    Orcamento, ValorPorExtenso,
    testing::Values(
        CasoExtenso{0, "zero reais"}, CasoExtenso{1, "um centavo"},
        CasoExtenso{99, "noventa e nove centavos"}, CasoExtenso{100, "um real"},
        CasoExtenso{101, "um real e um centavo"}, CasoExtenso{200, "dois reais"},
        CasoExtenso{1'400, "catorze reais"},
        CasoExtenso{2'150, "vinte e um reais e cinquenta centavos"},
        CasoExtenso{10'000, "cem reais"}, CasoExtenso{10'100, "cento e um reais"},
        CasoExtenso{99'999, "novecentos e noventa e nove reais e noventa e nove centavos"},
        CasoExtenso{100'000, "mil reais"}, CasoExtenso{100'100, "mil e um reais"},
        CasoExtenso{110'000, "mil e cem reais"}, CasoExtenso{150'000, "mil e quinhentos reais"},
        CasoExtenso{123'456, "mil duzentos e trinta e quatro reais e cinquenta e seis centavos"},
        CasoExtenso{202'000, "dois mil e vinte reais"},
        CasoExtenso{3'500'000, "trinta e cinco mil reais"},
        CasoExtenso{3'550'000, "trinta e cinco mil e quinhentos reais"},
        CasoExtenso{100'000'000, "um milhão de reais"},
        CasoExtenso{100'000'001, "um milhão de reais e um centavo"},
        CasoExtenso{100'100'000, "um milhão e mil reais"},
        CasoExtenso{150'000'000, "um milhão e quinhentos mil reais"},
        CasoExtenso{123'456'789, "um milhão duzentos e trinta e quatro mil quinhentos e sessenta "
                                 "e sete reais e oitenta e nove centavos"},
        CasoExtenso{200'000'000'000, "dois bilhões de reais"},
        CasoExtenso{100'000'000'100, "um bilhão e um reais"},
        CasoExtenso{-2'150, "menos vinte e um reais e cinquenta centavos"}));

TEST(ValorPorExtensoLimites, AlemDosQuintilhoesEscreveOsAlgarismos) {
    TCentavos enorme = 1;
    // Starting from 1 centavo, 23 multiplications give 10^23 centavos. That is beyond a 64-bit
    // integer, so this amount cannot be a row of the table above, whose field is long long, and
    // TCentavos has to be wider.
    for (int i = 0; i < 23; ++i)
        enorme *= 10; // 10^21 reais
    EXPECT_EQ(EscreverReaisPorExtenso(enorme), FormatarDinheiro(enorme));
}

} // namespace
