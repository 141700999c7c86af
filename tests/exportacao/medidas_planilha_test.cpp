// As medidas da folha: quantas linhas um texto ocupa quebrado numa coluna, a largura que cada
// coluna ganha do seu conteúdo (sem contar o que transborda para a vizinha vazia) e a altura
// que a linha precisa para mostrar o texto quebrado inteiro.

#include "exportacao/medidas_planilha.h"

#include <gtest/gtest.h>

using namespace velquin;

namespace {

using C = TCelula;

struct TCasoQuebra {
    const char* Texto;
    double Largura;
    int Linhas;
};

class LinhasDeTexto : public testing::TestWithParam<TCasoQuebra> {};

TEST_P(LinhasDeTexto, QuebraNosEspacosComoOLeitor) {
    const TCasoQuebra& c = GetParam();
    EXPECT_EQ(LinhasQuebradas(QString::fromUtf8(c.Texto), c.Largura, false), c.Linhas);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, LinhasDeTexto,
    testing::Values(TCasoQuebra{"", 10, 1}, TCasoQuebra{"CIMENTO", 10, 1},
                    TCasoQuebra{"CIMENTO PORTLAND", 10, 2},
                    // Uma palavra maior que a coluna é partida em pedaços.
                    TCasoQuebra{"AAAAAAAAAAAAAAAAAAAA", 10, 3},
                    TCasoQuebra{"primeira\nsegunda", 50, 2},
                    TCasoQuebra{"ALVENARIA DE VEDAÇÃO DE BLOCOS CERÂMICOS FURADOS NA HORIZONTAL "
                                "DE 9X19X19 CM (ESPESSURA 9 CM)",
                                50, 2}));

TEST(LarguraTexto, MaiusculasEmNegritoOcupamMais) {
    EXPECT_GT(LarguraTexto(QStringLiteral("ABC"), false),
              LarguraTexto(QStringLiteral("abc"), false));
    EXPECT_GT(LarguraTexto(QStringLiteral("abc"), true),
              LarguraTexto(QStringLiteral("abc"), false));
    EXPECT_DOUBLE_EQ(LarguraTexto(QStringLiteral("AÇÃO"), false),
                     LarguraTexto(QStringLiteral("ACAO"), false));
}

TEST(TextoMostrado, NumerosNoFormatoDaCelula) {
    EXPECT_EQ(TextoMostrado(C::DeNumero(1234.5, EFormatoCelula::Dinheiro)),
              QStringLiteral("R$ 1.234,50"));
    EXPECT_EQ(TextoMostrado(C::DeNumero(0.255, EFormatoCelula::Percentual)),
              QStringLiteral("25,50%"));
    EXPECT_EQ(TextoMostrado(C::DeFormula(QStringLiteral("=A1"), 12, EFormatoCelula::Inteiro)),
              QStringLiteral("12"));
    EXPECT_EQ(TextoMostrado(C::DeFormulaTexto(QStringLiteral("=A1"), QStringLiteral("sem preço"))),
              QStringLiteral("sem preço"));
}

TTabelaExportacao Exemplo() {
    TTabelaExportacao t;
    t.Linhas = {
        {EEstiloLinha::Titulo, {C::DeTexto(QStringLiteral("Um título comprido que transborda"))}},
        {EEstiloLinha::Normal,
         {C::DeTexto(QStringLiteral("Rótulo de contexto")), C::DeTexto(QStringLiteral("valor"))}},
        {EEstiloLinha::Normal, {C::DeTexto(QStringLiteral("Solto e comprido, sem vizinha"))}},
        {EEstiloLinha::Cabecalho,
         {C::DeTexto(QStringLiteral("Item")), C::DeTexto(QStringLiteral("Descrição")),
          C::DeTexto(QStringLiteral("Preço unitário com BDI"))}},
        {EEstiloLinha::Normal,
         {C::DeTexto(QStringLiteral("1.1")),
          C::DeTexto(QStringLiteral("ALVENARIA DE VEDAÇÃO DE BLOCOS CERÂMICOS FURADOS NA "
                                    "HORIZONTAL DE 9X19X19 CM E ARGAMASSA")),
          C::DeNumero(1234567.89, EFormatoCelula::Dinheiro)}},
    };
    return t;
}

TEST(AjustarLarguras, CadaColunaDoTamanhoDoQueMostraEAMaximaQuebra) {
    TTabelaExportacao t = Exemplo();
    AjustarLarguras(t, {0, 20});
    ASSERT_EQ(t.Larguras.size(), 3u);
    // A coluna A cabe o rótulo que tem vizinha escrita, não o título nem o texto solto.
    EXPECT_GE(t.Larguras[0], LarguraTexto(QStringLiteral("Rótulo de contexto"), false));
    EXPECT_LT(t.Larguras[0], LarguraTexto(QStringLiteral("Solto e comprido, sem vizinha"), false));
    EXPECT_EQ(t.Larguras[1], 20);
    EXPECT_EQ(t.Quebra, (std::vector<bool>{false, true, false}));
    // O preço inteiro; o título da coluna em até três linhas.
    EXPECT_GE(t.Larguras[2], LarguraTexto(QStringLiteral("R$ 1.234.567,89"), false));
    EXPECT_LE(LinhasQuebradas(QStringLiteral("Preço unitário com BDI"), t.Larguras[2], true), 3);
}

TEST(AlturaLinha, SoAsLinhasComTextoQuebradoCrescem) {
    TTabelaExportacao t = Exemplo();
    AjustarLarguras(t, {0, 20});
    EXPECT_EQ(AlturaLinha(t, 1), 0);
    EXPECT_EQ(AlturaLinha(t, 2), 0);
    const int linhas = LinhasQuebradas(t.Linhas[4].Celulas[1].Texto, t.Larguras[1] - 1.2, false);
    EXPECT_GE(linhas, 4);
    EXPECT_GE(AlturaLinha(t, 4), linhas * 12.75);
    EXPECT_GT(AlturaLinha(t, 0), 15); // o título em letra grande
}

TEST(AcrescentarFigura, TituloFiguraELinhasReservadas) {
    TTabelaExportacao t = Exemplo();
    AcrescentarFigura(t, QStringLiteral("Gráfico"), QByteArray("png"), 100, QStringLiteral("alt"));
    ASSERT_EQ(t.Imagens.size(), 1u);
    EXPECT_EQ(t.Linhas[6].Celulas.at(0).Texto, QStringLiteral("Gráfico"));
    EXPECT_EQ(t.Imagens[0].Linha, 7);
    EXPECT_EQ(t.Pagina.Quebras, std::vector<int>{6}); // o título começa uma página
    // 100 pixels cobrem 5 linhas de 20 pixels; a última delas fica marcada.
    EXPECT_EQ(t.Linhas.size(), 12u);
    EXPECT_FALSE(t.Linhas.back().Celulas.empty());
}

} // namespace
