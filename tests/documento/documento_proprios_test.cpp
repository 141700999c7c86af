// O documento de um orçamento com itens próprios e quantidades com a conta
// (support/orcamento_proprios.h): a coluna "Fonte" de cada linha, os anexos "Memória de
// cálculo" (só as linhas com conta ou observação) e "Composições próprias" (cada composição
// usada, com os itens e o preço no regime do documento), que só vêm quando há o que mostrar;
// uma observação de 1.000 caracteres quebra na sua coluna, inteira e dentro da página. O PDF
// dele, relido pelo pdftotext, está em documento_pdf_test.cpp.

#include "documento/aplicacao_teste.h"
#include "documento/diagramacao_documento.h"
#include "support/orcamento_proprios.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <gtest/gtest.h>

using namespace velquin;
using namespace velquin::teste;

namespace {

class DocumentoProprios : public testing::Test {
protected:
    static void SetUpTestSuite() { GarantirAplicacao(); }
    void SetUp() override { FOrcamento = OrcamentoComProprios(); }
    TDocumentoOrcamento Montar() const {
        return MontarDocumentoOrcamento(FOrcamento, CalcularTotais(FOrcamento), {});
    }
    TOrcamento FOrcamento;
};

TEST_F(DocumentoProprios, FonteDeCadaLinha) {
    const TDocumentoOrcamento doc = Montar();
    const char* fontes[] = {"", "SINAPI", "Cotação", "Próprio", "", "SINAPI", "SINAPI"};
    ASSERT_EQ(doc.Tabela.Linhas.size(), 7u);
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(doc.Tabela.Linhas[i].Celulas[COLUNA_FONTE], QString::fromUtf8(fontes[i])) << i;
    // 7,5 × 531,50 com BDI de 25%: ARRED(664,375; 2) = 664,38 × 7,5 = 4.982,85.
    EXPECT_EQ(doc.Tabela.Linhas[3].Celulas[COLUNA_PRECO], QStringLiteral("531,50"));
    EXPECT_EQ(doc.Tabela.Linhas[3].Celulas[COLUNA_TOTAL], QStringLiteral("4.982,85"));
}

TEST_F(DocumentoProprios, AnexosDaMemoriaEDasComposicoes) {
    const TDocumentoOrcamento doc = Montar();
    ASSERT_EQ(doc.Anexos.size(), 2u);
    const TAnexoDocumento& memoria = doc.Anexos[0];
    EXPECT_EQ(memoria.Titulo, QStringLiteral("Memória de cálculo"));
    QStringList titulos;
    for (const TColunaDocumento& c : memoria.Tabela.Colunas)
        titulos << c.Titulo;
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("Item"), QStringLiteral("Código"),
                                    QStringLiteral("Descrição"), QStringLiteral("Unid."),
                                    QStringLiteral("Memória de cálculo"),
                                    QStringLiteral("Observação"), QStringLiteral("Quantidade")}));
    EXPECT_TRUE(memoria.Tabela.Colunas[6].Direita);
    ASSERT_EQ(memoria.Tabela.Linhas.size(), 4u); // o aço, sem conta nem observação, não vai
    EXPECT_EQ(memoria.Tabela.Linhas[0].Celulas,
              (std::vector<QString>{QStringLiteral("1.1"), QStringLiteral("87886"),
                                    QStringLiteral("CHAPISCO APLICADO EM ALVENARIAS"),
                                    QStringLiteral("M2"), QStringLiteral("0,5*0,4*20"),
                                    QStringLiteral("parede eixo A, descontado vão da porta"),
                                    QStringLiteral("4,00")}));
    EXPECT_EQ(memoria.Tabela.Linhas[1].Celulas[6], QStringLiteral("13,80"));
    EXPECT_EQ(memoria.Tabela.Linhas[3].Celulas[0], QStringLiteral("2.1"));

    const TAnexoDocumento& proprias = doc.Anexos[1];
    EXPECT_EQ(proprias.Titulo, QStringLiteral("Composições próprias"));
    ASSERT_EQ(proprias.Tabela.Linhas.size(), 4u);
    EXPECT_TRUE(proprias.Tabela.Linhas[0].Etapa);
    EXPECT_EQ(proprias.Tabela.Linhas[0].Celulas[0], QStringLiteral("C-0001"));
    EXPECT_EQ(proprias.Tabela.Linhas[0].Celulas[6], QStringLiteral("531,50"));
    EXPECT_EQ(proprias.Tabela.Linhas[1].Celulas,
              (std::vector<QString>{QStringLiteral("1379"), QStringLiteral("SINAPI"),
                                    QStringLiteral("CIMENTO PORTLAND COMPOSTO CP II-32"),
                                    QStringLiteral("KG"), QStringLiteral("350,0000"),
                                    QStringLiteral("0,57"), QStringLiteral("199,50")}));
    EXPECT_EQ(proprias.Tabela.Linhas[3].Celulas[1], QStringLiteral("Próprio"));
    EXPECT_EQ(proprias.Tabela.Linhas[3].Celulas[6], QStringLiteral("200,00"));

    // No regime sem encargos o insumo próprio não tem preço: nem a composição.
    FOrcamento.Contexto.Regime = REGIME_SEM_ENCARGOS;
    const TDocumentoOrcamento outro = Montar();
    const TTabelaDocumento& semEncargos = outro.Anexos[1].Tabela;
    EXPECT_EQ(semEncargos.Linhas[0].Celulas[6], QStringLiteral("sem preço"));
    EXPECT_EQ(semEncargos.Linhas[3].Celulas[5], QStringLiteral("sem preço"));
    EXPECT_EQ(semEncargos.Linhas[1].Celulas[6], QStringLiteral("192,50"));
}

