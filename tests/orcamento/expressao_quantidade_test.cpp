// A conta da quantidade: precedência, sinais, parênteses, vírgula decimal, arredondamento exato
// a 4 casas e cada recusa com a mensagem que o usuário lê ao lado da célula.

#include "orcamento/expressao_quantidade.h"

#include <gtest/gtest.h>

using namespace velquin;

namespace {

// One row of the table below: what is typed, the expected quantity and the expected message. A row
// describes either a value or a refusal, never both.
struct CasoExpressao {
    const char* nome;
    // A QString rather than a literal, because the long cases are put together by Repetido and
    // SomaDeUns.
    QString texto;
    int64_t quantidade; // décimos de milésimo; -1 quando recusada
    // Empty when the expression is accepted; otherwise the full text, including the position
    // counted from 1.
    const char* mensagem;
};

// Each row becomes a test of its own, named after its nome field, so a failure points straight to
// the case.
class Expressao : public testing::TestWithParam<CasoExpressao> {};

TEST_P(Expressao, ValorOuMotivo) {
    const CasoExpressao& caso = GetParam();
    // Starts at -1 so that an accepted expression whose result was not written fails the
    // comparison.
    int64_t quantidade = -1;
    QString mensagem;
    const bool ok = AvaliarExpressao(caso.texto, quantidade, mensagem);
    // The sign of the expected quantity says whether the case should be accepted; zero is a valid
    // result, as in "0,1+0,2-0,3".
    EXPECT_EQ(ok, caso.quantidade >= 0) << mensagem.toStdString();
    // After a refusal the output argument is not examined: -1 is compared in its place, so the
    // test sets no rule for what it holds then.
    EXPECT_EQ(ok ? quantidade : -1, caso.quantidade);
    // Compared in accepted cases as well, where a leftover message would be a failure.
    EXPECT_EQ(mensagem, QString::fromUtf8(caso.mensagem));
}

// Joins the same piece the given number of times; zero gives an empty text.
QString Repetido(const QString& parte, int vezes) {
    QString texto;
    for (int i = 0; i < vezes; ++i)
        texto += parte;
    return texto;
}

// "1+1+...+1" com exatamente n caracteres (n ímpar).
QString SomaDeUns(int caracteres) {
    // One digit plus two characters per repetition: 999 gives 1 + 2 × 499 characters and the sum
    // 500. The division drops the remainder, so an even count would come out one character short.
    return QStringLiteral("1") + Repetido(QStringLiteral("+1"), (caracteres - 1) / 2);
}

// Values are in ten-thousandths and rounded only at the end: "1/3" gives 3333, yet "1/3*3" gives
// exactly 10000, and the half in "0,00005*1" goes up to 1. Several cases come in pairs around a
// limit: 1,000 characters pass and 1,001 do not, 49 nested parentheses pass and 50 do not, a
// result of 1,000,000,000 passes and 1,001,000,000 does not. Overflow is refused midway, even when
// a final "*0" would bring the result back to zero. GoogleTest requires the names to be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Orcamento, Expressao,
    testing::Values(
        CasoExpressao{"produto_com_virgulas", QStringLiteral("0,5*0,4*20"), 40000, ""},
        CasoExpressao{"parenteses_e_menos", QStringLiteral("2*(3,15+4,20)-0,9"), 138000, ""},
        CasoExpressao{"precedencia", QStringLiteral("2+3*4"), 140000, ""},
        CasoExpressao{"precedencia_divisao", QStringLiteral("10-6/3"), 80000, ""},
        CasoExpressao{"esquerda_para_direita", QStringLiteral("8/2/2"), 20000, ""},
        CasoExpressao{"vezes_e_dividir_tipograficos", QStringLiteral("3 × 2 ÷ 4 − 1"), 5000, ""},
        CasoExpressao{"menos_unario", QStringLiteral("-2+5"), 30000, ""},
        CasoExpressao{"menos_unario_apos_operacao", QStringLiteral("3*-2+10"), 40000, ""},
        CasoExpressao{"menos_do_parentese", QStringLiteral("10-(2+3)"), 50000, ""},
        CasoExpressao{"menos_duplo", QStringLiteral("--2"), 20000, ""},
        CasoExpressao{"igual_de_planilha", QStringLiteral("=1,5*2"), 30000, ""},
        CasoExpressao{"milhar", QStringLiteral("1.234,5*2"), 24690000, ""},
        CasoExpressao{"terco_arredonda_para_baixo", QStringLiteral("1/3"), 3333, ""},
        CasoExpressao{"dois_tercos_arredonda_para_cima", QStringLiteral("2/3"), 6667, ""},
        CasoExpressao{"metade_para_longe_do_zero", QStringLiteral("0,00005*1"), 1, ""},
        CasoExpressao{"exata_sem_ponto_flutuante", QStringLiteral("0,1+0,2-0,3"), 0, ""},
        CasoExpressao{"fracao_que_volta_inteira", QStringLiteral("1/3*3"), 10000, ""},
        CasoExpressao{"seis_casas_nos_numeros", QStringLiteral("0,123456*10"), 12346, ""},
        CasoExpressao{"mil_caracteres", SomaDeUns(999) + QStringLiteral("+"), -1,
                      "Expressão inválida: falta um número no fim da conta."},
        CasoExpressao{"mil_caracteres_validos", SomaDeUns(999) + QStringLiteral(" "), 5000000, ""},
        CasoExpressao{"mais_de_mil_caracteres", SomaDeUns(1001), -1,
                      "A expressão pode ter no máximo 1.000 caracteres."},
        CasoExpressao{"divisao_por_zero", QStringLiteral("5/(2-2)"), -1,
                      "Expressão inválida: divisão por zero."},
        CasoExpressao{"divisao_por_zero_decimal", QStringLiteral("1/0,0"), -1,
                      "Expressão inválida: divisão por zero."},
        CasoExpressao{"resultado_negativo", QStringLiteral("2-3"), -1,
                      "A quantidade não pode ser negativa."},
        CasoExpressao{"negativo_que_arredonda_a_zero", QStringLiteral("0-0,00001"), 0, ""},
        CasoExpressao{"acima_do_maximo", QStringLiteral("1000000*1001"), -1,
                      "A quantidade máxima é 1.000.000.000."},
        CasoExpressao{"no_maximo", QStringLiteral("1000000*1000"), 10'000'000'000'000LL, ""},
        CasoExpressao{"estouro_no_meio",
                      Repetido(QStringLiteral("999999999999*"), 5) + QStringLiteral("1"), -1,
                      "A conta passa do maior número que o programa calcula."},
        CasoExpressao{"estouro_que_volta_nao_passa",
                      Repetido(QStringLiteral("999999999999*"), 5) + QStringLiteral("0"), -1,
                      "A conta passa do maior número que o programa calcula."},
        CasoExpressao{"numero_grande_demais", QStringLiteral("10000000000000*0"), -1,
                      "Expressão inválida: \"10000000000000\" passa de 1.000.000.000.000."},
        CasoExpressao{"casas_demais", QStringLiteral("0,1234567*2"), -1,
                      "Expressão inválida: \"0,1234567\" tem mais de 6 casas decimais."},
        CasoExpressao{"ponto_decimal", QStringLiteral("2.5*2"), -1,
                      "Expressão inválida: \"2.5\". O separador decimal é a vírgula (por "
                      "exemplo, 12,5)."},
        CasoExpressao{"duas_virgulas", QStringLiteral("1,2,3+1"), -1,
                      "Expressão inválida: \"1,2,3\" não é um número."},
        CasoExpressao{"letra", QStringLiteral("2*a"), -1,
                      "Expressão inválida: \"a\" (posição 3) não é número nem operação. Use "
                      "números com vírgula decimal, + - * / e parênteses."},
        CasoExpressao{"lixo_binario", QStringLiteral("1+\x01"), -1,
                      "Expressão inválida: \"\x01\" (posição 3) não é número nem operação. Use "
                      "números com vírgula decimal, + - * / e parênteses."},
        CasoExpressao{"operacao_dobrada", QStringLiteral("2**3"), -1,
                      "Expressão inválida: falta um número antes de \"*\" (posição 3)."},
        CasoExpressao{"numeros_sem_operacao", QStringLiteral("2 3"), -1,
                      "Expressão inválida: falta uma operação antes de \"3\" (posição 3)."},
        CasoExpressao{"multiplicacao_implicita", QStringLiteral("2(3)"), -1,
                      "Expressão inválida: falta uma operação antes de \"(\" (posição 2)."},
        CasoExpressao{"parentese_sem_fechar", QStringLiteral("2*(3+4"), -1,
                      "Expressão inválida: falta fechar o parêntese aberto na posição 3."},
        CasoExpressao{"parentese_sem_abrir", QStringLiteral("2+3)"), -1,
                      "Expressão inválida: há um \")\" sem o \"(\" que ele fecha (posição 4)."},
        CasoExpressao{"parenteses_vazios", QStringLiteral("()"), -1,
                      "Expressão inválida: falta um número antes de \")\" (posição 2)."},
        CasoExpressao{"so_operacao", QStringLiteral("*"), -1,
                      "Expressão inválida: falta um número antes de \"*\" (posição 1)."},
        CasoExpressao{"vazia", QStringLiteral("   "), -1, "Informe a quantidade."},
        CasoExpressao{"aninhamento_no_limite",
                      Repetido(QStringLiteral("("), 49) + QStringLiteral("2") +
                          Repetido(QStringLiteral(")"), 49),
                      20000, ""},
        CasoExpressao{"aninhamento_demais",
                      Repetido(QStringLiteral("("), 50) + QStringLiteral("2") +
                          Repetido(QStringLiteral(")"), 50),
                      -1, "A expressão tem parênteses ou sinais aninhados demais (no máximo 50)."},
        CasoExpressao{"sinais_demais", Repetido(QStringLiteral("-"), 60) + QStringLiteral("2"), -1,
                      "A expressão tem parênteses ou sinais aninhados demais (no máximo 50)."}),
    [](const testing::TestParamInfo<CasoExpressao>& info) { return std::string(info.param.nome); });

