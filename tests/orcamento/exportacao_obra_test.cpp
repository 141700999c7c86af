// A planilha da obra, a que vai para o cliente, relida pelo openpyxl e impressa pelo
// LibreOffice. Conta à mão, regime Não desonerado, BDI de 25,50% e de fornecimento 15,00%:
//  1   CIMENTO   12,5 × 0,56:  com BDI ARRED(0,56 × 1,255) = 0,70;   total 8,75;  direto 7,00
//  2   Fundações
//  2.1 CHAPISCO     3 × 20,69: com BDI ARRED(25,96595) = 25,97;      total 77,91; direto 62,07
//  2.2 AÇO (fornecimento) 0,0486 × 26,89: com BDI ARRED(30,9235) = 30,92; total 1,50; direto 1,31
//  3   Alvenaria
//  3.1 TIJOLO sem preço no regime (só o desonerado tem)
//  Custo direto 70,38; total 88,16; BDI 17,78; Fundações 79,41.

#include "exportacao/planilha_xlsx.h"
#include "orcamento/exportacao_obra.h"
#include "support/conversao_pdf.h"
#include "support/leitor_planilha.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velquin;

namespace {

// Builds one line with a single meaningful price. Quantities and prices are integers in
// ten-thousandths, so 125000 is 12.5 and 5600 is 0.56. An empty naoDesonerado gives a line without
// a price in the regime under test.
TLinhaOrcamento Item(const char* codigo, const char* descricao, int64_t quantidade,
                     std::optional<int64_t> naoDesonerado, bool fornecimento = false) {
    TLinhaOrcamento l;
    l.TipoItem = TIPO_INSUMO;
    l.Codigo = QString::fromLatin1(codigo);
    l.Descricao = QString::fromUtf8(descricao);
    l.Unidade = QStringLiteral("UN");
    l.Quantidade = quantidade;
    // The order is Desonerado, Não desonerado, Sem encargos. The outer two hold 9999.00 and
    // 8888.00, far from the real prices, so an export that read the wrong regime, or borrowed a
    // price from another one for TIJOLO, would break the totals.
    l.Precos = {99990000, naoDesonerado, 88880000};
    l.Fornecimento = fornecimento;
    return l;
}

// In this order the lines land on fixed rows: CIMENTO on 7, Fundações on 8, its two items on 9 and
// 10, Alvenaria on 11 and TIJOLO on 12. The formula tests name those rows, so adding or moving a
// line changes their expected coordinates and ranges.
TOrcamento Exemplo() {
    TOrcamento o;
    o.Contexto.Estado = QStringLiteral("PE");
    o.Contexto.Referencia = QStringLiteral("2024-10-01");
    o.Contexto.Regime = REGIME_NAO_DESONERADO;
    o.Contexto.PrecosConsultadosEm = QDateTime(QDate(2026, 3, 5), QTime(14, 7));
    // Rates are in hundredths of a percent, one per regime, in the same order as Precos. Only the
    // middle ones, 25.50% and 15.00%, belong to the chosen regime; their neighbours differ so that
    // a wrong index shows.
    o.Contexto.Bdi.Principal.Informado = {2000, 2550, 3000};
    o.Contexto.Bdi.Fornecimento.Informado = {1000, 1500, 1800};
    o.Linhas = {
        Item("1379", "CIMENTO", 125000, 5600),    NovaEtapa(QStringLiteral("Fundações")),
        Item("87886", "CHAPISCO", 30000, 206900), Item("34", "AÇO", 486, 268900, true),
        NovaEtapa(QStringLiteral("Alvenaria")),   Item("5", "TIJOLO", 10000, std::nullopt),
    };
    return o;
}

class PlanilhaObra : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each one writes and rereads its own
    // workbook. A failed ASSERT here ends SetUp and the test body is skipped, so the tests can
    // index FLido without checking it again.
    void SetUp() override {
        const TOrcamento o = Exemplo();
        FCaminho = FPasta.filePath(QStringLiteral("obra.xlsx"));
        QString mensagem;
        ASSERT_TRUE(GravarPlanilhaXlsx(TabelaObra(o, CalcularTotais(o), QStringLiteral("obra")),
                                       FCaminho, mensagem))
            << mensagem.toStdString();
        FLido = teste::LerPlanilhaComPython(FCaminho);
        ASSERT_FALSE(FLido.contains("erro")) << FLido.dump();
    }
    const Json& Celula(const char* coordenada) const {
        // A coordinate the reader did not return yields this shared empty object. Being static, it
        // outlives the call, so the returned reference stays valid and contains() and value() work
        // on it.
        static const Json vazia = Json::object();
        const auto& celulas = FLido["celulas"];
        return celulas.contains(coordenada) ? celulas[coordenada] : vazia;
    }
    // Compares both halves of a formula cell: its text and the result stored beside it. The stored
    // result matters because a reader that does not recalculate shows only that.
    void Formula(const char* coordenada, const char* formula, const Json& calculado) const {
        const Json& c = Celula(coordenada);
        EXPECT_EQ(c.value("tipo", ""), "f") << coordenada;
        EXPECT_EQ(c.value("valor", Json()), formula) << coordenada;
        // A missing result falls back to -1.0, which no caller expects, so it fails the
        // comparison. The tolerance absorbs binary fractions but is far below one cent.
        if (calculado.is_number())
            EXPECT_NEAR(c.value("calculado", -1.0), calculado.get<double>(), 1e-9) << coordenada;
        else
            EXPECT_EQ(c.value("calculado", Json()), calculado) << coordenada;
    }
    // The folder is deleted with the fixture, and the workbook with it; FLido is already in memory
    // by then.
    QTemporaryDir FPasta;
    QString FCaminho;
    Json FLido;
};