TEST_F(DocumentoProprios, SemOQueMostrarSemAnexos) {
    for (TLinhaOrcamento& l : FOrcamento.Linhas) {
        l.Expressao.clear();
        l.Observacao.clear();
    }
    FOrcamento.Linhas.erase(FOrcamento.Linhas.begin() + 3);
    EXPECT_TRUE(Montar().Anexos.empty());
}

// A observação longa quebra na coluna dela (até um quarto da largura): nenhum texto fora da
// página nem mais largo que a sua caixa, e ela inteira, na ordem.
TEST_F(DocumentoProprios, ObservacaoLongaQuebraNaSuaColuna) {
    QString longa;
    for (int i = 0; longa.size() < 990; ++i)
        longa += QStringLiteral("trecho%1 ").arg(i);
    longa = longa.trimmed().left(1000);
    FOrcamento.Linhas[1].Observacao = longa;
    const TDocumentoOrcamento doc = Montar();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setResolution(300);
    pdf.setPageLayout(LayoutPaginaDocumento(false));
    const QSizeF area = pdf.pageLayout().paintRectPixels(300).size();
    const TDiagramacao d = DiagramarDocumento(doc, area, &pdf);
    ASSERT_EQ(d.PaginaDoAnexo.size(), 2u);
    std::vector<QFontMetricsF> metricas;
    for (int f = 0; f < 4; ++f)
        metricas.emplace_back(FonteDocumento(EFonteDocumento(f), d.EscalaFonte), &pdf);
    const QRectF dentro = QRectF(QPointF(0, 0), area).adjusted(-0.01, -0.01, 0.01, 0.01);
    QString trechos;
    double esquerda = area.width(), direita = 0;
    for (const TPaginaDesenho& pagina : d.Paginas)
        for (const TTextoPosto& t : pagina.Textos) {
            EXPECT_TRUE(dentro.contains(t.Caixa)) << t.Texto.toStdString();
            EXPECT_LE(metricas[size_t(t.Fonte)].horizontalAdvance(t.Texto), t.Caixa.width() + 0.5)
                << t.Texto.toStdString();
            if (t.Texto.startsWith(QStringLiteral("trecho"))) {
                trechos += t.Texto + QLatin1Char(' ');
                esquerda = std::min(esquerda, t.Caixa.left());
                direita = std::max(direita, t.Caixa.right());
            }
        }
    EXPECT_EQ(trechos.simplified(), longa);
    EXPECT_LE(direita - esquerda, 0.25 * area.width() + 1);
}

} // namespace
