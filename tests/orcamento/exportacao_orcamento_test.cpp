// Orçamento exportado para XLSX e relido pelo openpyxl: células, tipos, formatos, o texto de
// cada fórmula e o valor calculado guardado com ela, conferidos contra uma conta feita à mão
// (12,5 × 0,57 = 7,125 → 7,13; BDI de 25,50% em cada linha: 0,57 × 1,255 = 0,71535 → 0,72,
// × 12,5 = 9,00; o regime mais barato e a diferença) e a folha "BDI" de que as fórmulas leem.

#include "exportacao/planilha_xlsx.h"
#include "orcamento/exportacao_orcamento.h"
#include "support/leitor_planilha.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velquin;

namespace {

// Takes the Desonerado price in d and the Não desonerado one in n, both in ten-thousandths like
// the quantity. Sem encargos is left empty in each line, which gives the tests a regime without
// any priced item.
TLinhaOrcamento Item(const QString& tipo, const char* codigo, const char* descricao,
                     int64_t quantidade, std::optional<int64_t> d, std::optional<int64_t> n) {
    TLinhaOrcamento l;
    l.TipoItem = tipo;
    l.Codigo = QString::fromLatin1(codigo);
    l.Descricao = QString::fromUtf8(descricao);
    l.Unidade = QStringLiteral("UN");
    l.Quantidade = quantidade;
    l.Precos = {d, n, std::nullopt};
    return l;
}

// The lines fill rows 8 to 14: CIMENTO on 8, Fundações on 9 with items on 10 and 11, the stage
// without items on 12, Alvenaria on 13 and its item on 14. The last item costs 1,234,567.895, with
// a third decimal to be rounded, and its description looks like a formula. Ranges and totals in
// the tests depend on this order.
TOrcamento Exemplo() {
    TOrcamento o;
    o.Contexto.Estado = QStringLiteral("PE");
    o.Contexto.Referencia = QStringLiteral("2024-10-01");
    o.Contexto.Bdi = BdiInformado(2550);
    o.Contexto.PrecosConsultadosEm = QDateTime(QDate(2026, 3, 5), QTime(14, 7));
    o.Linhas = {
        Item(TIPO_INSUMO, "1379", "CIMENTO", 125000, 5700, 5600),
        NovaEtapa(QStringLiteral("Fundações")),
        Item(TIPO_COMPOSICAO, "87886", "CHAPISCO", 30000, 190000, 206900),
        Item(TIPO_INSUMO, "34", "AÇO", 486, 234000, 268900),
        NovaEtapa(QStringLiteral("Vazia")),
        NovaEtapa(QStringLiteral("Alvenaria")),
        Item(TIPO_INSUMO, "5", "=HYPERLINK(\"x\")", 10000, 12345678950, 10000000000),
    };
    return o;
}

class ExportacaoXlsx : public testing::Test {
protected:
    // Runs before each test, so each one works on a freshly written workbook. If writing or
    // reading fails, the ASSERT ends SetUp and the body of the test does not run.
    void SetUp() override {
        const TOrcamento o = Exemplo();
        const QString caminho = FPasta.filePath(QStringLiteral("obra.xlsx"));
        QString mensagem;
        ASSERT_TRUE(GravarPlanilhaXlsx(
            TabelaOrcamento(o, CalcularTotais(o), QStringLiteral("obra")), caminho, mensagem))
            << mensagem.toStdString();
        FLido = teste::LerPlanilhaComPython(caminho);
        ASSERT_FALSE(FLido.contains("erro")) << FLido.dump();
    }
    const Json& Celula(const char* coordenada) const {
        // Stands in for a coordinate the reader did not return; static, so that the reference
        // handed back stays valid after the call.
        static const Json vazia = Json::object();
        const auto& celulas = FLido["celulas"];
        return celulas.contains(coordenada) ? celulas[coordenada] : vazia;
    }
    void Formula(const char* coordenada, const char* formula, const Json& calculado) const {
        const Json& c = Celula(coordenada);
        EXPECT_EQ(c.value("tipo", ""), "f") << coordenada;
        EXPECT_EQ(c.value("valor", Json()), formula) << coordenada;
        if (calculado.is_number()) {
            // Checking the type first shows the whole cell when a text such as "sem preço" sits
            // where a number is expected.
            EXPECT_TRUE(c["calculado"].is_number()) << coordenada << c.dump();
            EXPECT_NEAR(c.value("calculado", -1.0), calculado.get<double>(), 1e-9) << coordenada;
        } else {
            EXPECT_EQ(c.value("calculado", Json()), calculado) << coordenada;
        }
    }
    QTemporaryDir FPasta;
    Json FLido;
};

// Money format with a fixed R$ symbol, grouped thousands and two decimals. It changes only what is
// displayed; the cell keeps its full number.
const char* const DINHEIRO = "[$R$-416] #,##0.00";

TEST_F(ExportacaoXlsx, ContextoNoTopoEBdiNumaCelulaDePorcentagem) {
    EXPECT_EQ(FLido["folhas"], Json::array({"Orçamento", "BDI"}));
    // Headings are on row 7, so freezing at A8 keeps them and the context above them in view.
    EXPECT_EQ(FLido["congelado"], "A8");
    EXPECT_EQ(Celula("A1")["valor"], "Orçamento: obra");
    EXPECT_TRUE(Celula("A1")["negrito"].get<bool>());
    EXPECT_EQ(Celula("B2")["valor"], "PE - Pernambuco");
    EXPECT_EQ(Celula("B3")["valor"], "Outubro/2024");
    EXPECT_EQ(Celula("B4")["valor"], "05/03/2026 14:07");
    // O BDI de cada regime, por fórmula da folha "BDI".
    const QString pct = QStringLiteral("SUBSTITUTE(FIXED(BDI!$B$%1*100,2,TRUE),\".\",\",\")&\"%\"");
    // The temporary std::string lives until the end of the whole statement, so the pointer from
    // c_str() is valid during the call.
    Formula("B5",
            (QStringLiteral("=\"Desonerado \"&") + pct.arg(19) +
             QStringLiteral("&\" · Não desonerado \"&") + pct.arg(20) +
             QStringLiteral("&\" · Sem encargos \"&") + pct.arg(21))
                .toStdString()
                .c_str(),
            "Desonerado 25,50% · Não desonerado 25,50% · Sem encargos 25,50%");
    EXPECT_EQ(Celula("G7")["valor"], "Preço unitário Desonerado (R$)");
    EXPECT_EQ(Celula("L7")["valor"], "Total Sem encargos (R$)");
}

TEST_F(ExportacaoXlsx, LinhasComNumerosDeVerdadeEFormulasComValor) {
    EXPECT_EQ(Celula("A8")["valor"], "1");
    EXPECT_EQ(Celula("B8")["valor"], "Insumo");
    EXPECT_EQ(Celula("C8")["valor"], "1379");
    EXPECT_EQ(Celula("F8")["tipo"], "n");
    EXPECT_DOUBLE_EQ(Celula("F8")["valor"].get<double>(), 12.5);
    EXPECT_EQ(Celula("F8")["formato"], "#,##0.00##");
    EXPECT_DOUBLE_EQ(Celula("G8")["valor"].get<double>(), 0.57);
    EXPECT_EQ(Celula("G8")["formato"], DINHEIRO);
    // 12.5 × 0.57 = 7.125 is an exact half cent and goes up to 7.13, so the stored value has to
    // follow the same rule as ROUND.
    Formula("H8", "=IF(G8=\"\",\"sem preço\",ROUND(F8*G8,2))", 7.13);
    Formula("J8", "=IF(I8=\"\",\"sem preço\",ROUND(F8*I8,2))", 7.0);
    EXPECT_EQ(Celula("H8")["formato"], DINHEIRO);
    EXPECT_FALSE(Celula("K8").contains("valor")); // sem preço: célula vazia, nunca 0
    Formula("L8", "=IF(K8=\"\",\"sem preço\",ROUND(F8*K8,2))", "sem preço");

    EXPECT_EQ(Celula("A9")["valor"], "2");
    EXPECT_EQ(Celula("B9")["valor"], "Etapa");
    EXPECT_EQ(Celula("D9")["valor"], "Fundações");
    EXPECT_TRUE(Celula("D9")["negrito"].get<bool>());
    // 57.00 + 1.14 for Desonerado; the next line is 62.07 + 1.31 = 63.38.
    Formula("H9", "=SUM(H10:H11)", 58.14);
    Formula("J9", "=SUM(J10:J11)", 63.38);
    EXPECT_EQ(Celula("A10")["valor"], "2.1");
    EXPECT_EQ(Celula("B10")["valor"], "Composição");
    Formula("H11", "=IF(G11=\"\",\"sem preço\",ROUND(F11*G11,2))", 1.14);
    EXPECT_EQ(Celula("A12")["valor"], "3");
    EXPECT_EQ(Celula("H12")["tipo"], "n"); // etapa sem itens: 0, sem faixa inválida
    EXPECT_EQ(Celula("A14")["valor"], "4.1");
    // A stage with one item still gets a range, starting and ending on the same row.
    Formula("H13", "=SUM(H14:H14)", 1234567.9);
    Formula("H14", "=IF(G14=\"\",\"sem preço\",ROUND(F14*G14,2))", 1234567.9);
    // The unit price keeps its third decimal; only the total in H14 is rounded, to 1,234,567.90.
    EXPECT_DOUBLE_EQ(Celula("G14")["valor"].get<double>(), 1234567.895);
    // Texto que começa com "=" continua texto.
    EXPECT_EQ(Celula("D14")["tipo"], "s");
    EXPECT_EQ(Celula("D14")["valor"], "=HYPERLINK(\"x\")");
}

// The summary starts two rows after the last line: direct cost on 17, items without a price on 18,
// BDI on 19, total on 20, difference on 21, percentage on 22 and the cheapest mark on 23. A
// different number of lines moves all of them.
TEST_F(ExportacaoXlsx, ResumoDosTresRegimesComoFormulas) {
    EXPECT_EQ(Celula("D16")["valor"], "Resumo");
    EXPECT_EQ(Celula("H16")["valor"], "Desonerado");
    EXPECT_EQ(Celula("J16")["valor"], "Não desonerado");
    EXPECT_EQ(Celula("L16")["valor"], "Sem encargos");
    // A soma só das linhas de item; um regime sem nenhum item com preço não tem total.
    Formula("H17",
            "=IF(COUNTIF(H$8:H$14,\"sem preço\")=COUNTIF($B$8:$B$14,\"<>Etapa\"),\"sem "
            "preço\",SUMIF($B$8:$B$14,\"<>Etapa\",H$8:H$14))",
            1234633.17);
    // 7.00 + 62.07 + 1.31 + 1,000,000.00. Rows marked Etapa are left out of the sum, otherwise the
    // subtotals would count their items twice.
    Formula("J17",
            "=IF(COUNTIF(J$8:J$14,\"sem preço\")=COUNTIF($B$8:$B$14,\"<>Etapa\"),\"sem "
            "preço\",SUMIF($B$8:$B$14,\"<>Etapa\",J$8:J$14))",
            1000070.38);
    // All 4 items lack this price and there are 4 rows that are not stages, so the counts match
    // and the text replaces a misleading zero. In the other regimes the count is 0 and the sum is
    // shown.
    Formula("L17",
            "=IF(COUNTIF(L$8:L$14,\"sem preço\")=COUNTIF($B$8:$B$14,\"<>Etapa\"),\"sem "
            "preço\",SUMIF($B$8:$B$14,\"<>Etapa\",L$8:L$14))",
            "sem preço");
    Formula("H18", "=COUNTIF(H$8:H$14,\"sem preço\")", 0);
    Formula("L18", "=COUNTIF(L$8:L$14,\"sem preço\")", 4);
    // The label is a formula too, so it follows the rate in sheet "BDI".
    EXPECT_EQ(Celula("D19")["calculado"], "BDI (25,50%)");
    EXPECT_EQ(Celula("G19")["calculado"], "BDI (25,50%)");
    // O BDI é o que as linhas somaram com ele (o BDI na soma daria 314.831,46 e 255.017,95).
    Formula("H19", "=IF(ISNUMBER(H20),H20-H17,\"sem preço\")", 314831.52);
    Formula("J19", "=IF(ISNUMBER(J20),J20-J17,\"sem preço\")", 255017.92);
    Formula("L19", "=IF(ISNUMBER(L20),L20-L17,\"sem preço\")", "sem preço");
    Formula("H20",
            "=IF(COUNTIF(H$8:H$14,\"sem preço\")=COUNTIF($B$8:$B$14,\"<>Etapa\"),\"sem preço\","
            "SUMIF($B$8:$B$14,\"<>Etapa\",O$8:O$14))",
            1549464.69);
    // The test for missing prices looks at column J, but the sum comes from Q, the totals with
    // BDI: 8.75 + 77.91 + 1.64 + 1,255,000.00 = 1,255,088.30.
    Formula("J20",
            "=IF(COUNTIF(J$8:J$14,\"sem preço\")=COUNTIF($B$8:$B$14,\"<>Etapa\"),\"sem preço\","
            "SUMIF($B$8:$B$14,\"<>Etapa\",Q$8:Q$14))",
            1255088.30);
    EXPECT_EQ(Celula("L20")["calculado"], "sem preço");
    // MIN covers only the regimes that have a total, here H20 and J20. The cheapest one therefore
    // shows 0 and the other its excess: 1,549,464.69 - 1,255,088.30.
    Formula("H21", "=H20-MIN(H20,J20)", 294376.39);
    Formula("J21", "=J20-MIN(H20,J20)", 0.0);
    // Plain text rather than a formula, since there is no total to compare.
    EXPECT_EQ(Celula("L21")["valor"], "nenhum item com preço");
    // 1,549,464.69 / 1,255,088.30 - 1 = 0.23455, kept with four decimals so that it reads as
    // 23.45%.
    Formula("H22", "=ROUND(H20/MIN(H20,J20)-1,4)", 0.2345);
    EXPECT_EQ(Celula("H22")["formato"], "0.00%");
    EXPECT_EQ(Celula("J23")["valor"], "mais barato");
    EXPECT_FALSE(Celula("H23").contains("valor"));
}

TEST_F(ExportacaoXlsx, NenhumaFormulaSemValorGuardado) {
    int formulas = 0;
    for (const auto& [coordenada, c] : FLido["celulas"].items()) {
        if (c["tipo"] != "f")
            continue;
        ++formulas;
        // A program that opens the file without recalculating shows this stored result, so a
        // formula without one would look blank. The count after the loop also keeps the test from
        // passing when no formula was found.
        EXPECT_FALSE(c["calculado"].is_null()) << coordenada;
    }
    // 4 itens × 9 (total, preço e total com BDI, por regime), 2 etapas com itens × 6, 20 no
    // resumo (16 valores e 4 rótulos do BDI) e o texto dos BDIs no topo.
    EXPECT_EQ(formulas, 69);
}

// Columns N to S repeat the price and total pairs with BDI, in the same regime order as G to L.
TEST_F(ExportacaoXlsx, PrecoETotalComBdiEmCadaLinha) {
    EXPECT_EQ(Celula("M7")["valor"], "Fornecimento (BDI reduzido)");
    EXPECT_EQ(Celula("N7")["valor"], "Preço unitário com BDI Desonerado (R$)");
    EXPECT_EQ(Celula("S7")["valor"], "Total com BDI Sem encargos (R$)");
    // Column M picks the rate: "sim" reads the supply column C of sheet "BDI", anything else the
    // main column B. Here 0.57 × 1.255 = 0.71535 gives 0.72.
    Formula("N8", "=IF(G8=\"\",\"sem preço\",ROUND(G8*(1+IF(M8=\"sim\",BDI!$C$19,BDI!$B$19)),2))",
            0.72);
    Formula("O8", "=IF(G8=\"\",\"sem preço\",ROUND(F8*N8,2))", 9.0);
    Formula("P8", "=IF(I8=\"\",\"sem preço\",ROUND(I8*(1+IF(M8=\"sim\",BDI!$C$20,BDI!$B$20)),2))",
            0.70);
    Formula("Q8", "=IF(I8=\"\",\"sem preço\",ROUND(F8*P8,2))", 8.75);
    Formula("S8", "=IF(K8=\"\",\"sem preço\",ROUND(F8*R8,2))", "sem preço");
    // 19,00 × 1,255 = 23,845 → 23,85 × 3 = 71,55; 23,40 × 1,255 = 29,367 → 29,37 × 0,0486 →
    // 1,43; a etapa soma 72,98.
    Formula("O10", "=IF(G10=\"\",\"sem preço\",ROUND(F10*N10,2))", 71.55);
    Formula("O11", "=IF(G11=\"\",\"sem preço\",ROUND(F11*N11,2))", 1.43);
    Formula("O9", "=SUM(O10:O11)", 72.98);
    // 77.91 + 1.64, the latter from 26.89 × 1.255 → 33.75, × 0.0486.
    Formula("Q9", "=SUM(Q10:Q11)", 79.55);
    Formula("N14",
            "=IF(G14=\"\",\"sem preço\",ROUND(G14*(1+IF(M14=\"sim\",BDI!$C$19,BDI!$B$19)),2))",
            1549382.71);
}

TEST_F(ExportacaoXlsx, FolhaDoBdiComOsInformados) {
    const Json& bdi = FLido["outras"]["BDI"];
    EXPECT_EQ(bdi["A1"]["valor"], "Composição do BDI");
    EXPECT_EQ(bdi["B4"]["valor"], "informado");
    EXPECT_EQ(bdi["A19"]["valor"], "Desonerado");
    // Rows 19 to 21 are the regimes, B the main rate and C the supply rate. Informed rates are
    // plain numbers, while a composed one is a formula, as the next test shows; the line formulas
    // read the same cells in both cases.
    for (const char* c : {"B19", "B20", "B21", "C19", "C20", "C21"}) {
        EXPECT_EQ(bdi[c]["tipo"], "n") << c;
        EXPECT_DOUBLE_EQ(bdi[c]["valor"].get<double>(), 0.255) << c;
        EXPECT_EQ(bdi[c]["formato"], "0.00%") << c;
    }
    EXPECT_EQ(bdi["B28"]["calculado"], "acima do 3.º quartil");
}

TEST(ExportacaoXlsxComposta, FormulaDoBdiEFornecimentoComOReduzido) {
    TOrcamento o = Exemplo();
    // Once composed, the main rate comes from the components and the 25.50% set by Exemplo no
    // longer counts.
    o.Contexto.Bdi.Principal.Composto = true;
    // Hundredths of a percent, written in this order to B5 through B14: 400 becomes 0.04 in B5 and
    // 450 becomes 0.045 in B14.
    o.Contexto.Bdi.Principal.Componentes = {400, 40, 127, 40, 123, 740, 65, 300, 250, 450};
    o.Contexto.Bdi.Fornecimento.Informado = {1500, 1500, 1500};
    // Only the first line is a supply item, which is enough to reach the other branch of the
    // formula in N8.
    o.Linhas[0].Fornecimento = true;
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("composta.xlsx"));
    QString mensagem;
    ASSERT_TRUE(GravarPlanilhaXlsx(TabelaOrcamento(o, CalcularTotais(o), QStringLiteral("obra")),
                                   caminho, mensagem));
    const Json lido = teste::LerPlanilhaComPython(caminho);
    ASSERT_FALSE(lido.contains("erro")) << lido.dump();
    const Json& bdi = lido["outras"]["BDI"];
    EXPECT_EQ(bdi["B4"]["valor"], "composto");
    EXPECT_DOUBLE_EQ(bdi["B5"]["valor"].get<double>(), 0.04);   // AC
    EXPECT_DOUBLE_EQ(bdi["B14"]["valor"].get<double>(), 0.045); // CPRB
    EXPECT_EQ(bdi["B15"]["valor"], "=SUM(B11:B13)");
    // 0.0065 + 0.03 + 0.025.
    EXPECT_NEAR(bdi["B15"]["calculado"].get<double>(), 0.0615, 1e-12);
    EXPECT_EQ(bdi["B16"]["valor"], "=B15+B14");
    // Only this regime divides by 1-B16, which adds B14 to the taxes; the next one uses B15 alone.
    // The numerator is 1.0607 × 1.0123 × 1.074 = 1.1532 in both, so 1.1532 / 0.8935 gives 29.07%
    // and 1.1532 / 0.9385 gives 22.88%.
    EXPECT_EQ(bdi["B19"]["valor"], "=ROUND((1+B5+B6+B7+B8)*(1+B9)*(1+B10)/(1-B16)-1,4)");
    EXPECT_NEAR(bdi["B19"]["calculado"].get<double>(), 0.2907, 1e-12);
    EXPECT_EQ(bdi["B20"]["valor"], "=ROUND((1+B5+B6+B7+B8)*(1+B9)*(1+B10)/(1-B15)-1,4)");
    EXPECT_NEAR(bdi["B20"]["calculado"].get<double>(), 0.2288, 1e-12);
    EXPECT_EQ(bdi["B28"]["calculado"], "dentro do intervalo");
    const Json& celulas = lido["celulas"];
    EXPECT_EQ(celulas["M8"]["valor"], "sim");
    // Fornecimento: 0,57 × 1,15 = 0,6555 → 0,66 × 12,5 = 8,25.
    EXPECT_NEAR(celulas["N8"]["calculado"].get<double>(), 0.66, 1e-9);
    EXPECT_NEAR(celulas["O8"]["calculado"].get<double>(), 8.25, 1e-9);
    // O rótulo de cada regime diz os dois BDIs; o da linha, que são vários.
    EXPECT_EQ(celulas["G19"]["calculado"], "BDI (29,07%; fornecimento 15,00%)");
    EXPECT_EQ(celulas["I19"]["calculado"], "BDI (22,88%; fornecimento 15,00%)");
    // The rates now differ between regimes, so one label for the whole row cannot quote a single
    // percentage.
    EXPECT_EQ(celulas["D19"]["calculado"], "BDI (o de cada regime, ao lado)");
}

