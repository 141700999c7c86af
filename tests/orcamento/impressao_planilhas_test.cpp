// As planilhas como saem impressas: a configuração de página, as larguras, as quebras e as
// alturas relidas pelo openpyxl, e a folha impressa pelo LibreOffice de verdade — o número de
// páginas esperado, o texto dentro da largura da página em todas, os títulos das colunas e
// "Página N de M" repetidos em cada uma.

#include "exportacao/medidas_planilha.h"
#include "exportacao/planilha_xlsx.h"
#include "orcamento/curva_servicos.h"
#include "orcamento/exportacao_curva_abc.h"
#include "orcamento/exportacao_orcamento.h"
#include "orcamento/fixture_curva_abc.h"
#include "support/conversao_pdf.h"
#include "support/leitor_planilha.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velquin;

namespace {

const QString DESCRICAO_LONGA = QStringLiteral(
    "ALVENARIA DE VEDAÇÃO DE BLOCOS CERÂMICOS FURADOS NA HORIZONTAL DE 9X19X19 CM (ESPESSURA 9 "
    "CM) E ARGAMASSA DE ASSENTAMENTO COM PREPARO EM BETONEIRA. AF_12/2021");

// Orçamento de "itens" itens em duas etapas, descrições longas como as do SINAPI.
TOrcamento OrcamentoLongo(int itens) {
    TOrcamento o;
    o.Contexto.Estado = QStringLiteral("PE");
    o.Contexto.Referencia = QStringLiteral("2024-10-01");
    o.Contexto.Bdi = BdiInformado(2550);
    for (int i = 0; i < itens; ++i) {
        if (i == 0 || i == itens / 2)
            o.Linhas.push_back(
                NovaEtapa(i == 0 ? QStringLiteral("Fundações") : QStringLiteral("Alvenaria")));
        TLinhaOrcamento l;
        l.TipoItem = i % 3 ? TIPO_INSUMO : TIPO_COMPOSICAO;
        l.Codigo = QString::number(87000 + i);
        l.Descricao = i % 2 ? DESCRICAO_LONGA : QStringLiteral("CIMENTO PORTLAND CP II-32");
        l.Unidade = QStringLiteral("M2");
        l.Quantidade = 125000 + i * 10000;
        l.Precos = {5700 + i * 1000, 5600 + i * 1000, std::nullopt};
        o.Linhas.push_back(l);
    }
    return o;
}

struct TCasoImpressao {
    const char* Nome;
    int Itens;
    int Paginas; // do orçamento, que o LibreOffice imprime antes da página da folha "BDI"
};

class ImpressaoOrcamento : public testing::TestWithParam<TCasoImpressao> {
protected:
    QTemporaryDir FPasta;
};

TEST_P(ImpressaoOrcamento, CabeNaLarguraComTitulosENumeracaoEmCadaPagina) {
    const TOrcamento o = OrcamentoLongo(GetParam().Itens);
    const QString caminho = FPasta.filePath(QStringLiteral("obra.xlsx"));
    QString mensagem;
    ASSERT_TRUE(GravarPlanilhaXlsx(TabelaOrcamento(o, CalcularTotais(o), QStringLiteral("obra")),
                                   caminho, mensagem))
        << mensagem.toStdString();

    const Json lido = teste::LerPlanilhaComPython(caminho);
    ASSERT_FALSE(lido.contains("erro")) << lido.dump();
    const Json& pagina = lido["pagina"];
    EXPECT_EQ(pagina["orientacao"], "landscape");
    EXPECT_EQ(pagina["papel"], 9); // A4
    EXPECT_TRUE(pagina["umaPagina"].get<bool>());
    EXPECT_EQ(pagina["largura"], 1);
    EXPECT_EQ(pagina["altura"], 0);
    EXPECT_EQ(pagina["titulos"], "$7:$7");
    EXPECT_EQ(pagina["cabecalho"], "Orçamento: obra");
    EXPECT_EQ(pagina["numeracao"], "Página &P de &N");

    const Json& larguras = lido["larguras"];
    // A coluna A cabe os rótulos do contexto; a da descrição para no máximo e quebra.
    EXPECT_GE(larguras["A"].get<double>(),
              LarguraTexto(QStringLiteral("Preços consultados em"), false));
    EXPECT_NEAR(larguras["D"].get<double>(), LARGURA_DESCRICAO_PLANILHA, 1); // + a margem

    const Json& celulas = lido["celulas"];
    EXPECT_EQ(celulas["D10"]["valor"], DESCRICAO_LONGA.toStdString());
    EXPECT_TRUE(celulas["D10"]["quebra"].get<bool>());
    EXPECT_GE(lido["alturas"]["10"].get<double>(), 3 * 12.75); // três linhas de descrição
    EXPECT_GE(lido["alturas"]["7"].get<double>(), 2 * 12.75);  // o título que quebra
    EXPECT_TRUE(celulas["G7"]["quebra"].get<bool>());
    // Um preço cabe inteiro na sua coluna: "R$ 1.234,56" sem "###".
    EXPECT_GE(larguras["G"].get<double>(), LarguraTexto(QStringLiteral("R$ 1.234,56"), false));

    const teste::TPdfLido pdf = teste::ImprimirComLibreOffice(caminho);
    ASSERT_TRUE(pdf.Erro.isEmpty()) << pdf.Erro.toStdString();
    ASSERT_EQ(int(pdf.Paginas.size()), GetParam().Paginas + 1);
    for (size_t p = 0; p < pdf.Paginas.size(); ++p) {
        const teste::TPaginaPdf& pg = pdf.Paginas[p];
        SCOPED_TRACE(p + 1);
        EXPECT_GT(pg.Largura, pg.Altura); // deitada
        EXPECT_LE(pg.DireitaDoTexto, pg.Largura);
        EXPECT_TRUE(pg.Texto.contains(
            QStringLiteral("Página %1 de %2").arg(p + 1).arg(pdf.Paginas.size())));
        if (p + 1 == pdf.Paginas.size()) {
            EXPECT_TRUE(pg.Texto.contains(QStringLiteral("BDI: obra")));
            continue;
        }
        EXPECT_TRUE(pg.Texto.contains(QStringLiteral("Orçamento: obra")));
        // A linha de títulos repetida: a primeira e a última coluna na mesma página (os
        // títulos quebrados saem palavra a palavra, na ordem em que o PDF os desenha).
        EXPECT_TRUE(pg.Texto.contains(QStringLiteral("Descrição")));
        EXPECT_TRUE(pg.Texto.contains(QStringLiteral("Fornecimento")));
        EXPECT_TRUE(pg.Texto.contains(QStringLiteral("encargos")));
    }
}

INSTANTIATE_TEST_SUITE_P(Tamanhos, ImpressaoOrcamento,
                         testing::Values(TCasoImpressao{"Curto", 6, 1},
                                         TCasoImpressao{"Longo", 60, 2}),
                         [](const auto& info) { return std::string(info.param.Nome); });

TEST(ImpressaoCurvaAbc, GraficoComoFiguraEPaginaComoAsOutras) {
    const TOrcamento o = teste::OrcamentoFixture();
    const TCurvaAbc curva = CurvaServicos(o, {});
    TTabelaExportacao tabela =
        TabelaCurvaAbc(curva, {}, o.Contexto, QStringLiteral("Curva ABC dos serviços: obra"),
                       QStringLiteral("Curva ABC - Serviços"));
    // Um PNG de 2 × 1 pixels basta ao gravador; o gráfico de verdade vem da janela.
    const QByteArray png =
        QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAIAAAABCAIAAAB7QOjdAAAAEElEQVR4nGP4z8DAwMD"
                               "AAAAJ/AL+0dLdNAAAAABJRU5ErkJggg==");
    const int primeiraLivre = int(tabela.Linhas.size()) + 2;
    AcrescentarFigura(tabela, QStringLiteral("Gráfico de Pareto"), png, 300,
                      QStringLiteral("Gráfico de Pareto da curva ABC"));
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("curva.xlsx"));
    QString mensagem;
    ASSERT_TRUE(GravarPlanilhaXlsx(tabela, caminho, mensagem)) << mensagem.toStdString();
    const Json lido = teste::LerPlanilhaComPython(caminho);
    ASSERT_FALSE(lido.contains("erro")) << lido.dump();
    EXPECT_EQ(lido["pagina"]["orientacao"], "landscape");
    EXPECT_TRUE(lido["pagina"]["umaPagina"].get<bool>());
    EXPECT_EQ(lido["pagina"]["titulos"], "$10:$10");
    EXPECT_EQ(lido["pagina"]["cabecalho"], "Curva ABC dos serviços: obra");
    ASSERT_EQ(lido["imagens"].size(), 1u);
    EXPECT_EQ(lido["imagens"][0]["celula"], "A" + std::to_string(primeiraLivre + 1));
    EXPECT_TRUE(lido["imagens"][0]["png"].get<bool>());
    EXPECT_EQ(lido["imagens"][0]["bytes"], png.size());
    EXPECT_EQ(lido["celulas"]["A" + std::to_string(primeiraLivre)]["valor"], "Gráfico de Pareto");

    // Impressa, a figura vai inteira numa página própria, depois da tabela, e tudo cabe na
    // largura da página.
    const teste::TPdfLido pdf = teste::ImprimirComLibreOffice(caminho);
    ASSERT_TRUE(pdf.Erro.isEmpty()) << pdf.Erro.toStdString();
    ASSERT_EQ(pdf.Paginas.size(), 2u);
    EXPECT_EQ(pdf.Paginas[0].Figuras, 0);
    EXPECT_EQ(pdf.Paginas[1].Figuras, 1);
    EXPECT_TRUE(pdf.Paginas[1].Texto.contains(QStringLiteral("Gráfico de Pareto")));
    for (const teste::TPaginaPdf& pg : pdf.Paginas)
        EXPECT_LE(pg.DireitaDoTexto, pg.Largura);
}

// O cabeçalho do Excel tem limite de 255 bytes e "&" é comando nele: um título enorme, cheio
// de "&" e acentos, é encurtado e escapado, e a planilha sai mesmo assim.
TEST(ImpressaoCabecalho, TituloEnormeComEComercialAindaGrava) {
    const TOrcamento o = OrcamentoLongo(2);
    const QString titulo = QString(150, QLatin1Char('&')) + QString(150, QChar(0x00C7));
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("obra.xlsx"));
    QString mensagem;
    ASSERT_TRUE(
        GravarPlanilhaXlsx(TabelaOrcamento(o, CalcularTotais(o), titulo), caminho, mensagem))
        << mensagem.toStdString();
    const Json lido = teste::LerPlanilhaComPython(caminho);
    ASSERT_FALSE(lido.contains("erro")) << lido.dump();
    const std::string cabecalho = lido["pagina"]["cabecalho"].get<std::string>();
    EXPECT_EQ(cabecalho.rfind("Orçamento: &&&&", 0), 0u) << cabecalho;
    EXPECT_LE(cabecalho.size(), 200u);
}

} // namespace
