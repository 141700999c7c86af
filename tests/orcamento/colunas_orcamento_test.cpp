// A tabela das colunas do orçamento: os títulos de cada saída na ordem dela (os de sempre da
// grade, da planilha de trabalho, do CSV, da cópia, da planilha da obra, do documento e da
// memória de cálculo), cada coluna mostrada só onde tem título, a posição de cada coluna de
// regime, o tipo da linha e a colagem, que reconhece como cabeçalho os títulos de qualquer saída.

#include "orcamento/colagem_orcamento.h"
#include "orcamento/colunas_orcamento.h"

#include <gtest/gtest.h>

using namespace velquin;

namespace {

// One output with the titles it must show, from left to right. Regime is the index of the regime
// on display, or -1 when none is singled out; Nome becomes the test's suffix.
struct TCasoSaida {
    const char* Nome;
    ESaidaOrcamento Saida;
    int Regime;
    std::vector<const char*> Titulos;
};

class ColunasDaSaida : public testing::TestWithParam<TCasoSaida> {};

// Checks the table in both directions: the placed columns carry exactly the expected titles, and
// no column with a title for this output is left out. A title added to the table without updating
// the expected list fails here.
TEST_P(ColunasDaSaida, TitulosNaOrdemDaSaida) {
    const TCasoSaida& caso = GetParam();
    const std::vector<TColunaPosta> colunas = DisporColunas(caso.Saida, caso.Regime);
    QStringList titulos, esperados;
    for (const TColunaPosta& c : colunas) {
        // Titulo is the finished text, which may include the regime, as in "Total (Não
        // desonerado)". The table entry checked next is only tested for being present, so the two
        // are not compared.
        titulos << c.Titulo;
        // Cada coluna posta tem título nesta saída.
        EXPECT_FALSE(ColunaOrcamento(c.Coluna).Titulos[size_t(caso.Saida)].isEmpty());
    }
    for (const char* t : caso.Titulos)
        esperados << QString::fromUtf8(t);
    EXPECT_EQ(titulos, esperados);
    // E cada coluna com título na saída está nela.
    for (int c = 0; c < TODAS_COLUNAS_ORCAMENTO; ++c)
        if (!ColunaOrcamento(EColunaOrcamento(c)).Titulos[size_t(caso.Saida)].isEmpty()) {
            // PosicaoColuna gives -1 for a column that was not placed, so zero or more means
            // present. The loop runs over the full enum, including columns such as the calculation
            // memory that the grid does not show.
            EXPECT_GE(PosicaoColuna(colunas, EColunaOrcamento(c)), 0) << c;
        }
}

// With regime 1 the grid names it in its totals; with -1 it falls back to plain "Total". The
// worksheet repeats its price columns for the three regimes: 6 fixed columns, 3 × 2 without BDI,
// the supply mark, 3 × 2 with BDI and the source make 20. The CSV has no row here because its own
// test compares it with the worksheet.
INSTANTIATE_TEST_SUITE_P(
    Saidas, ColunasDaSaida,
    testing::Values(
        TCasoSaida{"Grade",
                   ESaidaOrcamento::Grade,
                   1,
                   {"Item", "Tipo", "Fonte", "Código", "Descrição", "Unid.", "Quantidade",
                    "Preço unitário", "Total (Não desonerado)", "Fornec.", "Preço unitário com BDI",
                    "Total com BDI (Não desonerado)", "Observação"}},
        TCasoSaida{"GradeSemRegime",
                   ESaidaOrcamento::Grade,
                   -1,
                   {"Item", "Tipo", "Fonte", "Código", "Descrição", "Unid.", "Quantidade",
                    "Preço unitário", "Total", "Fornec.", "Preço unitário com BDI", "Total com BDI",
                    "Observação"}},
        TCasoSaida{"Planilha",
                   ESaidaOrcamento::Planilha,
                   -1,
                   {"Item",
                    "Tipo",
                    "Código",
                    "Descrição",
                    "Unidade",
                    "Quantidade",
                    "Preço unitário Desonerado (R$)",
                    "Total Desonerado (R$)",
                    "Preço unitário Não desonerado (R$)",
                    "Total Não desonerado (R$)",
                    "Preço unitário Sem encargos (R$)",
                    "Total Sem encargos (R$)",
                    "Fornecimento (BDI reduzido)",
                    "Preço unitário com BDI Desonerado (R$)",
                    "Total com BDI Desonerado (R$)",
                    "Preço unitário com BDI Não desonerado (R$)",
                    "Total com BDI Não desonerado (R$)",
                    "Preço unitário com BDI Sem encargos (R$)",
                    "Total com BDI Sem encargos (R$)",
                    "Fonte"}},
        TCasoSaida{"Copia",
                   ESaidaOrcamento::Copia,
                   -1,
                   {"Item", "Tipo", "Código", "Descrição", "Unidade", "Quantidade",
                    "Preço unitário Desonerado (R$)", "Total Desonerado (R$)",
                    "Preço unitário Não desonerado (R$)", "Total Não desonerado (R$)",
                    "Preço unitário Sem encargos (R$)", "Total Sem encargos (R$)",
                    "Memória de cálculo", "Observação", "Fornecimento", "Fonte"}},
        TCasoSaida{"Obra",
                   ESaidaOrcamento::Obra,
                   0,
                   {"Item", "Código", "Fonte", "Descrição", "Unid.", "Quant.", "Preço unitário",
                    "Preço unitário com BDI", "Total"}},
        TCasoSaida{"Documento",
                   ESaidaOrcamento::Documento,
                   0,
                   {"Item", "Código", "Fonte", "Descrição", "Unid.", "Quant.",
                    "Preço unitário (R$)", "Preço unitário com BDI (R$)", "Total (R$)"}},
        TCasoSaida{"Memoria",
                   ESaidaOrcamento::Memoria,
                   -1,
                   {"Item", "Código", "Descrição", "Unid.", "Memória de cálculo", "Observação",
                    "Quantidade"}}),
    [](const auto& info) { return std::string(info.param.Nome); });

TEST(ColunasOrcamento, CsvEAPlanilhaComAContaEAObservacaoNoFim) {
    const std::vector<TColunaPosta> planilha = DisporColunas(ESaidaOrcamento::Planilha);
    const std::vector<TColunaPosta> csv = DisporColunas(ESaidaOrcamento::Csv);
    // Stops the test on a wrong size, since the loop below indexes the CSV with the worksheet's
    // positions.
    ASSERT_EQ(csv.size(), planilha.size() + 2);
    // Comparing titles rather than column ids also covers the regime, which two columns with the
    // same id differ in.
    for (size_t i = 0; i < planilha.size(); ++i)
        EXPECT_EQ(csv[i].Titulo, planilha[i].Titulo) << i;
    // The two extra columns go at the end, so the positions shared with the worksheet don't shift.
    EXPECT_EQ(csv[csv.size() - 2].Coluna, COL_ORC_MEMORIA);
    EXPECT_EQ(csv.back().Coluna, COL_ORC_OBSERVACAO);
}

TEST(ColunasOrcamento, ColunasDeRegimeEmGruposPorRegime) {
    const std::vector<TColunaPosta> planilha = DisporColunas(ESaidaOrcamento::Planilha);
    for (int r = 0; r < QUANTIDADE_REGIMES; ++r) {
        // Price and total of a regime sit side by side, so each regime moves the pair by two:
        // prices at 6, 8 and 10, totals at 7, 9 and 11. The pairs with BDI start at 13 and follow
        // the same step, up to 17 and 18.
        EXPECT_EQ(PosicaoColuna(planilha, COL_ORC_PRECO, r), 6 + 2 * r);
        EXPECT_EQ(PosicaoColuna(planilha, COL_ORC_TOTAL, r), 7 + 2 * r);
        EXPECT_EQ(PosicaoColuna(planilha, COL_ORC_PRECO_BDI, r), 13 + 2 * r);
        EXPECT_EQ(PosicaoColuna(planilha, COL_ORC_TOTAL_BDI, r), 14 + 2 * r);
    }
    // The supply mark takes the single position between the two groups, which is why the second
    // one starts at 13 and not at 12.
    EXPECT_EQ(PosicaoColuna(planilha, COL_ORC_FORNECIMENTO), 12);
    // The worksheet has no calculation memory, and -1 is how an absent column is reported.
    EXPECT_EQ(PosicaoColuna(planilha, COL_ORC_MEMORIA), -1);
    // A grade: as posições são os valores do enum.
    const std::vector<TColunaPosta> grade = DisporColunas(ESaidaOrcamento::Grade, 0);
    // COLUNAS_ORCAMENTO counts the grid's columns only; TODAS_COLUNAS_ORCAMENTO covers the whole
    // enum. A column that the grid does not show must therefore come after the grid's own in the
    // enum, or the positions below stop matching.
    ASSERT_EQ(int(grade.size()), COLUNAS_ORCAMENTO);
    for (int c = 0; c < COLUNAS_ORCAMENTO; ++c)
        EXPECT_EQ(grade[size_t(c)].Coluna, EColunaOrcamento(c));
}

TEST(ColunasOrcamento, ValoresNumericosEMarca) {
    for (const EColunaOrcamento c :
         {COL_ORC_QUANTIDADE, COL_ORC_PRECO, COL_ORC_TOTAL, COL_ORC_PRECO_BDI, COL_ORC_TOTAL_BDI})
        EXPECT_TRUE(ValorNumerico(c)) << c;
    // Item numbers and codes may look like numbers but are treated as text: "1.1" is a position,
    // not a value.
    for (const EColunaOrcamento c :
         {COL_ORC_ITEM, COL_ORC_TIPO, COL_ORC_FONTE, COL_ORC_CODIGO, COL_ORC_DESCRICAO,
          COL_ORC_OBSERVACAO, COL_ORC_MEMORIA, COL_ORC_FORNECIMENTO})
        EXPECT_FALSE(ValorNumerico(c)) << c;
    // The supply column has its own kind of value, apart from both numbers and ordinary text.
    EXPECT_EQ(ColunaOrcamento(COL_ORC_FORNECIMENTO).Valor, EValorColuna::Marca);
}

TEST(ColunasOrcamento, TipoDaLinha) {
    TLinhaOrcamento item;
    // Own items show the same label as the SINAPI ones, so the text alone can't tell the two
    // origins apart.
    const std::pair<QString, const char*> casos[] = {{TIPO_INSUMO, "Insumo"},
                                                     {TIPO_COMPOSICAO, "Composição"},
                                                     {TIPO_PROPRIO, "Insumo"},
                                                     {TIPO_COMPOSICAO_PROPRIA, "Composição"}};
    for (const auto& [tipo, texto] : casos) {
        item.TipoItem = tipo;
        EXPECT_EQ(TextoTipoLinha(item), QString::fromUtf8(texto)) << tipo.toStdString();
    }
    // A stage is recognised from the line that NovaEtapa builds, without a type being set by hand
    // as in the loop above.
    EXPECT_EQ(TextoTipoLinha(NovaEtapa(QStringLiteral("Fundações"))), QStringLiteral("Etapa"));
}

// Os títulos de cada saída, colados como cabeçalho, são reconhecidos: nenhuma coluna da
// planilha de trabalho, do CSV ou da cópia faz a linha parecer um item, e as colunas lidas
// valem pelo título, na ordem em que vierem.
TEST(ColunasOrcamento, ColagemReconheceOsTitulosDeCadaSaida) {
    for (const ESaidaOrcamento saida :
         {ESaidaOrcamento::Planilha, ESaidaOrcamento::Csv, ESaidaOrcamento::Copia,
          ESaidaOrcamento::Obra, ESaidaOrcamento::Memoria}) {
        // No regime is given, so the worksheet, for instance, comes with the price columns of all
        // three regimes, the widest header that it can produce.
        const std::vector<TColunaPosta> colunas = DisporColunas(saida);
        QStringList cabecalho, linha;
        for (const TColunaPosta& c : colunas) {
            cabecalho << c.Titulo;
            // The quantity has to be the result of the expression: 4 with 2*2 passes, a different
            // number would get the line refused. The source is filled to show that it doesn't stop
            // the line from being accepted, and the remaining cells, type and prices among them,
            // stay blank.
            linha << (c.Coluna == COL_ORC_CODIGO       ? QStringLiteral("1379")
                      : c.Coluna == COL_ORC_QUANTIDADE ? QStringLiteral("4")
                      : c.Coluna == COL_ORC_MEMORIA    ? QStringLiteral("2*2")
                      : c.Coluna == COL_ORC_FONTE      ? QStringLiteral("SINAPI")
                                                       : QString());
        }
        const TColagem colagem = InterpretarColagem(
            cabecalho.join(QLatin1Char('\t')) + QLatin1Char('\n') + linha.join(QLatin1Char('\t')));
        // Several outputs run through the same checks, so a failure prints the header that it
        // belongs to.
        SCOPED_TRACE(cabecalho.join(QLatin1Char('|')).toStdString());
        EXPECT_TRUE(colagem.Cabecalho);
        EXPECT_TRUE(colagem.Rejeitadas.empty());
        // Must stop the test here, because the checks below read the first item.
        ASSERT_EQ(colagem.Itens.size(), 1u);
        EXPECT_EQ(colagem.Itens[0].Codigo, QStringLiteral("1379"));
        EXPECT_EQ(colagem.Itens[0].Quantidade, 40000);
        // The worksheet and the "Obra" output have no memory column, so there is no expression to
        // expect from them.
        if (PosicaoColuna(colunas, COL_ORC_MEMORIA) >= 0) {
            EXPECT_EQ(colagem.Itens[0].Expressao, QStringLiteral("2*2"));
        }
    }
}

} // namespace