TEST(ExportacaoXlsxVazia, OrcamentoSemLinhasNaoGeraFaixaInvalida) {
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("vazio.xlsx"));
    const TOrcamento o;
    QString mensagem;
    ASSERT_TRUE(GravarPlanilhaXlsx(TabelaOrcamento(o, CalcularTotais(o), QStringLiteral("vazio")),
                                   caminho, mensagem));
    const Json lido = teste::LerPlanilhaComPython(caminho);
    ASSERT_FALSE(lido.contains("erro")) << lido.dump();
    // With no lines the summary moves up and the direct cost falls on row 10. It is a plain number
    // because a range from the first to the last line would end before it starts.
    EXPECT_EQ(lido["celulas"]["H10"]["tipo"], "n"); // custo direto 0
    EXPECT_EQ(lido["celulas"]["H10"]["valor"], 0);
}

TEST(ExportacaoXlsxFalha, DestinoQueNaoPodeSerGravadoDeixaOAnterior) {
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("obra.xlsx"));
    QFile anterior(caminho);
    ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
    anterior.write("antes");
    // Closing flushes the bytes to disk, so the read at the end of the test sees them.
    anterior.close();
    const TOrcamento o = Exemplo();
    QString mensagem;
    // The folder in this path does not exist, which makes the write fail on any system without
    // touching permissions.
    const QString semPasta = pasta.filePath(QStringLiteral("nao-existe/obra.xlsx"));
    EXPECT_FALSE(GravarPlanilhaXlsx(TabelaOrcamento(o, CalcularTotais(o), QStringLiteral("obra")),
                                    semPasta, mensagem));
    // Only the fixed beginning is compared; what follows it is left open.
    EXPECT_TRUE(mensagem.startsWith(QStringLiteral("Não foi possível gravar o arquivo ")));
    // A failed export must not leave a partial file at the destination.
    EXPECT_FALSE(QFile::exists(semPasta));
    QFile lido(caminho);
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    EXPECT_EQ(lido.readAll(), QByteArray("antes"));
}

} // namespace
