// Cópia das linhas do orçamento para uma planilha: o texto exato (cabeçalho, etapa com o
// subtotal, item com os preços dos três regimes e a memória de cálculo, "sem preço"), uma linha
// de texto por linha do orçamento mesmo com tabulação e quebra na descrição, e a ida e volta:
// colado de volta, dá as mesmas etapas e itens, com as mesmas quantidades, contas e observações.
// Com itens próprios, a fonte de cada linha ("SINAPI", "Cotação", "Próprio") vai na última
// coluna, e o cabeçalho com ela continua reconhecido pelos títulos.

#include "orcamento/colagem_orcamento.h"
#include "orcamento/colunas_orcamento.h"
#include "orcamento/copia_orcamento.h"
#include "support/orcamento_proprios.h"

#include <gtest/gtest.h>

using namespace velquin;

namespace {

// Quantities and prices are integers in ten-thousandths: 40000 is copied as "4,00" and 5700 as
// "0,57". The second price is fixed at 1234,5678 and the third is left empty, so one row can show
// both a price and "sem preço". With nullopt for desonerado, just the second regime has a price.
TLinhaOrcamento Item(const QString& tipo, const char* codigo, int64_t quantidade,
                     std::optional<int64_t> desonerado) {
    TLinhaOrcamento linha;
    linha.TipoItem = tipo;
    linha.Codigo = QString::fromLatin1(codigo);
    linha.Descricao = QStringLiteral("Item ") + linha.Codigo;
    linha.Unidade = QStringLiteral("M2");
    linha.Quantidade = quantidade;
    // The position decides the regime: Desonerado, Não desonerado, Sem encargos, the same order as
    // the price columns in the copied text.
    linha.Precos = {desonerado, int64_t(12345678), std::nullopt};
    return linha;
}

// The tests pick rows by index, so the order here matters: 0 is an item before any stage, 1 and 4
// are stages, 2 and 3 belong to the first stage and 5 to the second. The loose item takes number
// 1, which makes "Fundações" stage 2.
TOrcamento Exemplo() {
    TOrcamento o;
    TLinhaOrcamento conta = Item(TIPO_INSUMO, "1379", 40000, int64_t(5700));
    // The formula agrees with the quantity: 0,5 × 0,4 × 20 = 4, held as 40000. The paste test
    // expects both back, so change them together.
    conta.Expressao = QStringLiteral("0,5*0,4*20");
    conta.Observacao = QStringLiteral("parede eixo A, descontado vão da porta");
    // Tab and line break are also the separators of the copied text; left as they are, they would
    // split this row into extra cells and rows.
    conta.Descricao = QStringLiteral("CIMENTO\tCP II\r\n32");
    TLinhaOrcamento solto = Item(TIPO_COMPOSICAO, "87886", 12340001, std::nullopt);
    solto.Observacao = QStringLiteral("só nota");
    solto.Fornecimento = true;
    o.Linhas = {solto,
                NovaEtapa(QStringLiteral("Fundações")),
                conta,
                Item(TIPO_COMPOSICAO, "94965", 138000, int64_t(1)),
                NovaEtapa(QStringLiteral("Alvenaria; vedação")),
                Item(TIPO_INSUMO, "34", 0, int64_t(100000000))};
    return o;
}

std::vector<size_t> Todas(const TOrcamento& o) {
    std::vector<size_t> linhas(o.Linhas.size());
    for (size_t i = 0; i < linhas.size(); ++i)
        linhas[i] = i;
    return linhas;
}

TEST(CopiaOrcamento, TextoDePlanilhaUmaLinhaPorLinha) {
    const TOrcamento o = Exemplo();
    // Rows come out in the order asked for (1, 2, 0) but keep the numbers they have in the whole
    // budget: 2, 2.1 and 1.
    const QString texto = CopiarLinhasOrcamento(o, CalcularTotais(o), {1, 2, 0});
    const QStringList linhas = texto.split(QStringLiteral("\r\n"));
    ASSERT_EQ(linhas.size(), 5); // cabeçalho, três linhas e o fim
    EXPECT_EQ(linhas[0], QStringLiteral("Item\tTipo\tCódigo\tDescrição\tUnidade\tQuantidade\t"
                                        "Preço unitário Desonerado (R$)\tTotal Desonerado (R$)\t"
                                        "Preço unitário Não desonerado (R$)\tTotal Não "
                                        "desonerado (R$)\tPreço unitário Sem encargos (R$)\t"
                                        "Total Sem encargos (R$)\tMemória de cálculo\tObservação\t"
                                        "Fornecimento\tFonte"));
    // The subtotal covers the whole stage, including row 3, which is not copied: 4 × 1234,5678 =
    // 4938,27 plus 13,8 × 1234,5678 = 17037,04 gives 21975,31. In the first regime row 3 costs
    // 13,8 × 0,0001, which rounds to 0,00 and leaves 2,28. Neither item has a third price, hence
    // the count beside the zero.
    EXPECT_EQ(
        linhas[1],
        QStringLiteral(
            "2\tEtapa\t\tFundações\t\t\t\t2,28\t\t21975,31\t\t0,00 (2 itens sem preço)\t\t\t\t"));
    // The tab became one space and the CR and LF one space each, so two spaces stand before 32.
    EXPECT_EQ(linhas[2],
              QStringLiteral("2.1\tInsumo\t1379\tCIMENTO CP II  32\tM2\t4,00\t0,57\t2,28\t"
                             "1234,5678\t4938,27\tsem preço\tsem preço\t0,5*0,4*20\t"
                             "parede eixo A, descontado vão da porta\t\tSINAPI"));
    // A quantity keeps four decimals when it needs them, while the total is rounded to cents:
    // 1234,0001 × 1234,5678 = 1523456,7887, shown as 1523456,79.
    EXPECT_EQ(linhas[3],
              QStringLiteral(
                  "1\tComposição\t87886\tItem 87886\tM2\t1234,0001\tsem preço\tsem "
                  "preço\t1234,5678\t1523456,79\tsem preço\tsem preço\t\tsó nota\tSim\tSINAPI"));
    EXPECT_EQ(linhas[4], QString());
    // Sixteen columns need fifteen tabs, even where the cells are empty; a missing one would shift
    // the later values under the wrong title. The empty piece after the last break is left out.
    for (const QString& linha : linhas.mid(0, 4))
        EXPECT_EQ(linha.count(QLatin1Char('\t')), 15) << linha.toStdString();
}

TEST(CopiaOrcamento, ColadaDeVoltaDaAsMesmasLinhas) {
    const TOrcamento o = Exemplo();
    const TColagem colagem =
        InterpretarColagem(CopiarLinhasOrcamento(o, CalcularTotais(o), Todas(o)));
    // The header must be recognised as titles and not counted as a row, otherwise the indexes
    // below would no longer match those of the budget.
    EXPECT_TRUE(colagem.Cabecalho);
    EXPECT_TRUE(colagem.Rejeitadas.empty());
    ASSERT_EQ(colagem.Itens.size(), o.Linhas.size());
    for (size_t i = 0; i < o.Linhas.size(); ++i) {
        const TLinhaOrcamento& l = o.Linhas[i];
        const TItemColado& c = colagem.Itens[i];
        EXPECT_EQ(c.Etapa, l.EhEtapa()) << i;
        // A stage brings back its title and nothing else to compare. "Alvenaria; vedação" also
        // shows that a semicolon inside a cell does not split it.
        if (l.EhEtapa()) {
            EXPECT_EQ(c.Titulo, l.Descricao);
            continue;
        }
        // The description is not compared: its tab and line break were turned into spaces, so it
        // cannot return unchanged.
        EXPECT_EQ(c.Tipo, l.TipoItem) << i;
        EXPECT_EQ(c.Codigo, l.Codigo) << i;
        EXPECT_EQ(c.Quantidade, l.Quantidade) << i;
        EXPECT_EQ(c.Expressao, l.Expressao) << i;
        EXPECT_EQ(c.Observacao, l.Observacao) << i;
        EXPECT_EQ(c.Fornecimento, l.Fornecimento) << i;
    }
}

// Own items are copied under the plain names "Insumo" and "Composição". The type that comes back
// is therefore TIPO_INSUMO or TIPO_COMPOSICAO and not the own type; the code is what still tells
// them apart.
TEST(CopiaOrcamento, TipoDosItensPropriosComoNaGrade) {
    TOrcamento o;
    o.Linhas = {Item(TIPO_PROPRIO, "P-0001", 10000, int64_t(100)),
                Item(TIPO_COMPOSICAO_PROPRIA, "C-0001", 10000, int64_t(100))};
    const QStringList linhas =
        CopiarLinhasOrcamento(o, CalcularTotais(o), Todas(o)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_TRUE(linhas[1].startsWith(QStringLiteral("1\tInsumo\tP-0001\t")));
    EXPECT_TRUE(linhas[2].startsWith(QStringLiteral("2\tComposição\tC-0001\t")));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(linhas[i + 1].section(QLatin1Char('\t'), 1, 1), TextoTipoLinha(o.Linhas[i]));
    // Colados de volta, os códigos próprios vêm com o tipo e a quantidade.
    const TColagem colagem = InterpretarColagem(linhas.join(QStringLiteral("\r\n")));
    EXPECT_TRUE(colagem.Rejeitadas.empty());
    ASSERT_EQ(colagem.Itens.size(), 2u);
    EXPECT_EQ(colagem.Itens[0].Codigo, QStringLiteral("P-0001"));
    EXPECT_EQ(colagem.Itens[0].Tipo, TIPO_INSUMO);
    EXPECT_EQ(colagem.Itens[1].Codigo, QStringLiteral("C-0001"));
    EXPECT_EQ(colagem.Itens[1].Tipo, TIPO_COMPOSICAO);
    EXPECT_EQ(colagem.Itens[1].Quantidade, 10000);
}

TEST(CopiaOrcamento, FonteDeCadaLinhaNaUltimaColuna) {
    const TOrcamento o = teste::OrcamentoComProprios();
    const QStringList linhas =
        CopiarLinhasOrcamento(o, CalcularTotais(o), Todas(o)).split(QStringLiteral("\r\n"));
    ASSERT_EQ(linhas.size(), int(o.Linhas.size()) + 2);
    // The first entry is the header title and the others follow the budget rows; the empty ones
    // are stages, which have no source. The accents require fromUtf8 below.
    const char* fontes[] = {"Fonte", "", "SINAPI", "Cotação", "Próprio", "", "SINAPI", "SINAPI"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(linhas[i].section(QLatin1Char('\t'), -1), QString::fromUtf8(fontes[i])) << i;
    // The account gives the quantity, 2 × (3,15 + 4,20) − 0,9 = 13,80, and 13,80 × 95,00 =
    // 1311,00. The quoted price is the same in the three regimes.
    EXPECT_EQ(linhas[3],
              QStringLiteral("1.2\tInsumo\tP-0001\tAREIA MÉDIA LAVADA, POSTO NA OBRA\tM3\t13,80\t"
                             "95,00\t1311,00\t95,00\t1311,00\t95,00\t1311,00\t2*(3,15+4,20)-0,9"
                             "\t\t\tCotação"));
    EXPECT_EQ(linhas[4].section(QLatin1Char('\t'), 0, 2),
              QStringLiteral("1.3\tComposição\tC-0001"));
}

TEST(CopiaOrcamento, ComAFonteColadaDeVoltaReconheceOCabecalho) {
    const TOrcamento o = teste::OrcamentoComProprios();
    const TColagem colagem =
        InterpretarColagem(CopiarLinhasOrcamento(o, CalcularTotais(o), {0, 1, 4, 5, 6}));
    EXPECT_TRUE(colagem.Cabecalho);
    EXPECT_TRUE(colagem.Rejeitadas.empty());
    ASSERT_EQ(colagem.Itens.size(), 5u);
    EXPECT_TRUE(colagem.Itens[0].Etapa);
    EXPECT_EQ(colagem.Itens[1].Codigo, QStringLiteral("87886"));
    EXPECT_EQ(colagem.Itens[1].Tipo, TIPO_COMPOSICAO);
    EXPECT_EQ(colagem.Itens[1].Quantidade, 40000);
    EXPECT_EQ(colagem.Itens[1].Expressao, QStringLiteral("0,5*0,4*20"));
    EXPECT_EQ(colagem.Itens[1].Observacao,
              QStringLiteral("parede eixo A, descontado vão da porta"));
    EXPECT_EQ(colagem.Itens[2].Titulo, QStringLiteral("Materiais"));
    EXPECT_EQ(colagem.Itens[3].Observacao, QStringLiteral("reserva para arremates"));
    EXPECT_EQ(colagem.Itens[4].Codigo, QStringLiteral("34"));
}

} // namespace
