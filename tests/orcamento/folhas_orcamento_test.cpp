// As saídas do orçamento com itens de fora do SINAPI e quantidades com a conta
// (support/orcamento_proprios.h), relidas por leitores de verdade: a planilha de trabalho e a da
// obra pelo openpyxl (a coluna "Fonte", as folhas "Memória de cálculo" e "Composições
// próprias", com o preço da composição como fórmula e o valor que o programa calculou), a mesma
// planilha recalculada e impressa pelo LibreOffice (a fórmula dá o preço do programa; as folhas
// cabem na largura da página) e o CSV (a fonte, a conta e a observação em colunas). Com
// VELQUIN_PLANILHA_AMOSTRA=caminho a planilha impressa fica guardada ali para ser vista.

#include "exportacao/planilha_csv.h"
#include "exportacao/planilha_xlsx.h"
#include "orcamento/exportacao_obra.h"
#include "orcamento/exportacao_orcamento.h"
#include "orcamento/expressao_quantidade.h"
#include "support/conversao_pdf.h"
#include "support/leitor_planilha.h"
#include "support/orcamento_proprios.h"
#include "support/recalculo_libreoffice.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velquin;

namespace {

const char* const DINHEIRO = "[$R$-416] #,##0.00";
const char* const FORMULA_DESONERADO =
    "=IF(COUNTBLANK(F5:F7)>0,\"sem preço\",SUMPRODUCT(ROUND($E$5:$E$7*F5:F7,4)))";

class FolhasOrcamento : public testing::Test {
protected:
    void SetUp() override {
        FOrcamento = teste::OrcamentoComProprios();
        FTotais = CalcularTotais(FOrcamento);
    }
    Json Gravar(const TTabelaExportacao& tabela, const char* nome) {
        const QString caminho = FPasta.filePath(QString::fromLatin1(nome));
        QString mensagem;
        EXPECT_TRUE(GravarPlanilhaXlsx(tabela, caminho, mensagem)) << mensagem.toStdString();
        Json lido = teste::LerPlanilhaComPython(caminho);
        EXPECT_FALSE(lido.contains("erro")) << lido.dump();
        return lido;
    }
    QString Caminho(const char* nome) const { return FPasta.filePath(QString::fromLatin1(nome)); }
    TOrcamento FOrcamento;
    TTotaisOrcamento FTotais;
    QTemporaryDir FPasta;
};

// A conta de cada linha dá a quantidade que o orçamento guarda (o exemplo é coerente).
TEST_F(FolhasOrcamento, AsContasDoExemploDaoAsQuantidades) {
    int contas = 0;
    for (const TLinhaOrcamento& l : FOrcamento.Linhas) {
        if (l.Expressao.isEmpty())
            continue;
        int64_t valor = 0;
        QString motivo;
        ASSERT_TRUE(AvaliarExpressao(l.Expressao, valor, motivo)) << motivo.toStdString();
        EXPECT_EQ(valor, l.Quantidade) << l.Expressao.toStdString();
        ++contas;
    }
    EXPECT_EQ(contas, 3);
    EXPECT_EQ(FOrcamento.Linhas[3].Precos[0], int64_t(5315000));
    EXPECT_EQ(FOrcamento.Linhas[3].Precos[1], int64_t(5018000));
    EXPECT_FALSE(FOrcamento.Linhas[3].Precos[2]);
}

TEST_F(FolhasOrcamento, PlanilhaDeTrabalhoComFonteMemoriaEComposicoes) {
    Json lido =
        Gravar(TabelaOrcamento(FOrcamento, FTotais, QStringLiteral("obra")), "trabalho.xlsx");
    EXPECT_EQ(lido["folhas"],
              Json::array({"Orçamento", "BDI", "Memória de cálculo", "Composições próprias"}));
    Json c = lido["celulas"];
    // A fonte no fim das colunas de antes, que ficam onde estavam.
    EXPECT_EQ(c["G7"]["valor"], "Preço unitário Desonerado (R$)");
    EXPECT_EQ(c["T7"]["valor"], "Fonte");
    EXPECT_FALSE(c.contains("U7"));          // a conta e a observação vão na folha delas
    EXPECT_FALSE(c["T8"].contains("valor")); // a etapa não tem fonte
    EXPECT_EQ(c["T9"]["valor"], "SINAPI");
    EXPECT_EQ(c["T10"]["valor"], "Cotação");
    EXPECT_EQ(c["T11"]["valor"], "Próprio");
    EXPECT_EQ(c["B11"]["valor"], "Composição");
    EXPECT_EQ(c["C11"]["valor"], "C-0001");
    // 7,5 × 531,50 = 3.986,25; o próprio cotado: 13,8 × 95,00 = 1.311,00.
    EXPECT_NEAR(c["H11"]["calculado"].get<double>(), 3986.25, 1e-9);
    EXPECT_NEAR(c["H10"]["calculado"].get<double>(), 1311.0, 1e-9);

    Json m = lido["outras"]["Memória de cálculo"];
    EXPECT_EQ(m["A1"]["valor"], "Memória de cálculo: obra");
    const char* titulos[] = {"Item",       "Código",    "Descrição", "Unid.", "Memória de cálculo",
                             "Observação", "Quantidade"};
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(m[std::string(1, char('A' + k)) + "3"]["valor"], titulos[k]) << k;
    // Só as linhas com conta ou observação, na ordem do orçamento: o aço não vai.
    EXPECT_EQ(m["A4"]["valor"], "1.1");
    EXPECT_EQ(m["E4"]["valor"], "0,5*0,4*20");
    EXPECT_EQ(m["F4"]["valor"], "parede eixo A, descontado vão da porta");
    EXPECT_EQ(m["G4"]["tipo"], "n");
    EXPECT_DOUBLE_EQ(m["G4"]["valor"].get<double>(), 4.0);
    EXPECT_EQ(m["B5"]["valor"], "P-0001");
    EXPECT_EQ(m["E5"]["valor"], "2*(3,15+4,20)-0,9");
    EXPECT_DOUBLE_EQ(m["G5"]["valor"].get<double>(), 13.8);
    EXPECT_EQ(m["E6"]["valor"], "3*2,5");
    EXPECT_EQ(m["A7"]["valor"], "2.1");
    EXPECT_FALSE(m["E7"].contains("valor"));
    EXPECT_EQ(m["F7"]["valor"], "reserva para arremates");
    EXPECT_FALSE(m.contains("A8"));

    Json p = lido["outras"]["Composições próprias"];
    EXPECT_EQ(p["A1"]["valor"], "Composições próprias: obra");
    EXPECT_EQ(p["E3"]["valor"], "Coeficiente");
    EXPECT_EQ(p["F3"]["valor"], "Preço unitário Desonerado (R$)");
    EXPECT_EQ(p["H3"]["valor"], "Preço unitário Sem encargos (R$)");
    EXPECT_EQ(p["A4"]["valor"], "C-0001");
    EXPECT_EQ(p["B4"]["valor"], "Próprio");
    EXPECT_TRUE(p["A4"]["negrito"].get<bool>());
    EXPECT_EQ(p["F4"]["valor"], FORMULA_DESONERADO);
    EXPECT_NEAR(p["F4"]["calculado"].get<double>(), 531.5, 1e-9);
    EXPECT_EQ(p["F4"]["formato"], DINHEIRO);
    EXPECT_NEAR(p["G4"]["calculado"].get<double>(), 501.8, 1e-9);
    EXPECT_EQ(p["H4"]["calculado"], "sem preço"); // o P-0002 não tem preço sem encargos
    EXPECT_EQ(p["A5"]["valor"], "1379");
    EXPECT_EQ(p["B5"]["valor"], "SINAPI");
    EXPECT_DOUBLE_EQ(p["E5"]["valor"].get<double>(), 350.0);
    EXPECT_DOUBLE_EQ(p["F5"]["valor"].get<double>(), 0.57);
    EXPECT_DOUBLE_EQ(p["E6"]["valor"].get<double>(), 1.1);
    EXPECT_EQ(p["A7"]["valor"], "P-0002");
    EXPECT_EQ(p["B7"]["valor"], "Próprio");
    EXPECT_DOUBLE_EQ(p["F7"]["valor"].get<double>(), 25.0);
    EXPECT_FALSE(p["H7"].contains("valor")); // sem preço: vazia, nunca 0
}

// Recalculada pelo LibreOffice, a fórmula da composição dá o preço que o programa calculou; e
// mudar um coeficiente lá refaz o preço.
TEST_F(FolhasOrcamento, LibreOfficeRecalculaOPrecoDaComposicao) {
    const QString caminho = Caminho("recalculo.xlsx");
    QString mensagem;
    ASSERT_TRUE(GravarPlanilhaXlsx(TabelaOrcamento(FOrcamento, FTotais, QStringLiteral("obra")),
                                   caminho, mensagem));
    Json igual = teste::RecalcularComLibreOffice(caminho);
    ASSERT_FALSE(igual.contains("erro")) << igual.dump();
    Json p = igual["outras"]["Composições próprias"];
    EXPECT_NEAR(p["F4"]["calculado"].get<double>(), 531.5, 1e-9);
    EXPECT_NEAR(p["G4"]["calculado"].get<double>(), 501.8, 1e-9);
    EXPECT_EQ(p["H4"]["calculado"], "sem preço");
    // 2 × 25,00 em vez de 8 × 25,00: 199,50 + 132,00 + 50,00.
    Json mudado =
        teste::RecalcularComLibreOffice(caminho, Json{{"Composições próprias", {{"E7", 2}}}});
    ASSERT_FALSE(mudado.contains("erro")) << mudado.dump();
    EXPECT_NEAR(mudado["outras"]["Composições próprias"]["F4"]["calculado"].get<double>(), 381.5,
                1e-9);
}

// Impressas pelo LibreOffice, as folhas novas cabem na largura e repetem o título.
TEST_F(FolhasOrcamento, FolhasImpressasNaLarguraDaPagina) {
    TOrcamento o = FOrcamento;
    o.Linhas[1].Observacao = QString(400, QLatin1Char('x')).replace(7, 1, QLatin1Char(' '));
    const QString caminho = Caminho("impressa.xlsx");
    QString mensagem;
    ASSERT_TRUE(GravarPlanilhaXlsx(TabelaOrcamento(o, CalcularTotais(o), QStringLiteral("obra")),
                                   caminho, mensagem));
    const QString amostra = qEnvironmentVariable("VELQUIN_PLANILHA_AMOSTRA");
    if (!amostra.isEmpty()) {
        QFile::remove(amostra);
        QFile::copy(caminho, amostra);
    }
    const teste::TPdfLido pdf = teste::ImprimirComLibreOffice(caminho);
    ASSERT_TRUE(pdf.Erro.isEmpty()) << pdf.Erro.toStdString();
    bool memoria = false, composicoes = false;
    for (const teste::TPaginaPdf& pg : pdf.Paginas) {
        EXPECT_LE(pg.DireitaDoTexto, pg.Largura);
        memoria = memoria || pg.Texto.contains(QStringLiteral("Memória de cálculo: obra"));
        composicoes =
            composicoes || (pg.Texto.contains(QStringLiteral("Composições próprias: obra")) &&
                            pg.Texto.contains(QStringLiteral("Coeficiente")));
    }
    EXPECT_TRUE(memoria);
    EXPECT_TRUE(composicoes);
}

TEST_F(FolhasOrcamento, PlanilhaDaObraComAsFolhasNoRegimeDoOrcamento) {
    FOrcamento.Obra.Obra = QStringLiteral("Escola");
    Json lido = Gravar(TabelaObra(FOrcamento, FTotais, QStringLiteral("obra")), "obra.xlsx");
    EXPECT_EQ(lido["folhas"],
              Json::array({"Orçamento", "Memória de cálculo", "Composições próprias"}));
    Json c = lido["celulas"];
    EXPECT_EQ(c["C5"]["valor"], "Fonte");
    EXPECT_EQ(c["C7"]["valor"], "SINAPI");
    EXPECT_EQ(c["C8"]["valor"], "Cotação");
    EXPECT_EQ(c["C9"]["valor"], "Próprio");
    Json m = lido["outras"]["Memória de cálculo"];
    EXPECT_EQ(m["A1"]["valor"], "Memória de cálculo: Escola");
    EXPECT_EQ(m["E4"]["valor"], "0,5*0,4*20");
    Json p = lido["outras"]["Composições próprias"];
    // Só o regime do orçamento, com o título das colunas da planilha da obra.
    EXPECT_EQ(p["D3"]["valor"], "Unid.");
    EXPECT_EQ(p["F3"]["valor"], "Preço unitário");
    EXPECT_FALSE(p.contains("G3"));
    EXPECT_EQ(p["F4"]["valor"], FORMULA_DESONERADO);
    EXPECT_NEAR(p["F4"]["calculado"].get<double>(), 531.5, 1e-9);
}

// Sem conta, observação nem composição própria, nenhuma das duas folhas.
TEST_F(FolhasOrcamento, SemOQueMostrarNaoHaFolhas) {
    for (TLinhaOrcamento& l : FOrcamento.Linhas) {
        l.Expressao.clear();
        l.Observacao.clear();
    }
    FOrcamento.Linhas.erase(FOrcamento.Linhas.begin() + 3); // a linha da composição própria
    const TTotaisOrcamento totais = CalcularTotais(FOrcamento);
    const Json trabalho =
        Gravar(TabelaOrcamento(FOrcamento, totais, QStringLiteral("obra")), "sem.xlsx");
    EXPECT_EQ(trabalho["folhas"], Json::array({"Orçamento", "BDI"}));
    const Json obra = Gravar(TabelaObra(FOrcamento, totais, QStringLiteral("obra")), "so.xlsx");
    EXPECT_EQ(obra["folhas"], Json::array({"Orçamento"}));
}

TEST_F(FolhasOrcamento, CsvComFonteContaEObservacaoEmColunas) {
    const QString caminho = Caminho("trabalho.csv");
    QString mensagem;
    ASSERT_TRUE(GravarPlanilhaCsv(
        TabelaOrcamento(FOrcamento, FTotais, QStringLiteral("obra"), EFormatoPlanilha::Csv),
        caminho, mensagem));
    const Json lido = teste::LerPlanilhaComPython(caminho);
    ASSERT_FALSE(lido.contains("erro")) << lido.dump();
    const Json& linhas = lido["linhas"];
    const Json& cabecalho = linhas[6];
    ASSERT_EQ(cabecalho.size(), 22u);
    EXPECT_EQ(cabecalho[6], "Preço unitário Desonerado (R$)");
    EXPECT_EQ(cabecalho[19], "Fonte");
    EXPECT_EQ(cabecalho[20], "Memória de cálculo");
    EXPECT_EQ(cabecalho[21], "Observação");
    const Json& chapisco = linhas[8];
    EXPECT_EQ(chapisco[2], "87886");
    EXPECT_EQ(chapisco[19], "SINAPI");
    EXPECT_EQ(chapisco[20], "0,5*0,4*20");
    EXPECT_EQ(chapisco[21], "parede eixo A, descontado vão da porta");
    EXPECT_EQ(linhas[9][19], "Cotação");
    EXPECT_EQ(linhas[9][20], "2*(3,15+4,20)-0,9");
    EXPECT_EQ(linhas[10][19], "Próprio");
    EXPECT_EQ(linhas[10][7], "3986,25");
    // A memória de cálculo já está nas colunas: a folha dela não vem; a das composições, sim.
    bool tituloMemoria = false, tituloComposicoes = false;
    for (const Json& linha : linhas)
        if (!linha.empty()) {
            tituloMemoria = tituloMemoria || linha[0] == "Memória de cálculo: obra";
            tituloComposicoes = tituloComposicoes || linha[0] == "Composições próprias: obra";
        }
    EXPECT_FALSE(tituloMemoria);
    EXPECT_TRUE(tituloComposicoes);
}

} // namespace