TEST_F(PlanilhaObra, ColunasDoDocumentoEDadosNoTopo) {
    EXPECT_EQ(Celula("A1")["valor"], "Orçamento: obra");
    // Sem dados da obra preenchidos, só o BDI e a origem dos preços.
    EXPECT_EQ(Celula("A2")["valor"], "BDI");
    // The label is merged over A:C, which puts the rate in D. It is stored as a fraction, 2550 /
    // 10000 = 0.255, because the formulas multiply by 1+$D$2; the percentage is only the cell
    // format.
    EXPECT_DOUBLE_EQ(Celula("D2")["valor"].get<double>(), 0.255);
    EXPECT_EQ(Celula("D2")["formato"], "0.00%");
    EXPECT_EQ(Celula("A3")["valor"], "BDI de fornecimento");
    EXPECT_DOUBLE_EQ(Celula("D3")["valor"].get<double>(), 0.15);
    EXPECT_EQ(Celula("A4")["valor"],
              "Preços: SINAPI PE 10/2024, Não desonerado, consultados em 05/03/2026 14:07");
    // The comparison depends on order, and the expected list is in text order, which is why A18
    // comes before A2.
    EXPECT_EQ(FLido["mescladas"],
              Json::array({"A18:I18", "A2:C2", "A3:C3", "A4:I4", "D2:I2", "D3:I3"}));
    const char* titulos[] = {"Item",  "Código", "Fonte",          "Descrição",
                             "Unid.", "Quant.", "Preço unitário", "Preço unitário com BDI",
                             "Total"};
    for (int c = 0; c < 9; ++c) {
        // Walks A6 to I6, the heading row that sits just above the first item.
        const std::string coordenada = std::string(1, char('A' + c)) + "6";
        EXPECT_EQ(FLido["celulas"][coordenada]["valor"], titulos[c]) << coordenada;
        EXPECT_TRUE(FLido["celulas"][coordenada]["borda"].get<bool>()) << coordenada;
    }
    // Freezing at A7 keeps rows 1 to 6, headings included, on screen while the items scroll.
    EXPECT_EQ(FLido["congelado"], "A7");
}