// One row for the quantity cell, which accepts a plain number or a calculation. Besides value and
// message it states which text is to be kept.
struct CasoCelula {
    const char* nome;
    const char* texto;
    // In ten-thousandths, with -1 for a refused text, as in CasoExpressao.
    int64_t quantidade;
    // The calculation as it should be kept, without the spaces around it; empty for a plain number
    // and for a refused text.
    const char* expressao;
    const char* mensagem;
};

class CelulaQuantidade : public testing::TestWithParam<CasoCelula> {};

// Número só continua com as mensagens de sempre e não guarda conta; conta guarda o texto.
TEST_P(CelulaQuantidade, NumeroOuConta) {
    const CasoCelula& caso = GetParam();
    int64_t quantidade = 0;
    // Both start empty, so the rows that expect empty text also pass when the function leaves them
    // untouched.
    QString expressao, mensagem;
    const bool ok =
        LerQuantidadeOuExpressao(QString::fromUtf8(caso.texto), quantidade, expressao, mensagem);
    // Quantidade starts at 0 here, so this comparison, not the initial value, is what tells a
    // refusal from a zero.
    EXPECT_EQ(ok, caso.quantidade >= 0);
    EXPECT_EQ(ok ? quantidade : -1, caso.quantidade);
    // Checked in refusals too: "2*x" must not leave its text behind as if it were a valid
    // calculation.
    EXPECT_EQ(expressao, QString::fromUtf8(caso.expressao));
    EXPECT_EQ(mensagem, QString::fromUtf8(caso.mensagem));
}

