// O documento do orçamento em PDF, lido de volta pelo poppler-utils (pdfinfo, pdftotext): o
// número de páginas de um orçamento conhecido de 40 linhas e duas etapas, cabeçalho e "Página N
// de M" em cada página, nenhuma palavra fora da página nem na margem de encadernação, a
// descrição longa inteira, os totais iguais aos calculados e o valor por extenso; com itens
// próprios e contas, a fonte e os anexos da memória de cálculo e das composições próprias. Com
// VELQUIN_PDF_AMOSTRA=caminho o PDF fica guardado ali para ser visto.

#include "documento/aplicacao_teste.h"
#include "documento/orcamento_exemplo.h"
#include "documento/pintura_documento.h"
#include "orcamento/totais_orcamento.h"
#include "orcamento/valor_extenso.h"
#include "support/orcamento_proprios.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace velquin;
using namespace velquin::teste;

namespace {

QString Executar(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << programa.toStdString()
                      << " falhou: " << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct TPalavra {
    int Pagina;
    double X0, Y0, X1, Y1;
    QString Texto;
};

class DocumentoPdf : public testing::Test {
protected:
    static void SetUpTestSuite() { GarantirAplicacao(); }
    void SetUp() override {
        FOrcamento = OrcamentoExemplo(40);
        FTotais = CalcularTotais(FOrcamento);
        FCaminho = FPasta.filePath(QStringLiteral("orcamento.pdf"));
        QString mensagem;
        ASSERT_TRUE(GravarPdfDocumento(FCaminho, MontarDocumentoOrcamento(FOrcamento, FTotais, {}),
                                       {}, mensagem))
            << mensagem.toStdString();
        const QString amostra = qEnvironmentVariable("VELQUIN_PDF_AMOSTRA");
        if (!amostra.isEmpty()) {
            QFile::remove(amostra);
            QFile::copy(FCaminho, amostra);
        }
    }
    int Paginas() {
        const QString info = Executar(QStringLiteral("pdfinfo"), {FCaminho});
        const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }
    QString TextoPagina(int pagina) {
        return Executar(QStringLiteral("pdftotext"),
                        {QStringLiteral("-f"), QString::number(pagina), QStringLiteral("-l"),
                         QString::number(pagina), QStringLiteral("-layout"), FCaminho,
                         QStringLiteral("-")});
    }
    QTemporaryDir FPasta;
    TOrcamento FOrcamento;
    TTotaisOrcamento FTotais;
    QString FCaminho;
};

TEST_F(DocumentoPdf, CabecalhoERodapeEmCadaPagina) {
    const int paginas = Paginas();
    EXPECT_EQ(paginas, 2); // 40 linhas em A4 deitada: a tabela, o fecho e a assinatura
    for (int p = 1; p <= paginas; ++p) {
        const QString texto = TextoPagina(p);
        EXPECT_TRUE(texto.contains(QStringLiteral("Página %1 de %2").arg(p).arg(paginas))) << p;
        EXPECT_TRUE(texto.contains(QStringLiteral(
            "Preços: SINAPI SP 03/2025, Desonerado, consultados em 05/03/2026 14:07")))
            << p;
        EXPECT_TRUE(texto.contains(QStringLiteral("Orçamento — Escola Municipal Paulo Freire")))
            << p;
        EXPECT_TRUE(
            texto.contains(QStringLiteral("Cliente/órgão: Prefeitura Municipal de Campinas")))
            << p;
    }
}

// Cada palavra dentro da página e fora das margens (25 mm à esquerda, 10 mm nas outras).
TEST_F(DocumentoPdf, NenhumaPalavraForaDaArea) {
    const QString html = Executar(QStringLiteral("pdftotext"),
                                  {QStringLiteral("-bbox"), FCaminho, QStringLiteral("-")});
    const QRegularExpression pagina(
        QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
    const QRegularExpression palavra(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">"));
    const double mm = 72 / 25.4;
    int paginas = 0;
    int palavras = 0;
    for (const QString& trecho : html.split(QStringLiteral("</page>"))) {
        const auto p = pagina.match(trecho);
        if (!p.hasMatch())
            continue;
        ++paginas;
        const double largura = p.captured(1).toDouble();
        const double altura = p.captured(2).toDouble();
        EXPECT_GT(largura, altura); // deitada
        for (auto it = palavra.globalMatch(trecho); it.hasNext();) {
            const auto w = it.next();
            ++palavras;
            EXPECT_GE(w.captured(1).toDouble(), 25 * mm - 0.5);
            EXPECT_GE(w.captured(2).toDouble(), 10 * mm - 0.5);
            EXPECT_LE(w.captured(3).toDouble(), largura - 10 * mm + 0.5);
            EXPECT_LE(w.captured(4).toDouble(), altura - 10 * mm + 0.5);
        }
    }
    EXPECT_EQ(paginas, Paginas());
    EXPECT_GT(palavras, 0);
}

TEST_F(DocumentoPdf, DescricaoLongaInteiraETotais) {
    QString tudo;
    for (int p = 1, n = Paginas(); p <= n; ++p)
        tudo += TextoPagina(p);
    // Na ordem de leitura do pdftotext sem -layout cada bloco de texto sai inteiro.
    const QString corrido =
        Executar(QStringLiteral("pdftotext"), {FCaminho, QStringLiteral("-")}).simplified();
    EXPECT_TRUE(corrido.contains(DescricaoLonga().simplified()));

    const int regime = IndiceRegime(FOrcamento.Contexto.Regime);
    const TFechoDocumento fecho = CalcularFechoDocumento(FTotais, regime);
    EXPECT_EQ(fecho.Direto, FTotais.Regimes[size_t(regime)].Direto);
    const auto linhaDe = [&](const QString& rotulo) {
        const auto m = QRegularExpression(QRegularExpression::escape(rotulo) +
                                          QStringLiteral("\\s+(R\\$ [\\d.,]+)"))
                           .match(tudo);
        return m.hasMatch() ? m.captured(1) : QString();
    };
    EXPECT_EQ(linhaDe(QStringLiteral("Custo direto")), FormatarDinheiro(fecho.Direto));
    EXPECT_EQ(linhaDe(QStringLiteral("BDI (25,50%)")), FormatarDinheiro(fecho.Bdi));
    EXPECT_EQ(linhaDe(QStringLiteral("Total geral")), FormatarDinheiro(fecho.TotalGeral));
    EXPECT_TRUE(corrido.contains(EscreverReaisPorExtenso(fecho.TotalGeral)));
    // Os subtotais das etapas na linha delas; a assinatura com nome, registro e ART.
    for (const TCentavos subtotal : fecho.Subtotais)
        EXPECT_TRUE(tudo.contains(FormatarCentavos(subtotal)));
    EXPECT_TRUE(tudo.contains(QStringLiteral("Maria José da Silva")));
    EXPECT_TRUE(tudo.contains(QStringLiteral("CREA-SP 5060123456")));
    EXPECT_TRUE(tudo.contains(QStringLiteral("ART/RRT nº 28027230201234567")));
    // Um regime só: o documento do cliente não fala dos outros.
    EXPECT_FALSE(tudo.contains(QStringLiteral("Não desonerado")));
    EXPECT_FALSE(tudo.contains(QStringLiteral("Comparação de regimes")));
}

// Com itens próprios e contas: a fonte e os anexos da memória de cálculo e das composições.
TEST(DocumentoPdfProprios, FonteEAnexos) {
    GarantirAplicacao();
    const TOrcamento orcamento = OrcamentoComProprios();
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("proprios.pdf"));
    QString mensagem;
    ASSERT_TRUE(GravarPdfDocumento(
        caminho, MontarDocumentoOrcamento(orcamento, CalcularTotais(orcamento), {}), {}, mensagem))
        << mensagem.toStdString();
    // Sem -layout cada célula sai inteira, mesmo quebrada; as ligaduras ("ﬁ") como letras.
    const QString texto = Executar(QStringLiteral("pdftotext"), {caminho, QStringLiteral("-")})
                              .normalized(QString::NormalizationForm_KC)
                              .simplified();
    for (const char* esperado :
         {"Fonte", "Cotação", "Próprio", "Memória de cálculo", "0,5*0,4*20", "2*(3,15+4,20)-0,9",
          "parede eixo A, descontado vão da porta", "Composições próprias", "C-0001",
          "ARGAMASSA DE ASSENTAMENTO PREPARADA NA OBRA", "Coeficiente", "531,50",
          "AJUDANTE DA EQUIPE PRÓPRIA"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
    // O documento do cliente fala de um regime só, também nos anexos.
    EXPECT_FALSE(texto.contains(QStringLiteral("Não desonerado")));
}

} // namespace
