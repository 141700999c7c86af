// A curva ABC de insumos do orçamento de fixture_curva_abc.h gravada em XLSX e relida pelo
// openpyxl: os números da conta à mão nas células, o acumulado como fórmula com o valor
// guardado junto, a participação e a classe como fórmulas que usam as células dos limites, o
// total, e a lista do que ficou fora da análise.

#include "exportacao/planilha_xlsx.h"
#include "orcamento/curva_insumos.h"
#include "orcamento/exportacao_curva_abc.h"
#include "orcamento/fixture_curva_abc.h"
#include "support/leitor_planilha.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velquin;

namespace {

// Writes the ABC curve of the fixture budget to an XLSX file, reads it back through Python and
// checks the cells by coordinate. SetUp repeats the whole trip for each test and leaves the result
// in FLido, which the tests only read through Celula and Formula. The expected coordinates depend
// on the layout: context and limits at the top, titles in row 10, seven inputs in rows 11 to 17,
// the total in row 18 and the excluded items from row 20. A change in the number of rows therefore
// shifts the addresses inside the formulas as well.
class ExportacaoCurvaAbc : public testing::Test {
protected:
    void SetUp() override {
        const TOrcamento o = teste::OrcamentoFixture();
        const TCurvaAbc curva = CurvaInsumos(o, teste::ExplosoesFixture(), {});
        const QString caminho = FPasta.filePath(QStringLiteral("curva.xlsx"));
        QString mensagem;
        ASSERT_TRUE(GravarPlanilhaXlsx(TabelaCurvaAbc(curva, {}, o.Contexto,
                                                      QStringLiteral("Curva ABC dos insumos: obra"),
                                                      QStringLiteral("Curva ABC - Insumos")),
                                       caminho, mensagem))
            << mensagem.toStdString();
        // A fatal failure here or above ends SetUp, and the test body is then skipped instead of
        // reading an empty result.
        FLido = teste::LerPlanilhaComPython(caminho);
        ASSERT_FALSE(FLido.contains("erro")) << FLido.dump();
    }
    // Returns a reference, so an absent coordinate needs an object that outlives the call, hence
    // the static one. In Formula the lookups with a default then fail the comparison and print the
    // coordinate.
    const Json& Celula(const std::string& coordenada) const {
        static const Json vazia = Json::object();
        const auto& celulas = FLido["celulas"];
        return celulas.contains(coordenada) ? celulas[coordenada] : vazia;
    }
    void Formula(const std::string& coordenada, const std::string& formula,
                 const Json& calculado) const {
        const Json& c = Celula(coordenada);
        EXPECT_EQ(c.value("tipo", ""), "f") << coordenada;
        EXPECT_EQ(c.value("valor", Json()), formula) << coordenada;
        // Stored results are floating point, so numbers are compared with a tolerance and texts
        // exactly. The default of -1.0 matches none of the expected values, so a formula saved
        // without its result fails.
        if (calculado.is_number())
            EXPECT_NEAR(c.value("calculado", -1.0), calculado.get<double>(), 1e-9) << coordenada;
        else
            EXPECT_EQ(c.value("calculado", Json()), calculado) << coordenada;
    }
    // The folder is removed with the fixture, after the file has been read into FLido.
    QTemporaryDir FPasta;
    Json FLido;
};

TEST_F(ExportacaoCurvaAbc, ContextoELimitesNoTopo) {
    EXPECT_EQ(FLido["folhas"], Json::array({"Curva ABC - Insumos"}));
    // Freezing at A11 keeps rows 1 to 10, the context and the titles, in view above the data.
    EXPECT_EQ(FLido["congelado"], "A11");
    EXPECT_EQ(Celula("A1")["valor"], "Curva ABC dos insumos: obra");
    EXPECT_EQ(Celula("B2")["valor"], "SP - São Paulo");
    EXPECT_EQ(Celula("B3")["valor"], "Março/2025");
    EXPECT_EQ(Celula("B4")["valor"], "Desonerado");
    EXPECT_EQ(Celula("B5")["valor"], 0.8);
    EXPECT_EQ(Celula("B5")["formato"], "0.00%");
    EXPECT_EQ(Celula("B6")["valor"], 0.95);
    EXPECT_TRUE(Celula("B8")["valor"].get<std::string>().starts_with("Cobertura: 4 de 7 itens"));
    // A diferença das composições, a frase da aba, vem junto da cobertura.
    EXPECT_NE(Celula("B8")["valor"].get<std::string>().find(
                  "Nas composições, diferença entre o preço da composição e a soma dos seus "
                  "insumos: R$ "),
              std::string::npos);
    const std::vector<std::string> titulos = {
        "Posição",        "Código", "Descrição",        "Unidade",       "Quantidade",
        "Preço unitário", "Total",  "Participação (%)", "Acumulado (%)", "Classe"};
    // Builds A10 to J10 from the index: 0 gives 'A', 9 gives 'J'.
    for (size_t c = 0; c < titulos.size(); ++c)
        EXPECT_EQ(Celula(std::string(1, char('A' + c)) + "10")["valor"], titulos[c]);
}

TEST_F(ExportacaoCurvaAbc, ItensComOsNumerosDaContaAMaoEFormulas) {
    // Linha 11: I1, 4.675 kg × R$ 0,50 = R$ 2.337,50, 27,85%.
    EXPECT_EQ(Celula("A11")["valor"], 1);
    // The code is stored as text while the position beside it is a number.
    EXPECT_EQ(Celula("B11")["valor"], "1");
    EXPECT_EQ(Celula("C11")["valor"], "CIMENTO PORTLAND");
    EXPECT_EQ(Celula("E11")["valor"], 4675);
    EXPECT_EQ(Celula("F11")["valor"], 0.5);
    EXPECT_EQ(Celula("G11")["valor"], 2337.5);
    EXPECT_EQ(Celula("G11")["formato"], "[$R$-416] #,##0.00");
    // G$11 is fixed and the end of the range moves with the row, so each line sums from the first
    // input down to itself: 2337,50 / 8393,13 rounds to 0,2785.
    Formula("I11", "=ROUND(SUM(G$11:G11)/G$18,4)", 0.2785);
    // The share is the difference between rounded accumulated values, so the shares add up to
    // exactly the last one. The first line has no predecessor and subtracts a literal 0.
    Formula("H11", "=I11-0", 0.2785);
    Formula("J11", "=IF(0<$B$5,\"A\",IF(0<$B$6,\"B\",\"C\"))", "A");
    // Linha 14: I2, atravessa os 80% partindo de 68,37%: classe A.
    Formula("I14", "=ROUND(SUM(G$11:G14)/G$18,4)", 0.8338);
    // 0,8338 - 0,6837 = 0,1501.
    Formula("H14", "=I14-I13", 0.1501);
    Formula("J14", "=IF(I13<$B$5,\"A\",IF(I13<$B$6,\"B\",\"C\"))", "A");
    EXPECT_EQ(Celula("E13")["valor"], 55.75);
    EXPECT_EQ(Celula("F13")["valor"], 25.1234);
    // 55,75 × 25,1234 = 1400,62955, rounded to centavos.
    EXPECT_EQ(Celula("G13")["valor"], 1400.63);
    // The class looks at the accumulated value before the item. Here it is 0,8338, past the 80%
    // limit but under 95%, hence B.
    Formula("J15", "=IF(I14<$B$5,\"A\",IF(I14<$B$6,\"B\",\"C\"))", "B");
    Formula("I17", "=ROUND(SUM(G$11:G17)/G$18,4)", 1.0);
    Formula("J17", "=IF(I16<$B$5,\"A\",IF(I16<$B$6,\"B\",\"C\"))", "C");
    EXPECT_EQ(Celula("C18")["valor"], "Total");
    Formula("G18", "=SUM(G11:G17)", 8393.13);
}

TEST_F(ExportacaoCurvaAbc, ForaDaAnaliseNoFim) {
    // The 3 in brackets agrees with the coverage line, 4 of 7 items. The entries fill rows 22 to
    // 24, below their own titles.
    EXPECT_EQ(Celula("A20")["valor"], "Fora da análise (3)");
    EXPECT_EQ(Celula("E21")["valor"], "Motivo");
    EXPECT_EQ(Celula("A22")["valor"], "INSUMO");
    EXPECT_EQ(Celula("B22")["valor"], "3");
    EXPECT_EQ(Celula("D22")["valor"], 10);
    // The reason names the regime, the state and the month, since a price may exist under another
    // combination.
    EXPECT_EQ(Celula("E22")["valor"], "sem preço no regime Desonerado em SP, Março/2025");
    EXPECT_EQ(Celula("A24")["valor"], "COMPOSIÇÃO");
    EXPECT_EQ(Celula("B24")["valor"], "400");
    EXPECT_EQ(Celula("E24")["valor"], "Serviço em manutenção.");
}

} // namespace
