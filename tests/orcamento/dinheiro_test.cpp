// Regras de dinheiro do orçamento: total da linha arredondado metade para longe do zero,
// somas exatas em centavos, BDI sobre o custo direto, e a leitura dos números que o usuário
// digita ou cola (vírgula decimal, nada de zero silencioso para o que não é número).

#include "domain/dinheiro.h"
#include "orcamento/totais_orcamento.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string_view>
#include <vector>

using namespace velquin;

namespace {

// Decimal "12,3456" como ponto fixo de 4 casas, lido pelo próprio leitor brasileiro.
int64_t Q(const char* texto) {
    int64_t valor = 0;
    // EXPECT is used because ASSERT returns without a value and so cannot appear in a function
    // that returns int64_t. The limit is far above the usual quantity maximum, so Q never rejects
    // the large operands of the tests.
    EXPECT_EQ(LerNumeroBrasileiro(QString::fromUtf8(texto), 4,
                                  std::numeric_limits<int64_t>::max() / 10, valor),
              ELeituraNumero::Ok)
        << texto;
    return valor;
}

// All three fields are Brazilian text, so a case reads like the screen: the operands go through Q
// and the result is compared after FormatarCentavos, without the "R$".
struct CasoTotal {
    const char* quantidade;
    const char* preco;
    const char* total;
};

class TotalDaLinha : public testing::TestWithParam<CasoTotal> {};

TEST_P(TotalDaLinha, QuantidadeVezesPrecoArredondadoACentavos) {
    const auto& c = GetParam();
    // Both operands have four places, so their product has eight and is cut back to two. For 1 ×
    // 2,675 that is 10000 × 26750 = 267500000, or 267,5 centavos, which rounds to 268.
    EXPECT_EQ(FormatarCentavos(TotalLinha(Q(c.quantidade), Q(c.preco))),
              QString::fromUtf8(c.total));
}

// The last case is about size: 10^9 × 10^9 reais is 10^20 centavos, beyond the reach of int64_t,
// so both the total and its formatting need a wider type.
INSTANTIATE_TEST_SUITE_P(
    Dinheiro, TotalDaLinha,
    testing::Values(CasoTotal{"1", "0,005", "0,01"},  // meio centavo sobe
                    CasoTotal{"0,5", "0,01", "0,01"}, // 0,005 de novo, pelo outro lado
                    CasoTotal{"1", "0,0049", "0,00"}, // abaixo da metade desce
                    CasoTotal{"1", "2,675", "2,68"},  // em binário seria 2,67499...
                    CasoTotal{"1", "1.234.567,895", "1.234.567,90"},
                    CasoTotal{"3", "0,3333", "1,00"},     // 0,9999
                    CasoTotal{"0,0486", "23,40", "1,14"}, // 1,13724
                    CasoTotal{"12,5", "20,69", "258,63"}, // 258,625
                    CasoTotal{"0", "99,99", "0,00"},
                    CasoTotal{"1.000.000.000", "1.000.000.000", "1.000.000.000.000.000.000,00"}));

TEST(Dinheiro, DezMilLinhasDeUmCentavoSomamCemReaisExatos) {
    TOrcamento orcamento;
    TLinhaOrcamento linha;
    linha.TipoItem = TIPO_INSUMO;
    linha.Codigo = QStringLiteral("1");
    linha.Quantidade = UNIDADE_QUANTIDADE;
    // Price slot and regime share the same index: a price stored in Precos[0] is totalled in
    // Regimes[0]. The rounding test below uses index 1 for both.
    linha.Precos[0] = Q("0,01");
    orcamento.Linhas.assign(10000, linha);
    const TTotaisOrcamento totais = CalcularTotais(orcamento);
    EXPECT_EQ(FormatarDinheiro(totais.Regimes[0].Direto), QStringLiteral("R$ 100,00"));
    EXPECT_EQ(totais.Regimes[0].Direto, TCentavos(10000));
    // O mesmo somado em double escorrega: é isso que as regras evitam.
    double soma = 0;
    // 0.01 has no exact binary form, so every addition carries a small error, and after ten
    // thousand of them the sum is no longer 100.
    for (int i = 0; i < 10000; ++i)
        soma += 0.01;
    EXPECT_NE(soma, 100.0);
}

TEST(Dinheiro, SomaDasLinhasArredondadasNaoDoTotalBruto) {
    // Três linhas de 0,005: cada uma vira 0,01, o total é 0,03 (não 0,015 → 0,02).
    TOrcamento orcamento;
    // Quantidade is not set here, so the test relies on the default of one unit; with another
    // default, the line would not be worth 0,005.
    TLinhaOrcamento linha;
    linha.TipoItem = TIPO_INSUMO;
    linha.Codigo = QStringLiteral("1");
    linha.Precos[1] = Q("0,005");
    orcamento.Linhas.assign(3, linha);
    EXPECT_EQ(CalcularTotais(orcamento).Regimes[1].Direto, TCentavos(3));
}

// The rate is in hundredths of a percent, so 2550 is 25,50% and the product is divided by 10000.
// In the third case 123457 × 2233 / 10000 is 27567,9481 centavos, which rounds to 27568.
TEST(Dinheiro, BdiSobreOCustoDireto) {
    EXPECT_EQ(ValorBdi(100000, 2550), TCentavos(25500)); // 1.000,00 × 25,50%
    EXPECT_EQ(ValorBdi(1, 5000), TCentavos(1));          // 0,005 → 0,01
    EXPECT_EQ(ValorBdi(123457, 2233), TCentavos(27568)); // 275,679... → 275,68
    EXPECT_EQ(ValorBdi(100000, 0), TCentavos(0));
    EXPECT_EQ(ValorBdi(100000, BDI_MAXIMO), TCentavos(100000));
}

TEST(Dinheiro, Formatos) {
    EXPECT_EQ(FormatarDinheiro(123456789), QStringLiteral("R$ 1.234.567,89"));
    // The sign must survive a zero integer part: −5 / 100 is 0 in integer division, and a minus
    // taken from that quotient would be lost.
    EXPECT_EQ(FormatarDinheiro(-5), QStringLiteral("R$ -0,05"));
    EXPECT_EQ(FormatarDinheiro(0), QStringLiteral("R$ 0,00"));
    // The second argument is how many decimal places the integer carries and the third is the
    // fewest to show. Zeros at the end are dropped only down to that minimum: 125000 gives 12,50,
    // while 486 keeps all four places as 0,0486.
    EXPECT_EQ(FormatarDecimal(125000, 4, 2), QStringLiteral("12,50"));
    EXPECT_EQ(FormatarDecimal(486, 4, 2), QStringLiteral("0,0486"));
    EXPECT_EQ(FormatarDecimal(12345678900, 4, 2), QStringLiteral("1.234.567,89"));
    EXPECT_EQ(FormatarDecimal(2550, 2, 2), QStringLiteral("25,50"));
    EXPECT_EQ(TextoPercentual(235), QStringLiteral("2,35%"));
}

struct CasoLeitura {
    const char* texto;
    ELeituraNumero leitura;
    int64_t valor; // em décimos de milésimo, quando Ok
};

class LeituraBrasileira : public testing::TestWithParam<CasoLeitura> {};

TEST_P(LeituraBrasileira, VirgulaDecimalEPontoDeMilhar) {
    const auto& c = GetParam();
    // Starting at −1, a value no accepted text can produce, shows up a reader that returns Ok
    // without writing the result, even in the case where the expected value is 0.
    int64_t valor = -1;
    EXPECT_EQ(LerNumeroBrasileiro(QString::fromUtf8(c.texto), 4, QUANTIDADE_MAXIMA, valor),
              c.leitura)
        << c.texto;
    if (c.leitura == ELeituraNumero::Ok) {
        EXPECT_EQ(valor, c.valor) << c.texto;
    }
}

// The reason for a refusal matters as much as the refusal, since it selects the message. "12.5" is
// PontoDecimal, but "12.34.5" is just Invalido; extra decimals are refused, not rounded; the
// maximum itself is accepted, and one ten-thousandth more is Grande. The typographic minus counts
// as a minus, while digits outside 0 to 9 are refused even though Unicode classes them as digits.
INSTANTIATE_TEST_SUITE_P(
    Dinheiro, LeituraBrasileira,
    testing::Values(CasoLeitura{"12", ELeituraNumero::Ok, 120000},
                    CasoLeitura{"12,5", ELeituraNumero::Ok, 125000},
                    CasoLeitura{" 0,0486 ", ELeituraNumero::Ok, 486},
                    CasoLeitura{",5", ELeituraNumero::Ok, 5000},
                    CasoLeitura{"1.234,5678", ELeituraNumero::Ok, 12345678},
                    CasoLeitura{"1.234.567", ELeituraNumero::Ok, 12345670000},
                    CasoLeitura{"0", ELeituraNumero::Ok, 0},
                    CasoLeitura{"1.000.000.000", ELeituraNumero::Ok, QUANTIDADE_MAXIMA},
                    CasoLeitura{"", ELeituraNumero::Vazio, 0},
                    CasoLeitura{"   ", ELeituraNumero::Vazio, 0},
                    CasoLeitura{"-3", ELeituraNumero::Negativo, 0},
                    CasoLeitura{"−3,5", ELeituraNumero::Negativo, 0},
                    CasoLeitura{"1,23456", ELeituraNumero::CasasDemais, 0},
                    CasoLeitura{"12.5", ELeituraNumero::PontoDecimal, 0},
                    CasoLeitura{"1.000.000.000,0001", ELeituraNumero::Grande, 0},
                    CasoLeitura{"99999999999999999999999999", ELeituraNumero::Grande, 0},
                    CasoLeitura{"1e308", ELeituraNumero::Invalido, 0},
                    CasoLeitura{"NaN", ELeituraNumero::Invalido, 0},
                    CasoLeitura{"inf", ELeituraNumero::Invalido, 0},
                    CasoLeitura{"abc", ELeituraNumero::Invalido, 0},
                    CasoLeitura{"12,5,1", ELeituraNumero::Invalido, 0},
                    CasoLeitura{"12,", ELeituraNumero::Invalido, 0},
                    CasoLeitura{"1.23,4", ELeituraNumero::Invalido, 0},
                    CasoLeitura{"12.34.5", ELeituraNumero::Invalido, 0},
                    CasoLeitura{"R$ 10", ELeituraNumero::Invalido, 0},
                    CasoLeitura{"+3", ELeituraNumero::Invalido, 0},
                    CasoLeitura{",", ELeituraNumero::Invalido, 0},
                    CasoLeitura{"١٢", ELeituraNumero::Invalido, 0}));

TEST(Dinheiro, MensagensDaQuantidade) {
    // The 7 stands for a quantity left over from an earlier reading, so the check after the
    // failures can tell "reset to 0" from "not touched".
    int64_t q = 7;
    QString mensagem;
    EXPECT_FALSE(LerQuantidade(QStringLiteral("-2"), q, mensagem));
    EXPECT_EQ(mensagem, QStringLiteral("A quantidade não pode ser negativa."));
    EXPECT_FALSE(LerQuantidade(QStringLiteral("1e308"), q, mensagem));
    EXPECT_EQ(mensagem, QStringLiteral("Quantidade inválida: \"1e308\". Informe um número, com "
                                       "vírgula nas casas decimais (por exemplo, 12,5)."));
    EXPECT_FALSE(LerQuantidade(QStringLiteral("12.5"), q, mensagem));
    EXPECT_EQ(mensagem, QStringLiteral("Quantidade inválida: \"12.5\". O separador decimal é a "
                                       "vírgula (por exemplo, 12,5)."));
    EXPECT_FALSE(LerQuantidade(QStringLiteral("2000000000"), q, mensagem));
    EXPECT_EQ(mensagem, QStringLiteral("A quantidade máxima é 1.000.000.000."));
    EXPECT_FALSE(LerQuantidade(QStringLiteral("0,12345"), q, mensagem));
    EXPECT_EQ(mensagem, QStringLiteral("A quantidade aceita no máximo 4 casas decimais."));
    EXPECT_EQ(q, 0); // nunca fica o valor de antes nem um zero "válido"
    ASSERT_TRUE(LerQuantidade(QStringLiteral("3,25"), q, mensagem));
    EXPECT_EQ(q, 32500);
    // The same QString still held the last error, so an empty one here shows that a successful
    // read clears it.
    EXPECT_TRUE(mensagem.isEmpty());
}

TEST(Dinheiro, Bdi) {
    int bdi = -1;
    QString mensagem;
    ASSERT_TRUE(LerBdi(QStringLiteral("25,5"), bdi, mensagem));
    EXPECT_EQ(bdi, 2550);
    ASSERT_TRUE(LerBdi(QStringLiteral("100"), bdi, mensagem));
    EXPECT_EQ(bdi, 10000);
    // 100,01 is one step above the maximum and 12,345 has one decimal too many. The cases share
    // the same opening words in the message, so only that prefix is checked.
    for (const char* ruim : {"100,01", "-1", "12,345", "NaN", "1e308", ""}) {
        EXPECT_FALSE(LerBdi(QString::fromUtf8(ruim), bdi, mensagem)) << ruim;
        EXPECT_TRUE(mensagem.startsWith(QStringLiteral("BDI inválido"))) << ruim;
    }
}

struct CasoPonto {
    const char* texto;
    bool ok;
    int64_t valor;
};

class LeituraComPonto : public testing::TestWithParam<CasoPonto> {};

// Unlike the Brazilian reader, this one takes exponents and rounds the extra decimals. With four
// places, 5e-05 is half a unit and becomes 1, while 4.9999e-05 stays just under and becomes 0.
TEST_P(LeituraComPonto, ComoOServicoEOArquivoEscrevem) {
    const auto& c = GetParam();
    int64_t valor = -1;
    EXPECT_EQ(LerDecimalPonto(c.texto, 4, PRECO_MAXIMO, valor), c.ok) << c.texto;
    if (c.ok) {
        EXPECT_EQ(valor, c.valor) << c.texto;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Dinheiro, LeituraComPonto,
    testing::Values(CasoPonto{"20.69", true, 206900}, CasoPonto{"0.56", true, 5600},
                    CasoPonto{"12", true, 120000},
                    CasoPonto{"1e-05", true, 0}, // meia unidade não chega
                    CasoPonto{"5e-05", true, 1}, // metade sobe
                    CasoPonto{"4.9999e-05", true, 0}, CasoPonto{"1.5E2", true, 1500000},
                    CasoPonto{"2962.75", true, 29627500}, CasoPonto{"0.00005", true, 1},
                    CasoPonto{"5e-10", true, 0}, CasoPonto{"1234567.895", true, 12345678950},
                    CasoPonto{"-1", false, 0}, CasoPonto{"1e308", false, 0},
                    CasoPonto{"NaN", false, 0}, CasoPonto{"", false, 0},
                    CasoPonto{"1.2.3", false, 0}, CasoPonto{"1e", false, 0},
                    CasoPonto{"1000000000.0001", false, 0}));

TEST(Dinheiro, JsonExatoIdaEVolta) {
    for (const int64_t v : {int64_t(125000), int64_t(486), int64_t(12345678950), int64_t(0),
                            QUANTIDADE_MAXIMA, int64_t(1)}) {
        // The value goes through dump and parse, so it is the written text that must bring back
        // the same integer, not just the Json object in memory.
        const Json j = DecimalParaJson(v, 4);
        int64_t lido = -1;
        ASSERT_TRUE(LerDecimalJson(Json::parse(j.dump()), 4, QUANTIDADE_MAXIMA, lido)) << j.dump();
        EXPECT_EQ(lido, v);
    }
    EXPECT_EQ(DecimalParaJson(125000, 4).dump(), "12.5");
    // Whole numbers are written without a decimal part, "12" and not "12.0".
    EXPECT_EQ(DecimalParaJson(120000, 4).dump(), "12");
    int64_t lido = 0;
    // A decimal inside a JSON string is accepted as well as a number. Null, booleans and NaN are
    // refused rather than read as zero.
    EXPECT_TRUE(LerDecimalJson(Json("20.69"), 4, PRECO_MAXIMO, lido));
    EXPECT_EQ(lido, 206900);
    EXPECT_FALSE(LerDecimalJson(Json(), 4, PRECO_MAXIMO, lido));
    EXPECT_FALSE(LerDecimalJson(Json(true), 4, PRECO_MAXIMO, lido));
    EXPECT_FALSE(
        LerDecimalJson(Json(std::numeric_limits<double>::quiet_NaN()), 4, PRECO_MAXIMO, lido));
}

// O número JSON lido pelo caminho curto dá o mesmo que o texto mais curto dele arredondado nas
// casas: decimais com poucas e muitas casas, metades, grandes perto do máximo, e doubles ao acaso.
TEST(Dinheiro, NumeroJsonIgualAoTextoMaisCurto) {
    std::vector<double> valores{0.0,
                                -0.0,
                                -1.5,
                                1e-05,
                                5e-05,
                                0.00005,
                                4.9999e-05,
                                29.6275,
                                19.994999,
                                0.1,
                                0.3,
                                2.675,
                                1234567.895,
                                999999999.9999,
                                1e9,
                                1e9 + 1,
                                123456789.123456789,
                                0.000000001,
                                5e-10,
                                1e300};
    // The fixed seed makes a failure repeat on the next run of the same build.
    std::mt19937_64 gerador(20240201);
    for (int i = 0; i < 20000; ++i) {
        const int casas = int(gerador() % 12);
        const double inteiro = double(gerador() % 2000000000) / double(1 + gerador() % 1000);
        valores.push_back(std::round(inteiro * std::pow(10.0, casas)) / std::pow(10.0, casas));
        // Biased exponents from 1003 to 1052 give powers from 2^-20 to 2^29, so the values run
        // from about one millionth to just over 10^9. With 52 random fraction bits and the sign
        // bit at zero, every result is a positive, finite, normal double.
        const uint64_t expoente = uint64_t(1023 - 20 + int(gerador() % 50));
        valores.push_back(
            std::bit_cast<double>((gerador() & ((uint64_t(1) << 52) - 1)) | (expoente << 52)));
    }
    for (const int casas : {CASAS_QUANTIDADE, CASAS_PRECO_LIDO}) {
        for (const double d : valores) {
            char texto[64];
            // Without a precision argument, to_chars writes the shortest text that reads back as
            // the same double; at most 24 characters, so 64 are enough. It adds no terminating
            // zero, which is why the string_view is cut at fim.ptr.
            const auto fim = std::to_chars(texto, texto + sizeof texto, d);
            int64_t esperado = -1;
            const bool aceito = LerDecimalPonto(std::string_view(texto, size_t(fim.ptr - texto)),
                                                casas, PRECO_MAXIMO_LIDO.Bilionesimos(), esperado);
            // Both outputs start at −1 and are compared even when the number is refused, so the
            // two readers must also agree on what they leave in the output after a refusal.
            int64_t lido = -1;
            ASSERT_EQ(LerDecimalJson(Json(d), casas, PRECO_MAXIMO_LIDO.Bilionesimos(), lido),
                      aceito)
                << texto << " em " << casas << " casas";
            EXPECT_EQ(lido, esperado) << texto << " em " << casas << " casas";
        }
    }
}

// O número escrito é o inteiro, o ponto e a fração com os zeros da frente e sem os do fim, em
// qualquer número de casas (0 a 18), como o texto decimal que o arquivo sempre gravou.
TEST(Dinheiro, DecimalEscritoComQualquerNumeroDeCasas) {
    std::mt19937_64 gerador(19994999);
    for (int casas = 0; casas <= 18; ++casas) {
        uint64_t escala = 1;
        for (int i = 0; i < casas; ++i)
            escala *= 10;
        for (int i = 0; i < 2000; ++i) {
            // A shift of 1 to 63 bits clears the sign bit, so the value fits int64_t and can be
            // negated without overflow. The varying shift spreads the sizes, from a single digit
            // up to 19.
            int64_t valor = int64_t(gerador() >> (1 + gerador() % 63));
            if (i % 7 == 0)
                valor = -valor;
            // Random numbers seldom end in zeros, so every fifth one is rounded toward zero to get
            // some: with four places, 1234567 becomes 1234000 and must be written "123.4".
            if (i % 5 == 0)
                valor -= valor % int64_t(std::min<uint64_t>(escala, 1000));
            // The subtraction is done in unsigned arithmetic, which is defined for every int64_t,
            // the smallest one included.
            const uint64_t absoluto = valor < 0 ? 0 - uint64_t(valor) : uint64_t(valor);
            std::string esperado = (valor < 0 ? "-" : "") + std::to_string(absoluto / escala);
            if (absoluto % escala != 0) {
                std::string fracao = std::to_string(absoluto % escala);
                // The remainder loses its leading zeros in to_string and they must be put back:
                // 10486 with four places leaves 486, padded to "0486", giving "1.0486". The count
                // cannot go negative, because the remainder is smaller than the scale.
                fracao.insert(0, size_t(casas) - fracao.size(), '0');
                // The remainder is not zero inside this branch, so a non-zero digit is always
                // found. With four places, 12500 leaves "2500", trimmed to "25", and the text is
                // "1.25".
                fracao.erase(fracao.find_last_not_of('0') + 1);
                esperado += "." + fracao;
            }
            EXPECT_EQ(TextoDecimalPonto(valor, casas), esperado) << valor << " em " << casas;
        }
    }
}

} // namespace