TEST_F(PlanilhaObra, NadaDeUsoInterno) {
    for (const auto& [coordenada, c] : FLido["celulas"].items()) {
        EXPECT_LE(coordenada.front(), 'I') << coordenada; // nenhuma coluna além de Total
        const std::string texto = c["valor"].is_string() ? c["valor"].get<std::string>() : "";
        // The search is case-sensitive on purpose: "Não desonerado" in the origin of the prices is
        // allowed, while the column name "Desonerado" is not. Numeric cells were turned into empty
        // text above and pass.
        for (const char* interno : {"Desonerado", "Sem encargos", "mais barato", "Regime"})
            EXPECT_EQ(texto.find(interno), std::string::npos) << coordenada << ": " << texto;
    }
    // With a single sheet there is nowhere else to keep the rates, so the formulas read them from
    // D2 and D3.
    EXPECT_EQ(FLido["folhas"], Json::array({"Orçamento"}));
}

TEST_F(PlanilhaObra, PrecosComBdiEtapasETotaisComoFormulas) {
    EXPECT_EQ(Celula("A7")["valor"], "1");
    EXPECT_EQ(Celula("B7")["valor"], "1379");
    EXPECT_EQ(Celula("C7")["valor"], "SINAPI");
    EXPECT_DOUBLE_EQ(Celula("F7")["valor"].get<double>(), 12.5);
    EXPECT_DOUBLE_EQ(Celula("G7")["valor"].get<double>(), 0.56);
    // 0.56 × 1.255 = 0.7028, rounded to 0.70 before the quantity comes in. The next formula
    // multiplies that rounded price: 12.5 × 0.70 = 8.75, where the unrounded one would give 8.79.
    Formula("H7", "=IF(G7=\"\",\"sem preço\",ROUND(G7*(1+$D$2),2))", 0.70);
    Formula("I7", "=IF(G7=\"\",\"sem preço\",ROUND(F7*H7,2))", 8.75);
    EXPECT_EQ(Celula("D8")["valor"], "Fundações");
    EXPECT_TRUE(Celula("D8")["negrito"].get<bool>());
    EXPECT_FALSE(Celula("C8").contains("valor")); // etapa: sem fonte
    // A stage sums only its own items, 77.91 + 1.50.
    Formula("I8", "=SUM(I9:I10)", 79.41);
    Formula("H9", "=IF(G9=\"\",\"sem preço\",ROUND(G9*(1+$D$2),2))", 25.97);
    Formula("I9", "=IF(G9=\"\",\"sem preço\",ROUND(F9*H9,2))", 77.91);
    // The supply item points to $D$3. At the main rate it would be 26.89 × 1.255 = 33.75 instead
    // of 30.92.
    Formula("H10", "=IF(G10=\"\",\"sem preço\",ROUND(G10*(1+$D$3),2))", 30.92); // fornecimento
    Formula("I10", "=IF(G10=\"\",\"sem preço\",ROUND(F10*H10,2))", 1.50);
    EXPECT_EQ(Celula("A12")["valor"], "3.1");
    EXPECT_FALSE(Celula("G12").contains("valor")); // sem preço: vazia, nunca 0
    Formula("I12", "=IF(G12=\"\",\"sem preço\",ROUND(F12*H12,2))", "sem preço");

    EXPECT_EQ(Celula("D14")["valor"], "Custo direto");
    // Each product is rounded before the sum: 7.00 + 62.07 + 1.31 = 70.38. Stage rows and the
    // unpriced item add 0 because their price cells are empty; text in column G would make the
    // multiplication fail with an error.
    Formula("I14", "=SUMPRODUCT(ROUND(F7:F12*G7:G12,2))", 70.38);
    EXPECT_EQ(Celula("D15")["valor"], "BDI (25,50%; fornecimento 15,00%)");
    // Taken as total minus direct cost, 88.16 - 70.38, so the three figures agree to the cent even
    // with two rates and rounding on each line.
    Formula("I15", "=I16-I14", 17.78);
    EXPECT_EQ(Celula("D16")["valor"], "Total geral");
    EXPECT_TRUE(Celula("D16")["negrito"].get<bool>());
    // Only rows with a source in column C are summed. Stages have none, so their subtotals are not
    // counted twice: 8.75 + 77.91 + 1.50 = 88.16, not 167.57 with the 79.41 of Fundações.
    Formula("I16", "=SUMIF(C7:C12,\"<>\",I7:I12)", 88.16);
    EXPECT_EQ(Celula("D17")["valor"], "Itens sem preço");
    Formula("I17", "=COUNTIF(I7:I12,\"sem preço\")", 1);
    EXPECT_EQ(Celula("A18")["valor"],
              "Valor total: R$ 88,16 (oitenta e oito reais e dezesseis centavos)");
}

