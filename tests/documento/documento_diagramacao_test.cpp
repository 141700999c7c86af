// Diagramação do documento do orçamento, em números: colunas na largura da página, nenhum texto
// fora da área útil nem mais largo que a sua caixa, cabeçalho e "Página N de M" em todas as
// páginas, etapa nunca sozinha no pé da página e a descrição longa inteira, em folha deitada e
// em pé, com e sem os anexos (curva ABC com o gráfico, composições analíticas, comparação de
// regimes), e com uma descrição mais alta que uma página.

#include "documento/aplicacao_teste.h"
#include "documento/diagramacao_documento.h"
#include "documento/orcamento_exemplo.h"
#include "domain/explosao_composicao.h"
#include "orcamento/totais_orcamento.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace velquin;
using namespace velquin::teste;

namespace {

struct CasoDiagramacao {
    const char* nome;
    bool retrato;
    bool comparacao;
    bool curvaAbc;
    bool analiticas;
    int linhas;
    int repeticoesDescricao; // a descrição longa repetida: com 40, passa de uma página
};

class DiagramacaoDocumento : public testing::TestWithParam<CasoDiagramacao> {
protected:
    static void SetUpTestSuite() { GarantirAplicacao(); }
};

QString Normalizar(const QString& texto) {
    return texto.simplified();
}

TEST_P(DiagramacaoDocumento, TudoDentroDaPaginaEInteiro) {
    const CasoDiagramacao& c = GetParam();
    TOrcamento o = OrcamentoExemplo(c.linhas);
    QString longa;
    for (int i = 0; i < c.repeticoesDescricao; ++i)
        longa += DescricaoLonga() + QLatin1Char(' ');
    longa = longa.trimmed();
    o.Linhas[5].Descricao = longa;
    const TTotaisOrcamento totais = CalcularTotais(o);
    TOpcoesDocumento opcoes;
    opcoes.Retrato = c.retrato;
    opcoes.ComparacaoRegimes = c.comparacao;
    opcoes.CurvaAbc = c.curvaAbc;
    opcoes.ComposicoesAnaliticas = c.analiticas;
    TExtrasDocumento extras;
    extras.GraficoAbc = QImage(1200, 480, QImage::Format_RGB32);
    extras.GraficoAbc.fill(Qt::blue);
    // Uma composição com itens (um sem preço), uma que falhou e uma sem itens.
    TComposicaoAnalitica comItens;
    comItens.Codigo = QStringLiteral("87886");
    comItens.Descricao = longa;
    comItens.Obtida = true;
    const auto item = [](const char* codigo, int64_t coeficiente, std::optional<int64_t> preco,
                         std::optional<TCentavos> total) {
        TItemAnalitico i;
        i.Tipo = TIPO_INSUMO;
        i.Codigo = QString::fromLatin1(codigo);
        i.Descricao = QStringLiteral("CIMENTO");
        i.Unidade = QStringLiteral("KG");
        i.Coeficiente = coeficiente;
        i.Preco = preco;
        i.Total = total;
        return i;
    };
    comItens.Itens = {item("1379", UNIDADE_COEFICIENTE / 2, 15000, TCentavos(75)),
                      item("370", 123456789, std::nullopt, std::nullopt)};
    TComposicaoAnalitica falhou;
    falhou.Codigo = QStringLiteral("92000");
    falhou.Mensagem = QStringLiteral("Falha na comunicação com o servidor.");
    TComposicaoAnalitica vazia;
    vazia.Codigo = QStringLiteral("92001");
    vazia.Obtida = true;
    extras.Analiticas = {comItens, falhou, vazia};
    const TDocumentoOrcamento doc = MontarDocumentoOrcamento(o, totais, opcoes, extras);

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setResolution(300);
    pdf.setPageLayout(LayoutPaginaDocumento(c.retrato));
    const QSizeF area = pdf.pageLayout().paintRectPixels(300).size();
    const TDiagramacao d = DiagramarDocumento(doc, area, &pdf);

    // Colunas em ordem, da borda esquerda à direita da área, a descrição com a maior parte.
    EXPECT_EQ(d.XColunas.front(), 0);
    EXPECT_DOUBLE_EQ(d.XColunas.back(), area.width());
    for (size_t i = 1; i < d.XColunas.size(); ++i)
        EXPECT_GT(d.XColunas[i], d.XColunas[i - 1]) << i;
    EXPECT_GE(d.XColunas[COLUNA_DESCRICAO + 1] - d.XColunas[COLUNA_DESCRICAO], 0.25 * area.width());

    const int paginas = int(d.Paginas.size());
    ASSERT_GE(paginas, 1);
    std::vector<QFontMetricsF> metricas;
    for (int f = 0; f < 4; ++f)
        metricas.emplace_back(FonteDocumento(EFonteDocumento(f), d.EscalaFonte), &pdf);
    const QRectF dentro = QRectF(QPointF(0, 0), area).adjusted(-0.01, -0.01, 0.01, 0.01);
    QString descricoes;
    for (int p = 0; p < paginas; ++p) {
        const TPaginaDesenho& pagina = d.Paginas[size_t(p)];
        bool numero = false;
        bool origem = false;
        for (const TTextoPosto& t : pagina.Textos) {
            EXPECT_TRUE(dentro.contains(t.Caixa))
                << "página " << p + 1 << ": " << t.Texto.toStdString();
            EXPECT_LE(metricas[size_t(t.Fonte)].horizontalAdvance(t.Texto), t.Caixa.width() + 0.5)
                << t.Texto.toStdString();
            numero |= t.Texto == QStringLiteral("Página %1 de %2").arg(p + 1).arg(paginas);
            origem |= t.Texto.startsWith(QStringLiteral("Preços: SINAPI SP 03/2025, Desonerado"));
            // As descrições dos itens (os títulos das colunas, em negrito, ficam de fora).
            if (t.Fonte == EFonteDocumento::Normal &&
                t.Caixa.left() > d.XColunas[COLUNA_DESCRICAO] &&
                t.Caixa.right() < d.XColunas[COLUNA_DESCRICAO + 1] + 0.01)
                descricoes += t.Texto + QLatin1Char(' ');
        }
        EXPECT_TRUE(numero) << "página " << p + 1;
        EXPECT_TRUE(origem) << "página " << p + 1;
        for (const TFiguraPosta& figura : pagina.Figuras)
            EXPECT_TRUE(dentro.contains(figura.Caixa));
        for (const QLineF& traco : pagina.Tracos) {
            EXPECT_TRUE(dentro.contains(traco.p1()));
            EXPECT_TRUE(dentro.contains(traco.p2()));
        }
    }
    EXPECT_TRUE(Normalizar(descricoes).contains(Normalizar(longa)));

    // Cada linha da tabela começa numa página, em ordem; uma etapa começa na mesma página que
    // o seu primeiro item.
    ASSERT_EQ(d.PaginaDaLinha.size(), doc.Tabela.Linhas.size());
    for (size_t i = 1; i < d.PaginaDaLinha.size(); ++i)
        EXPECT_GE(d.PaginaDaLinha[i], d.PaginaDaLinha[i - 1]);
    for (size_t i = 0; i + 1 < doc.Tabela.Linhas.size(); ++i)
        if (doc.Tabela.Linhas[i].Etapa && !doc.Tabela.Linhas[i + 1].Etapa &&
            c.repeticoesDescricao < 10) {
            EXPECT_EQ(d.PaginaDaLinha[i], d.PaginaDaLinha[i + 1]) << i;
        }

    // Os anexos só com a opção, cada um numa página nova, com o título no alto; a curva ABC
    // com o gráfico e uma linha por item do orçamento.
    const std::vector<std::pair<bool, QString>> anexos = {
        {c.curvaAbc, QStringLiteral("Curva ABC dos serviços")},
        {c.analiticas, QStringLiteral("Composições analíticas")},
        {c.comparacao, QStringLiteral("Comparação de regimes (uso interno)")}};
    size_t anexo = 0;
    for (const auto& [pedido, titulo] : anexos) {
        if (!pedido)
            continue;
        ASSERT_LT(anexo, d.PaginaDoAnexo.size());
        const TPaginaDesenho& pagina = d.Paginas[size_t(d.PaginaDoAnexo[anexo])];
        EXPECT_EQ(doc.Anexos[anexo].Titulo, titulo);
        bool achou = false;
        for (const TTextoPosto& t : pagina.Textos)
            achou |= t.Texto == titulo && t.Fonte == EFonteDocumento::Titulo;
        EXPECT_TRUE(achou) << titulo.toStdString();
        EXPECT_GT(d.PaginaDoAnexo[anexo], d.PaginaDaLinha.back());
        ++anexo;
    }
    EXPECT_EQ(d.PaginaDoAnexo.size(), anexo);
    if (c.curvaAbc) {
        EXPECT_EQ(d.Paginas[size_t(d.PaginaDoAnexo[0])].Figuras.size(), 1u);
        EXPECT_EQ(doc.Anexos[0].Tabela.Linhas.size(), size_t(totais.Itens));
    }
    if (c.comparacao) {
        // Desonerado é o do documento; Sem encargos não tem preço: não há diferença honesta.
        const TTabelaDocumento& t = doc.Anexos.back().Tabela;
        ASSERT_EQ(t.Linhas.size(), 3u);
        EXPECT_EQ(t.Linhas[0].Celulas[5], QStringLiteral("—"));
        EXPECT_TRUE(t.Linhas[1].Celulas[5].startsWith(u"R$ "));
        EXPECT_EQ(t.Linhas[2].Celulas[5], QStringLiteral("total incompleto"));
    }
    if (c.analiticas) {
        // Título, itens e o motivo de cada composição sem itens, na ordem recebida.
        const TTabelaDocumento& t = doc.Anexos[c.curvaAbc ? 1 : 0].Tabela;
        ASSERT_EQ(t.Linhas.size(), 7u);
        EXPECT_TRUE(t.Linhas[0].Etapa);
        EXPECT_EQ(t.Linhas[0].Celulas[5], QStringLiteral("0,75"));
        EXPECT_TRUE(t.Linhas[0].Celulas[1].endsWith(u"(1 item sem preço, fora do total)"));
        EXPECT_EQ(t.Linhas[1].Celulas[3], QStringLiteral("0,5000"));
        EXPECT_EQ(t.Linhas[2].Celulas[3], QStringLiteral("0,0123456789"));
        EXPECT_EQ(t.Linhas[2].Celulas[5], QStringLiteral("sem preço"));
        EXPECT_EQ(t.Linhas[4].Celulas[1],
                  QStringLiteral("Não consultada: Falha na comunicação com o servidor."));
        EXPECT_EQ(t.Linhas[6].Celulas[1], QStringLiteral("Sem itens analíticos."));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Documento, DiagramacaoDocumento,
    testing::Values(CasoDiagramacao{"paisagem_40", false, false, false, false, 40, 1},
                    CasoDiagramacao{"retrato_40_anexos", true, true, true, true, 40, 1},
                    CasoDiagramacao{"paisagem_300_curva_abc", false, false, true, false, 300, 1},
                    CasoDiagramacao{"paisagem_analiticas_descricao_enorme", false, false, false,
                                    true, 40, 40},
                    CasoDiagramacao{"retrato_descricao_de_mais_de_uma_pagina", true, true, false,
                                    false, 40, 40}),
    [](const testing::TestParamInfo<CasoDiagramacao>& info) {
        return std::string(info.param.nome);
    });

// Preço com BDI por linha e o fecho: a regra arredondada a centavos, o total geral como soma
// da coluna Total e o custo direto igual ao da janela.
TEST(ValoresDocumento, PrecoComBdiETotais) {
    TLinhaOrcamento l;
    l.TipoItem = TIPO_INSUMO;
    l.Quantidade = 25000;                                   // 2,5
    l.Precos = {int64_t(123456), std::nullopt, int64_t(0)}; // 12,3456
    TOrcamento uma;
    uma.Contexto.Bdi = BdiInformado(2550);
    uma.Linhas = {l};
    const TTotaisOrcamento daLinha = CalcularTotais(uma);
    const TValoresLinhaDocumento v = ValoresComBdiDaLinha(l, daLinha, 0);
    ASSERT_TRUE(v.PrecoComBdi && v.Total);
    EXPECT_EQ(int64_t(*v.PrecoComBdi), 1549); // 12,3456 × 1,255 = 15,4937 → 15,49
    EXPECT_EQ(int64_t(*v.Total), 3873);       // 2,5 × 15,49 = 38,725 → 38,73
    EXPECT_FALSE(ValoresComBdiDaLinha(l, daLinha, 1).Total);
    EXPECT_EQ(int64_t(*ValoresComBdiDaLinha(l, daLinha, 2).Total), 0);

    const TOrcamento o = OrcamentoExemplo(40);
    const TTotaisOrcamento totais = CalcularTotais(o);
    const TFechoDocumento f = CalcularFechoDocumento(totais, 0);
    EXPECT_EQ(f.Direto, totais.Regimes[0].Direto);
    EXPECT_EQ(f.TotalGeral, totais.Regimes[0].ComBdi); // o total da janela, ao centavo
    TCentavos soma = 0;
    for (const TLinhaOrcamento& linha : o.Linhas)
        if (const auto t = ValoresComBdiDaLinha(linha, totais, 0).Total)
            soma += *t;
    EXPECT_EQ(f.TotalGeral, soma);
    EXPECT_EQ(f.Bdi, f.TotalGeral - f.Direto);
    EXPECT_EQ(f.Subtotais.size(), 2u);
    EXPECT_EQ(f.Subtotais[0] + f.Subtotais[1], f.TotalGeral);
}

} // namespace

namespace {

// O fecho do documento detalha o BDI composto do regime escolhido: cada componente (a CPRB só
// no desonerado) e, havendo linhas de fornecimento, o BDI reduzido; o total geral é o da janela.
struct CasoFechoBdi {
    const char* nome;
    const char* regime;
    bool fornecimento;
    bool comCprb;
};

class FechoComBdiComposto : public testing::TestWithParam<CasoFechoBdi> {};

TEST_P(FechoComBdiComposto, ComponentesDoRegimeETotalDaJanela) {
    const CasoFechoBdi& c = GetParam();
    TOrcamento o = OrcamentoExemplo(10);
    o.Contexto.Regime = QString::fromUtf8(c.regime);
    o.Contexto.Bdi.Principal.Composto = true;
    o.Contexto.Bdi.Principal.Componentes[BDI_AC] = 400;
    o.Contexto.Bdi.Principal.Componentes[BDI_L] = 740;
    o.Contexto.Bdi.Principal.Componentes[BDI_ISS] = 250;
    o.Contexto.Bdi.Fornecimento = o.Contexto.Bdi.Principal;
    o.Contexto.Bdi.Fornecimento.Componentes[BDI_L] = 300;
    for (TLinhaOrcamento& l : o.Linhas)
        if (!l.EhEtapa()) {
            l.Fornecimento = c.fornecimento;
            break;
        }
    const TTotaisOrcamento totais = CalcularTotais(o);
    const TDocumentoOrcamento doc = MontarDocumentoOrcamento(o, totais, {}, {});
    QStringList rotulos;
    for (const TValorFecho& v : doc.Fecho)
        rotulos << v.Rotulo.trimmed();
    EXPECT_TRUE(rotulos.contains(QStringLiteral("BDI composto")))
        << rotulos.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(rotulos.contains(RotuloComponenteBdi(BDI_L)));
    EXPECT_EQ(rotulos.contains(RotuloComponenteBdi(BDI_CPRB)), c.comCprb);
    EXPECT_EQ(rotulos.contains(QStringLiteral("BDI reduzido (fornecimento)")), c.fornecimento);
    const int regime = IndiceRegime(o.Contexto.Regime);
    EXPECT_EQ(doc.Fecho.back().Valor, FormatarDinheiro(totais.Regimes[size_t(regime)].ComBdi));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FechoComBdiComposto,
    testing::Values(CasoFechoBdi{"desonerado", "DESONERADO", false, true},
                    CasoFechoBdi{"nao_desonerado_com_fornecimento", "NAO_DESONERADO", true, false}),
    [](const testing::TestParamInfo<CasoFechoBdi>& info) { return std::string(info.param.nome); });

} // namespace
