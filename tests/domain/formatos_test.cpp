/*
 * Pins the text that amounts and plain numbers turn into: "." between thousands, "," before the
 * decimals, and "-" for infinities and NaN. A table drives the currency cases, and separate tests
 * cover other decimal counts and a changed process locale.
 */
#include "domain/dinheiro.h"
#include "domain/leitores_json.h"

#include <QLocale>
#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

using namespace velquin;

struct CasoMoeda {
    double valor;
    const char* texto;
};

class Moeda : public testing::TestWithParam<CasoMoeda> {};

TEST_P(Moeda, SeparadoresFixosEArredondamento) {
    EXPECT_EQ(FormatarMoeda(GetParam().valor), QString::fromUtf8(GetParam().texto));
}

// Halves round away from zero, judged on the decimal value as written: 1.005 is stored slightly
// below that, yet must give 1,01. A negative that rounds to zero loses its sign, so -0.004 gives
// 0,00 while -0.005 gives -0,01.
INSTANTIATE_TEST_SUITE_P(
    Formatos, Moeda,
    testing::Values(CasoMoeda{0, "R$ 0,00"}, CasoMoeda{1234.5, "R$ 1.234,50"},
                    CasoMoeda{1234567.891, "R$ 1.234.567,89"}, CasoMoeda{999.999, "R$ 1.000,00"},
                    CasoMoeda{999999.995, "R$ 1.000.000,00"}, CasoMoeda{100, "R$ 100,00"},
                    CasoMoeda{1000, "R$ 1.000,00"}, CasoMoeda{0.005, "R$ 0,01"},
                    CasoMoeda{0.004, "R$ 0,00"}, CasoMoeda{2.675, "R$ 2,68"},
                    CasoMoeda{1.005, "R$ 1,01"}, CasoMoeda{0.1 + 0.2, "R$ 0,30"},
                    CasoMoeda{1e-300, "R$ 0,00"}, CasoMoeda{-1234.5, "R$ -1.234,50"},
                    CasoMoeda{-0.004, "R$ 0,00"}, CasoMoeda{-0.0, "R$ 0,00"},
                    CasoMoeda{-0.005, "R$ -0,01"}, CasoMoeda{1e15, "R$ 1.000.000.000.000.000,00"},
                    CasoMoeda{std::numeric_limits<double>::infinity(), "-"},
                    CasoMoeda{-std::numeric_limits<double>::infinity(), "-"},
                    CasoMoeda{std::numeric_limits<double>::quiet_NaN(), "-"}));

TEST(Formatos, ValorComOutrasCasas) {
    EXPECT_EQ(FormatarValor(1234.5), QStringLiteral("1.234,50"));
    EXPECT_EQ(FormatarValor(1.23456, 4), QStringLiteral("1,2346"));
    EXPECT_EQ(FormatarValor(0.00005, 4), QStringLiteral("0,0001"));
    // With zero decimals the comma goes too, and the half still rounds up: 1234.5 becomes 1.235.
    EXPECT_EQ(FormatarValor(1234.5, 0), QStringLiteral("1.235"));
    EXPECT_EQ(FormatarValor(-0.4, 0), QStringLiteral("0"));
    EXPECT_EQ(FormatarValor(std::nan(""), 4), QStringLiteral("-"));
    // O maior double tem 309 dígitos: todos escritos, agrupados.
    const QString maximo = FormatarValor(std::numeric_limits<double>::max());
    // 309 digits make 103 full groups of three, so the first group is 179, not a shorter one.
    EXPECT_TRUE(maximo.startsWith(QStringLiteral("179.769.313")));
    EXPECT_TRUE(maximo.endsWith(QStringLiteral(",00")));
}

// Sob um locale que usaria "." decimal e "," de milhar, o texto não muda.
TEST(Formatos, NaoDependeDoLocale) {
    const QLocale anterior;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Passing nullptr only queries the locale. The result is copied because a later setlocale call
    // may overwrite the returned buffer.
    const std::string numericoAnterior = std::setlocale(LC_NUMERIC, nullptr);
    // Stops at the first locale installed on the machine; if there is none, the C locale stays as
    // it was and the checks still run.
    for (const char* nome : {"en_US.UTF-8", "de_DE.UTF-8", "C.UTF-8"}) {
        if (std::setlocale(LC_NUMERIC, nome) != nullptr)
            break;
    }
    EXPECT_EQ(FormatarMoeda(1234567.891), QStringLiteral("R$ 1.234.567,89"));
    EXPECT_EQ(FormatarPreco(Json::parse(R"({"p":"1234.5"})"), "p"), QStringLiteral("R$ 1.234,50"));
    EXPECT_DOUBLE_EQ(LerNumero(Json::parse(R"({"p":"0.25"})"), "p"), 0.25);
    // Both locales are process-wide, so they are put back for the tests that follow. The checks
    // above use EXPECT, so a failed one still reaches these lines.
    std::setlocale(LC_NUMERIC, numericoAnterior.c_str());
    QLocale::setDefault(anterior);
}