TEST_F(PlanilhaObra, PaginaDeImpressaoComOsPrecosNoRodape) {
    const Json& pagina = FLido["pagina"];
    EXPECT_EQ(pagina["orientacao"], "landscape");
    EXPECT_TRUE(pagina["umaPagina"].get<bool>());
    EXPECT_EQ(pagina["largura"], 1);
    // Width 1 with height 0 means one page across and as many down as the rows need.
    EXPECT_EQ(pagina["altura"], 0);
    EXPECT_EQ(pagina["titulos"], "$6:$6");
    EXPECT_EQ(pagina["cabecalho"], "Orçamento: obra");
    EXPECT_EQ(pagina["rodape"],
              "Preços: SINAPI PE 10/2024, Não desonerado, consultados em 05/03/2026 14:07");
    // &P and &N are the spreadsheet codes for the current page and the page count, filled in when
    // printing.
    EXPECT_EQ(pagina["numeracao"], "Página &P de &N");
}

// Os dados da obra preenchidos vão no topo, na ordem do cabeçalho do documento, o nome da obra
// no título e as observações depois do total; o que não foi preenchido não ocupa linha.
TEST(PlanilhaObraComDados, DadosNoTopoEObservacoesNoFim) {
    TOrcamento o = Exemplo();
    o.Obra.Obra = QStringLiteral("Escola Municipal");
    o.Obra.Cliente = QStringLiteral("Prefeitura de Olinda");
    o.Obra.ResponsavelTecnico = QStringLiteral("Ana Souza");
    o.Obra.RegistroProfissional = QStringLiteral("CREA-PE 12345");
    o.Obra.DataOrcamento = QDate(2026, 3, 5);
    o.Obra.Observacoes = QStringLiteral("Preços sem frete.\nValidade de 30 dias.");
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("obra.xlsx"));
    QString mensagem;
    // The last argument of TabelaObra differs from the name of the work, so the title checks below
    // prove that the name of the work takes its place.
    ASSERT_TRUE(GravarPlanilhaXlsx(TabelaObra(o, CalcularTotais(o), QStringLiteral("arquivo")),
                                   caminho, mensagem));
    const Json lido = teste::LerPlanilhaComPython(caminho);
    ASSERT_FALSE(lido.contains("erro")) << lido.dump();
    const Json& c = lido["celulas"];
    EXPECT_EQ(c["A1"]["valor"], "Orçamento — Escola Municipal");
    EXPECT_EQ(lido["pagina"]["cabecalho"], "Orçamento — Escola Municipal");
    // The four filled fields take rows 2 to 5 and push the main rate from row 2 to 6 and the first
    // item from 7 to 11. BDI has no text to compare, since its value is a number, hence the
    // nullptr.
    const std::pair<const char*, const char*> dados[] = {{"Cliente/órgão", "Prefeitura de Olinda"},
                                                         {"Responsável técnico", "Ana Souza"},
                                                         {"Registro profissional", "CREA-PE 12345"},
                                                         {"Data do orçamento", "05/03/2026"},
                                                         {"BDI", nullptr}};
    for (size_t i = 0; i < std::size(dados); ++i) {
        const std::string linha = std::to_string(i + 2);
        EXPECT_EQ(c["A" + linha]["valor"], dados[i].first) << linha;
        if (dados[i].second) {
            EXPECT_EQ(c["D" + linha]["valor"], dados[i].second) << linha;
        }
    }
    // O BDI mudou de linha: as fórmulas acompanham.
    EXPECT_EQ(c["H11"]["valor"], "=IF(G11=\"\",\"sem preço\",ROUND(G11*(1+$D$6),2))");
    EXPECT_EQ(c["A24"]["valor"], "Observações: Preços sem frete.\nValidade de 30 dias.");
    EXPECT_TRUE(c["A24"]["quebra"].get<bool>());
    // The notes hold one line break, so the row needs room for at least two lines of 12.75 points.
    EXPECT_GE(lido["alturas"]["24"].get<double>(), 2 * 12.75);
}

