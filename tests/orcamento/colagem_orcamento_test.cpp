// Colagem de linhas de planilha: código, tipo e código, quantidade opcional com vírgula ou
// como conta, etapas ("Etapa" ou numeração e título), cabeçalho só pelos títulos e as colunas
// pelo título (a cópia do próprio orçamento), cada linha que não serve devolvida com o número e o
// motivo, e os limites de tamanho com a mensagem que o usuário vê.

#include "orcamento/colagem_orcamento.h"
#include "orcamento/itens_orcamento.h"

#include <gtest/gtest.h>

using namespace velquin;

namespace {

// Flattens a whole paste result into one line of text, so a single comparison checks the header
// flag, the accepted items, their optional fields and the refusals. Recusa is not part of the
// summary; the size limit test checks it directly.
QString Resumo(const TColagem& c) {
    QStringList partes;
    // The header adds no line number here, but it still counts as a line of the pasted text: the
    // first item below it comes out as 2.
    if (c.Cabecalho)
        partes << QStringLiteral("cabeçalho");
    for (const auto& item : c.Itens) {
        // A stage has only a title to show, so the code, type and quantity are skipped. Without a
        // header, "2\tAlvenaria de vedação" ends up here, while "12\tabc" is taken as item 12 with
        // a bad quantity.
        if (item.Etapa) {
            partes << QStringLiteral("%1:Etapa %2").arg(item.LinhaTexto).arg(item.Titulo);
            continue;
        }
        // The type is cut to its first letter plus a space, and vanishes when the paste gave none:
        // "I 1379×20000" against "1379×20000". Type and code go into the same arg call, so a
        // percent sign in one of them can't be taken for a placeholder. The quantity is the raw
        // integer in ten-thousandths, where 10000 is 1.
        QString parte =
            QStringLiteral("%1:%2%3×%4")
                .arg(item.LinhaTexto)
                .arg(item.Tipo.isEmpty() ? QString() : item.Tipo.left(1) + QLatin1Char(' '),
                     item.Codigo)
                .arg(item.Quantidade);
        // The three optional parts are written only when filled. A case whose expected text lacks
        // " =", " #" or " +fornec." therefore also proves that the field stayed empty.
        if (!item.Expressao.isEmpty())
            parte += QStringLiteral(" =") + item.Expressao;
        if (!item.Observacao.isEmpty())
            parte += QStringLiteral(" #") + item.Observacao;
        if (item.Fornecimento)
            parte += QStringLiteral(" +fornec.");
        partes << parte;
    }
    for (const auto& r : c.Rejeitadas)
        partes << QStringLiteral("%1!%2").arg(r.LinhaTexto).arg(r.Motivo);
    return partes.join(QStringLiteral(" | "));
}

// One table row. The name becomes the test's suffix, so it has to be unique and made of ASCII
// letters, digits and underscores.
struct CasoColagem {
    const char* nome;
    const char* texto;
    const char* resumo;
};

class Colagem : public testing::TestWithParam<CasoColagem> {};

// Both sides are decoded from UTF-8 because the pasted text, the messages and the × sign hold
// characters outside ASCII.
TEST_P(Colagem, LinhasDaPlanilha) {
    EXPECT_EQ(Resumo(InterpretarColagem(QString::fromUtf8(GetParam().texto))),
              QString::fromUtf8(GetParam().resumo));
}

// Quantities are in ten-thousandths: "1.234,0001" loses the thousands dot and gives 12340001, and
// an absent one counts as 1. The sum 2*(3,15+4,20)-0,9 is 14,7 - 0,9 = 13,8, hence 138000. Line
// numbers are those of the pasted text with blank lines counted, so the lone item of
// linhas_vazias_e_brancos is number 2. When a quantity and an expression come together they must
// agree: 4,00 with 0,5*0,4*20 is accepted, 5 with 2*2 is refused.
INSTANTIATE_TEST_SUITE_P(
    Orcamento, Colagem,
    testing::Values(
        CasoColagem{"so_codigos", "1379\n87886\n", "1:1379×10000 | 2:87886×10000"},
        CasoColagem{"codigo_e_quantidade_excel", "1379\t12,5\r\n87886\t1.234,0001\r\n",
                    "1:1379×125000 | 2:87886×12340001"},
        CasoColagem{"tipo_codigo_quantidade", "Insumo\t1379\t2\ncomposição\t87886\t0,5\nC\t94965\n",
                    "1:I 1379×20000 | 2:C 87886×5000 | 3:C 94965×10000"},
        CasoColagem{"cabecalho", "Código\tQuantidade\n00123\t3\n", "cabeçalho | 2:123×30000"},
        CasoColagem{"cabecalho_com_tipo", "Tipo;Código;Qtd.\nINSUMO;34;1\n",
                    "cabeçalho | 2:I 34×10000"},
        CasoColagem{"linhas_vazias_e_brancos", "\n  1379  \t\t\n\n\t\n", "2:1379×10000"},
        CasoColagem{"quantidade_vazia_vale_1", "1379\t\tdescrição\n", "1:1379×10000"},
        CasoColagem{"ponto_decimal_recusado", "1379\t12.5\n",
                    "1!Quantidade inválida: \"12.5\". O separador decimal é a vírgula (por "
                    "exemplo, 12,5)."},
        CasoColagem{"negativa", "1379\t-1\n34\t2\n",
                    "2:34×20000 | 1!A quantidade não pode ser negativa."},
        CasoColagem{"lixo_no_meio", "1379\nabc\n34\n",
                    "1:1379×10000 | 3:34×10000 | 2!\"abc\" não é um código de item"},
        CasoColagem{"codigo_grande", "1379\n99999999999\n",
                    "1:1379×10000 | 2!\"99999999999\" não é um código de item"},
        CasoColagem{"nan_e_1e308", "1\tNaN\n2\t1e308\n",
                    "1!Quantidade inválida: \"NaN\". Informe um número, com vírgula nas casas "
                    "decimais (por exemplo, 12,5). | 2!Quantidade inválida: \"1e308\". Informe um "
                    "número, com vírgula nas casas decimais (por exemplo, 12,5)."},
        CasoColagem{"vazio", "", ""},
        CasoColagem{"conta_na_quantidade", "1379\t2*(3,15+4,20)-0,9\n34\t1/0\n",
                    "1:1379×138000 =2*(3,15+4,20)-0,9 | 2!Expressão inválida: divisão por zero."},
        CasoColagem{"etapas_sem_cabecalho",
                    "Etapa\tFundações\n1379\t2\n2\tAlvenaria de vedação\n3.\tCobertura\n"
                    "etapa\t\t\tPintura\nEtapa\n",
                    "1:Etapa Fundações | 2:1379×20000 | 3:Etapa Alvenaria de vedação | "
                    "4:Etapa Cobertura | 5:Etapa Pintura | 6!\"Etapa\" não é um código de item"},
        CasoColagem{"numeracao_com_pouca_letra_e_item", "12\tabc\n",
                    "1!Quantidade inválida: \"abc\". Informe um número, com vírgula nas casas "
                    "decimais (por exemplo, 12,5)."},
        CasoColagem{"primeira_linha_sem_titulos_nao_e_cabecalho", "Lista da obra\n1379\t2\n",
                    "2:1379×20000 | 1!\"Lista da obra\" não é um código de item"},
        CasoColagem{
            "cabecalho_sem_codigo_nao_e_cabecalho", "Tipo\tQuantidade\nInsumo\t34\n",
            "2:I 34×10000 | 1!a linha parece um cabeçalho, mas não tem a coluna \"Código\""},
        CasoColagem{"cabecalho_fora_de_ordem",
                    "Qtde.\tObs.\tDescrição\tCód.\n2,5\tlaje\tCIMENTO\t1379\n",
                    "cabeçalho | 2:1379×25000 #laje"},
        CasoColagem{"copia_do_orcamento",
                    "Item\tTipo\tCódigo\tDescrição\tUnidade\tQuantidade\tPreço unitário "
                    "Desonerado (R$)\tTotal Desonerado (R$)\tMemória de cálculo\tObservação\r\n"
                    "1\tEtapa\t\tFundações\t\t\t\t8,00\t\t\r\n"
                    "1.1\tInsumo\t1379\tCIMENTO\tKG\t4,00\t0,5700\t2,28\t0,5*0,4*20\t"
                    "eixo A\r\n"
                    "1.2\tComposição\t87886\tCHAPISCO\tM2\t1,00\tsem preço\tsem preço\t\t\r\n",
                    "cabeçalho | 2:Etapa Fundações | 3:I 1379×40000 =0,5*0,4*20 #eixo A | "
                    "4:C 87886×10000"},
        CasoColagem{"etapa_pela_numeracao_sob_cabecalho",
                    "Item\tCódigo\tDescrição\tQuantidade\n2\t\tAlvenaria\t\n2.1\t34\tX\t3\n",
                    "cabeçalho | 2:Etapa Alvenaria | 3:34×30000"},
        CasoColagem{"memoria_que_nao_bate",
                    "Código\tQuantidade\tMemória de cálculo\n1379\t5\t2*2\n34\t\t2*2\n",
                    "cabeçalho | 3:34×40000 =2*2 | 2!a quantidade 5,00 não é o resultado da "
                    "memória de cálculo \"2*2\" (4,00)"},
        CasoColagem{"tipo_desconhecido_e_etapa_sem_titulo",
                    "Tipo\tCódigo\tDescrição\nServiço\t34\tX\nEtapa\t\t\n",
                    "cabeçalho | 2!\"Serviço\" não é um tipo de item (Insumo, Composição ou "
                    "Etapa) | 3!a etapa não tem título"},
        CasoColagem{"marca_de_fornecimento",
                    "Código\tQuantidade\tFornec.\n1379\t2\tSim\n34\t\tx\n87886\t\tNão\n"
                    "94965\t\t\n5\t\ttalvez\n",
                    "cabeçalho | 2:1379×20000 +fornec. | 3:34×10000 +fornec. | 4:87886×10000 | "
                    "5:94965×10000 | 6!\"talvez\" não diz se a linha é fornecimento (Sim ou "
                    "vazio)"}),
    [](const testing::TestParamInfo<CasoColagem>& info) { return std::string(info.param.nome); });

TEST(Colagem, TextoGrandeDemaisERecusadoInteiro) {
    // One character over the limit and no line break at all, so it is the size of the text that
    // triggers the refusal and not the number of lines.
    const TColagem grande =
        InterpretarColagem(QString(TAMANHO_MAXIMO_COLAGEM + 1, QLatin1Char('1')));
    EXPECT_EQ(grande.Recusa, QStringLiteral("O texto colado passa de 10 MB. Cole no máximo 10.000 "
                                            "linhas por vez; nada foi adicionado."));
    // A refusal covers the whole paste: no part of it is kept as items.
    EXPECT_TRUE(grande.Itens.empty());

    QString linhas;
    // These 100000 lines add up to 788895 characters, well under the size limit, so this time the
    // line limit is the one reached.
    for (int i = 1; i <= 100000; ++i)
        linhas += QString::number(i) + QStringLiteral("\t1\n");
    const TColagem muitas = InterpretarColagem(linhas);
    // The message gives the real number of lines, and the line break at the end does not count as
    // one more.
    EXPECT_EQ(muitas.Recusa, QStringLiteral("O texto colado tem 100000 linhas. Cole no máximo "
                                            "10.000 linhas por vez; nada foi adicionado."));
    EXPECT_TRUE(muitas.Itens.empty());

    linhas.truncate(linhas.indexOf(QStringLiteral("\n10001\t")) + 1);
    EXPECT_EQ(InterpretarColagem(linhas).Itens.size(), size_t(LINHAS_MAXIMAS_COLAGEM));
}

TEST(Colagem, ListaParaMensagem) {
    QStringList entradas;
    for (int i = 1; i <= 30; ++i)
        entradas << QString::number(i);
    // With 30 entries and a limit of 25, the first 25 are listed and the closing line counts the
    // other 5.
    const QString texto = ListarParaMensagem(entradas, 25);
    EXPECT_TRUE(texto.endsWith(QStringLiteral("25\n... e mais 5.")));
    // A list that fits is returned as it is, with no closing line.
    EXPECT_EQ(ListarParaMensagem({QStringLiteral("a")}), QStringLiteral("a"));
}

TEST(ItensOrcamento, CodigosETipos) {
    // Surrounding spaces and leading zeros are dropped, so codes typed in different ways compare
    // equal. An empty result in the lines below means that the text is not a code.
    EXPECT_EQ(NormalizarCodigo(QStringLiteral(" 00123 ")), QStringLiteral("123"));
    EXPECT_EQ(NormalizarCodigo(QStringLiteral("0")), QString());
    // This is one more than 2147483647, the largest signed 32-bit integer.
    EXPECT_EQ(NormalizarCodigo(QStringLiteral("2147483648")), QString());
    EXPECT_EQ(NormalizarCodigo(QStringLiteral("12a")), QString());
    EXPECT_EQ(TipoItemDeTexto(QStringLiteral("Composição")), TIPO_COMPOSICAO);
    // Type names match without regard to case or accents; an unknown name gives an empty string,
    // as the last check shows.
    EXPECT_EQ(TipoItemDeTexto(QStringLiteral("COMPOSICAO")), TIPO_COMPOSICAO);
    EXPECT_EQ(TipoItemDeTexto(QStringLiteral("insumo")), TIPO_INSUMO);
    EXPECT_EQ(TipoItemDeTexto(QStringLiteral("serviço")), QString());
}

TEST(ItensOrcamento, LinhaDasGradesDePesquisaEDeFavoritos) {
    // The two grids deliver different objects: this one has the code as text and the description
    // under "nome", the favourite below has a numeric code and the description under "descricao".
    // Both must lead to the same kind of line.
    const Json insumo = {
        {"codigo", "1379"}, {"nome", "CIMENTO"}, {"unidade", "KG"}, {"preco_desonerado", 0.5}};
    const auto linha = LinhaDeItemGrade(QStringLiteral("INSUMO"), insumo);
    ASSERT_TRUE(linha.has_value());
    EXPECT_EQ(linha->Codigo, QStringLiteral("1379"));
    EXPECT_EQ(linha->Descricao, QStringLiteral("CIMENTO"));
    // A line taken from a grid starts with a quantity of 1.
    EXPECT_EQ(linha->Quantidade, UNIDADE_QUANTIDADE);
    EXPECT_FALSE(linha->Precos[0].has_value()); // preço só pela precificação do contexto
    const Json favorito = {{"favorito_id", 3},
                           {"codigo", 87886},
                           {"descricao", "CHAPISCO"},
                           {"unidade", "M2"},
                           {"preco", 20.69}};
    const auto composicao = LinhaDeItemGrade(QStringLiteral("composicao"), favorito);
    ASSERT_TRUE(composicao.has_value());
    EXPECT_EQ(composicao->TipoItem, TIPO_COMPOSICAO);
    EXPECT_EQ(composicao->Codigo, QStringLiteral("87886"));
    EXPECT_EQ(composicao->Descricao, QStringLiteral("CHAPISCO"));
    // Without a code there is no line to build, and the same goes for an unknown type even when
    // the object itself is complete.
    EXPECT_FALSE(LinhaDeItemGrade(QStringLiteral("INSUMO"), Json{{"nome", "sem código"}}));
    EXPECT_FALSE(LinhaDeItemGrade(QStringLiteral("OUTRO"), insumo));
}

} // namespace