// The rows show where the line between number and calculation runs. "-3" has a sign but no
// operation between numbers, so it is treated as a number and refused for being negative. "abc"
// also gets the message for numbers, which suggests a format, while "2*x" contains an operation
// and gets the message for expressions, with the position of the wrong character. The spaces
// around " 0,5*0,4*20 " are dropped from the text that is kept, and the value is 4, or 40000.
INSTANTIATE_TEST_SUITE_P(
    Orcamento, CelulaQuantidade,
    testing::Values(
        CasoCelula{"numero", " 12,5 ", 125000, "", ""},
        CasoCelula{"conta", " 0,5*0,4*20 ", 40000, "0,5*0,4*20", ""},
        CasoCelula{"negativo_e_numero", "-3", -1, "", "A quantidade não pode ser negativa."},
        CasoCelula{"texto_e_numero_invalido", "abc", -1, "",
                   "Quantidade inválida: \"abc\". Informe um número, com vírgula nas casas "
                   "decimais (por exemplo, 12,5)."},
        CasoCelula{"conta_invalida", "2*x", -1, "",
                   "Expressão inválida: \"x\" (posição 3) não é número nem operação. Use "
                   "números com vírgula decimal, + - * / e parênteses."}),
    [](const testing::TestParamInfo<CasoCelula>& info) { return std::string(info.param.nome); });

} // namespace