// 40 itens em duas etapas, descrições longas: o orçamento que um orçamentista assinaria.
TEST(PlanilhaObraImpressa, QuarentaItensCabemNaLarguraComTitulosEmCadaPagina) {
    // Only the context is kept from the example: state, reference month, regime and rates.
    TOrcamento o = Exemplo();
    o.Linhas.clear();
    const QString longa = QStringLiteral(
        "ALVENARIA DE VEDAÇÃO DE BLOCOS CERÂMICOS FURADOS NA HORIZONTAL DE 9X19X19 CM "
        "(ESPESSURA 9 CM) E ARGAMASSA DE ASSENTAMENTO COM PREPARO EM BETONEIRA. AF_12/2021");
    for (int i = 0; i < 40; ++i) {
        // True at i = 0 and i = 20, so each stage opens just before its twenty items.
        if (i % 20 == 0)
            o.Linhas.push_back(
                NovaEtapa(i == 0 ? QStringLiteral("Fundações") : QStringLiteral("Alvenaria")));
        // Quantities grow from 1.00 in steps of 0.25 and prices from 15.00 in steps of 0.0731, so
        // the lines differ from each other. Code and description are replaced right after, as they
        // vary with i.
        TLinhaOrcamento l = Item("87000", "", 10000 + i * 2500, 150000 + i * 731);
        l.Codigo = QString::number(87000 + i);
        l.Descricao = i % 2 ? longa : QStringLiteral("CHAPISCO EM ALVENARIA, TRAÇO 1:3");
        o.Linhas.push_back(l);
    }
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("obra40.xlsx"));
    QString mensagem;
    ASSERT_TRUE(GravarPlanilhaXlsx(TabelaObra(o, CalcularTotais(o), QStringLiteral("obra")),
                                   caminho, mensagem));
    const teste::TPdfLido pdf = teste::ImprimirComLibreOffice(caminho);
    ASSERT_TRUE(pdf.Erro.isEmpty()) << pdf.Erro.toStdString();
    // Onze a doze itens por página, com as descrições longas em três linhas.
    ASSERT_EQ(pdf.Paginas.size(), 4u);
    for (size_t p = 0; p < pdf.Paginas.size(); ++p) {
        const teste::TPaginaPdf& pg = pdf.Paginas[p];
        SCOPED_TRACE(p + 1);
        EXPECT_GT(pg.Largura, pg.Altura);
        // Text reaching past the right edge would mean that the fit to one page across did not
        // hold.
        EXPECT_LE(pg.DireitaDoTexto, pg.Largura);
        EXPECT_TRUE(pg.Texto.contains(QStringLiteral("Orçamento: obra")));
        // "Fonte" and "Total" are column headings; finding them on each page shows that row 6 is
        // repeated.
        EXPECT_TRUE(pg.Texto.contains(QStringLiteral("Fonte")));
        EXPECT_TRUE(pg.Texto.contains(QStringLiteral("Total")));
        EXPECT_TRUE(pg.Texto.contains(QStringLiteral("Preços: SINAPI PE 10/2024")));
        EXPECT_TRUE(pg.Texto.contains(
            QStringLiteral("Página %1 de %2").arg(p + 1).arg(pdf.Paginas.size())));
        EXPECT_FALSE(pg.Texto.contains(QStringLiteral("Sem encargos")));
    }
    EXPECT_TRUE(pdf.Paginas.back().Texto.contains(QStringLiteral("Total geral")));
}

} // namespace
