// As tabelas de colunas das grades de resultado: o que cada grade mostra de um item em cada
// regime, o que a planilha recebe, sob que títulos, e a cópia que insumos e composições fazem
// nas mesmas sete colunas.

#include "domain/colunas_resultado.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

// QString is in the global namespace, so the overload stands outside velquin, where
// argument-dependent lookup finds it. Without it a failed comparison would show the string as a
// list of characters.
inline void PrintTo(const QString& texto, std::ostream* saida) {
    *saida << '"' << texto.toStdString() << '"';
}

namespace velquin {
namespace {

using Textos = std::vector<std::string>;

// This function and the three after it give the tables one signature without parameters, so that a
// test case can hold a plain function pointer and fetch the table when the test runs.
const TColunasResultado& Insumos() {
    return ColunasInsumos();
}
const TColunasResultado& Composicoes() {
    return ColunasComposicoes();
}
// Favourites have one table per item type, chosen by a text; fixing the argument here makes it fit
// the common signature.
const TColunasResultado& InsumosFavoritos() {
    return ColunasFavoritos(QStringLiteral("insumo"));
}
const TColunasResultado& ComposicoesFavoritas() {
    return ColunasFavoritos(QStringLiteral("composicao"));
}

// Runs the grid path: the item is wrapped in an array of one, so the flat list that comes back is
// exactly one row. Hidden columns are in it too, which is why a favourite yields ten cells.
Textos CelulasDe(const TColunasResultado& colunas, const Json& item, const char* regime) {
    Textos textos;
    for (const QString& celula :
         colunas.CelulasDaGrade(Json::array({item}), RegimeDaGrade(QString::fromLatin1(regime))))
        textos.push_back(celula.toStdString());
    return textos;
}

// Runs the spreadsheet path column by column. A column without a TituloPlanilha does not go to the
// spreadsheet and is skipped, so this list can be shorter than the row of the grid.
Textos PlanilhaDe(const TColunasResultado& colunas, const Json& item, const char* regime) {
    Textos textos;
    for (const TColunaResultado& coluna : colunas.Todas())
        if (!coluna.TituloPlanilha.isEmpty())
            textos.push_back(coluna.Planilha(item, RegimeDaGrade(QString::fromLatin1(regime)))
                                 .Texto.toStdString());
    return textos;
}

// The three prices come in three forms, a decimal, a number in text and an integer, and differ in
// value, so the expected price also shows which regime was read.
const char* const INSUMO = R"({"codigo":"101","nome":"CIMENTO PORTLAND","unidade":"KG",
    "tipo":"Material","data_referencia":"2025-03-01","preco_desonerado":1235.5,
    "preco_naodesonerado":"2001.25","preco_semencargos":999})";
// The code is a number here and must be shown as "90001". One labour share is a number and the
// other is text with a comma, and there is no preco_semencargos at all, which gives the case of a
// missing price.
const char* const COMPOSICAO = R"({"codigo":90001,"descricao":"ALVENARIA","unidade":"M2",
    "grupo":"ALVENARIA","data_referencia":"2024-12-01","preco_desonerado":10,
    "preco_naodesonerado":20,"percentual_mao_obra_desonerado":41.5,
    "percentual_mao_obra_naodesonerado":"38,2"})";

// One item seen through one table and one regime, with the row expected in the grid and the one
// expected in the spreadsheet.
struct CasoLinha {
    const char* nome;
    // The table is reached through a function, so building the list of cases does not touch the
    // tables themselves.
    const TColunasResultado& (*Tabela)();
    const char* regime;
    const char* item;
    Textos grade;
    Textos planilha;
};

// Prints the name alone; the default output would be the bytes of the struct, pointers and vectors
// included.
void PrintTo(const CasoLinha& caso, std::ostream* saida) {
    *saida << caso.nome;
}

class LinhaDeResultado : public testing::TestWithParam<CasoLinha> {};

// The same parsed item goes through both paths, so the pair of expectations shows where grid and
// spreadsheet differ.
TEST_P(LinhaDeResultado, GradeEPlanilha) {
    const CasoLinha& c = GetParam();
    const Json item = Json::parse(c.item);
    EXPECT_EQ(CelulasDe(c.Tabela(), item, c.regime), c.grade);
    EXPECT_EQ(PlanilhaDe(c.Tabela(), item, c.regime), c.planilha);
}

// The price 1235.5 becomes "R$ 1.235,50" in the grid and "1235,50" in the spreadsheet, without
// symbol or thousands separator. An unreadable price such as "abc" is "-" in one and empty in the
// other. Labour tells two absences apart: "-" when the regime has no labour field, an empty cell
// when the item lacks the member. For a state id of 30.7 the hidden cell holds "30". The last
// case, the bare number 5, shows that an item which is no object still gives a full row.
INSTANTIATE_TEST_SUITE_P(
    Itens, LinhaDeResultado,
    testing::Values(
        CasoLinha{"insumo desonerado",
                  &Insumos,
                  "DESONERADO",
                  INSUMO,
                  {"101", "CIMENTO PORTLAND", "KG", "Material", "R$ 1.235,50", "Março/2025"},
                  {"101", "CIMENTO PORTLAND", "KG", "Material", "1235,50", "Março/2025"}},
        CasoLinha{"insumo não desonerado, preço em texto",
                  &Insumos,
                  "NAO_DESONERADO",
                  INSUMO,
                  {"101", "CIMENTO PORTLAND", "KG", "Material", "R$ 2.001,25", "Março/2025"},
                  {"101", "CIMENTO PORTLAND", "KG", "Material", "2001,25", "Março/2025"}},
        CasoLinha{"insumo sem encargos",
                  &Insumos,
                  "SEM_ENCARGOS",
                  INSUMO,
                  {"101", "CIMENTO PORTLAND", "KG", "Material", "R$ 999,00", "Março/2025"},
                  {"101", "CIMENTO PORTLAND", "KG", "Material", "999,00", "Março/2025"}},
        CasoLinha{"insumo sem preço e referência inválida",
                  &Insumos,
                  "DESONERADO",
                  R"({"codigo":"7","nome":"X","preco_desonerado":"abc",
                      "data_referencia":"2025-03-15"})",
                  {"7", "X", "", "", "-", "2025-03-15"},
                  {"7", "X", "", "", "", "2025-03-15"}},
        CasoLinha{"composição desonerada",
                  &Composicoes,
                  "DESONERADO",
                  COMPOSICAO,
                  {"90001", "ALVENARIA", "M2", "ALVENARIA", "R$ 10,00", "41.5", "Dezembro/2024"},
                  {"90001", "ALVENARIA", "M2", "ALVENARIA", "10,00", "41,5", "Dezembro/2024"}},
        // A mão de obra é mostrada como veio; a planilha só troca o ponto de um número.
        CasoLinha{"composição não desonerada, mão de obra em texto",
                  &Composicoes,
                  "NAO_DESONERADO",
                  COMPOSICAO,
                  {"90001", "ALVENARIA", "M2", "ALVENARIA", "R$ 20,00", "38,2", "Dezembro/2024"},
                  {"90001", "ALVENARIA", "M2", "ALVENARIA", "20,00", "38,2", "Dezembro/2024"}},
        CasoLinha{"composição sem encargos: sem mão de obra",
                  &Composicoes,
                  "SEM_ENCARGOS",
                  COMPOSICAO,
                  {"90001", "ALVENARIA", "M2", "ALVENARIA", "-", "-", "Dezembro/2024"},
                  {"90001", "ALVENARIA", "M2", "ALVENARIA", "", "", "Dezembro/2024"}},
        CasoLinha{"composição sem o membro da mão de obra",
                  &Composicoes,
                  "DESONERADO",
                  R"({"codigo":"1","descricao":"D","preco_desonerado":null})",
                  {"1", "D", "", "", "-", "", ""},
                  {"1", "D", "", "", "", "", ""}},
        CasoLinha{"favorito de insumo",
                  &InsumosFavoritos,
                  "DESONERADO",
                  R"({"favorito_id":9,"codigo":"555","nome":"ITEM 555","unidade":"KG",
                      "preco":1234.5,"estado_id":26,"data_referencia":"2025-03-01"})",
                  {"555", "ITEM 555", "KG", "R$ 1.234,50", "SP - São Paulo", "Março/2025", "★", "9",
                   "26", "2025-03-01"},
                  {"555", "ITEM 555", "KG", "1234,50", "SP - São Paulo", "Março/2025"}},
        CasoLinha{
            "favorito de composição na média nacional",
            &ComposicoesFavoritas,
            "NAO_DESONERADO",
            R"({"favorito_id":"3","codigo":"90001","descricao":"COMPOSICAO","nome":"outro",
                      "preco":"10","estado_id":"28","data_referencia":""})",
            {"90001", "COMPOSICAO", "", "R$ 10,00", "BR - Brasil (Média nacional)", "Não definida",
             "★", "3", "28", ""},
            {"90001", "COMPOSICAO", "", "10,00", "BR - Brasil (Média nacional)", "Não definida"}},
        CasoLinha{"favorito sem estado",
                  &InsumosFavoritos,
                  "DESONERADO",
                  R"({"favorito_id":1,"codigo":"1","estado_id":null})",
                  {"1", "", "", "-", "Não definido", "Não definida", "★", "1", "", ""},
                  {"1", "", "", "", "Não definido", "Não definida"}},
        // Um id fora de 1..28, ou que não é número, não nomeia estado; a célula escondida
        // guarda o que veio, e a abertura do detalhe avisa.
        CasoLinha{
            "favorito com estado desconhecido",
            &InsumosFavoritos,
            "DESONERADO",
            R"({"codigo":"2","estado_id":30.7,"data_referencia":"2025-03-15"})",
            {"2", "", "", "-", "Contexto não definido", "2025-03-15", "★", "", "30", "2025-03-15"},
            {"2", "", "", "", "Contexto não definido", "2025-03-15"}},
        CasoLinha{"favorito com estado que não é número",
                  &InsumosFavoritos,
                  "DESONERADO",
                  R"({"codigo":"3","estado_id":"abc"})",
                  {"3", "", "", "-", "Contexto não definido", "Não definida", "★", "", "abc", ""},
                  {"3", "", "", "", "Contexto não definido", "Não definida"}},
        CasoLinha{"item que não é objeto",
                  &InsumosFavoritos,
                  "DESONERADO",
                  "5",
                  {"", "", "", "-", "Não definido", "Não definida", "★", "", "", ""},
                  {"", "", "", "", "Não definido", "Não definida"}}),
    [](const testing::TestParamInfo<CasoLinha>& info) {
        // The readable names have blanks, commas and accents, which a test name may not have, so
        // the position is used and the readable name appears through PrintTo.
        return "caso_" + std::to_string(info.index);
    });

// O desenho de cada grade: títulos e larguras da grade, títulos da planilha e da cópia.
struct CasoTabela {
    const char* nome;
    const TColunasResultado& (*Tabela)();
    Textos titulos;
    // A width of 0 belongs to the hidden columns of the favourites, which carry ids and the raw
    // date.
    std::vector<int> larguras;
    int larguraMinimaDescricao;
    Textos planilha;
    // Runs parallel to planilha: one flag for each spreadsheet title, in the same order.
    std::vector<bool> planilhaNumerica;
    Textos copia;
    // For each copied column, the position in the grid its text comes from, or -1 when the grid
    // has no such column.
    std::vector<int> camposCopia;
    // Differs between tables: composition results have a labour column in front of it, so it is 6
    // there and 5 in the others.
    int colunaReferencia;
};

void PrintTo(const CasoTabela& caso, std::ostream* saida) {
    *saida << caso.nome;
}

class TabelaDeColunas : public testing::TestWithParam<CasoTabela> {};

// Walks the table three times, as the grid, the spreadsheet and the copy see it, and then checks
// the positions that are looked up by role.
TEST_P(TabelaDeColunas, GradePlanilhaECopia) {
    const CasoTabela& c = GetParam();
    const TColunasResultado& colunas = c.Tabela();
    Textos titulos;
    std::vector<int> larguras;
    // DaGrade takes a grid position from 0 up to ColunasDaGrade() - 1, hidden columns included.
    for (int i = 0; i < colunas.ColunasDaGrade(); ++i) {
        titulos.push_back(colunas.DaGrade(i).Titulo.toStdString());
        larguras.push_back(colunas.DaGrade(i).Largura);
        // Numbers are aligned to the left as well; the price and the labour column make no
        // exception.
        EXPECT_EQ(colunas.DaGrade(i).Alinhamento, Qt::AlignLeft | Qt::AlignVCenter);
    }
    EXPECT_EQ(titulos, c.titulos);
    EXPECT_EQ(larguras, c.larguras);

    Textos planilha;
    std::vector<bool> numerica;
    // The same filter as in PlanilhaDe, so the titles collected here match the cells compared
    // there one by one.
    for (const TColunaResultado& coluna : colunas.Todas())
        if (!coluna.TituloPlanilha.isEmpty()) {
            planilha.push_back(coluna.TituloPlanilha.toStdString());
            // Whatever is not plain text counts as numeric, so a new numeric format needs no
            // change at this line.
            numerica.push_back(coluna.Formato != EFormatoColuna::Texto);
        }
    EXPECT_EQ(planilha, c.planilha);
    EXPECT_EQ(numerica, c.planilhaNumerica);

    const TFormatoCopia copia = colunas.FormatoCopia();
    Textos titulosCopia;
    for (const QString& titulo : copia.Titulos)
        titulosCopia.push_back(titulo.toStdString());
    EXPECT_EQ(titulosCopia, c.copia);
    // The positions must keep step with the titles: entry i says where the text under title i
    // comes from.
    EXPECT_EQ(copia.Campos, c.camposCopia);

    // Code and description are at 0 and 1 in each table of the cases, so these positions are
    // written here and not in the cases.
    EXPECT_EQ(colunas.PosicaoNaGrade(EPapelColuna::Codigo), 0);
    EXPECT_EQ(colunas.PosicaoNaGrade(EPapelColuna::Descricao), 1);
    // The elastic column is the description, and the minimum width in the next check applies to
    // that same column.
    EXPECT_EQ(colunas.PosicaoElastica(), 1);
    EXPECT_EQ(colunas.DaGrade(1).LarguraMinima, c.larguraMinimaDescricao);
    EXPECT_EQ(colunas.PosicaoNaGrade(EPapelColuna::Referencia), c.colunaReferencia);
}

// Both result grids copy under these seven titles, so rows copied from one line up with rows from
// the other. That is why the fourth title is "Tipo/Grupo", neutral between the two.
const Textos COPIA_RESULTADO = {"Código",         "Descrição",       "Unidade",   "Tipo/Grupo",
                                "Preço unitário", "Mão de obra (%)", "Referência"};

// Insumos have no labour column but copy seven fields, so their map is {0, 1, 2, 3, 4, -1, 5}: the
// sixth title has no source, and the reference at grid position 5 becomes the seventh.
// Compositions have all seven and map straight through. Favourites copy six titles of their own
// and leave out the star and the three columns of width 0. A column inserted in a grid moves every
// later number in these maps.
INSTANTIATE_TEST_SUITE_P(
    Grades, TabelaDeColunas,
    testing::Values(
        CasoTabela{"insumos",
                   &Insumos,
                   {"Código", "Descrição", "Unidade", "Tipo", "Preço unitário", "Referência"},
                   {85, 380, 75, 90, 125, 110},
                   250,
                   {"Código", "Descrição", "Unidade", "Tipo", "Preço unitário (R$)", "Referência"},
                   {false, false, false, false, true, false},
                   COPIA_RESULTADO,
                   {0, 1, 2, 3, 4, -1, 5},
                   5},
        CasoTabela{
            "composições",
            &Composicoes,
            {"Código", "Descrição", "Unidade", "Grupo", "Preço unitário", "M.O. (%)", "Referência"},
            {85, 380, 75, 100, 125, 90, 110},
            250,
            {"Código", "Descrição", "Unidade", "Grupo", "Preço unitário (R$)", "M.O. (%)",
             "Referência"},
            {false, false, false, false, true, true, false},
            COPIA_RESULTADO,
            {0, 1, 2, 3, 4, 5, 6},
            6},
        CasoTabela{
            "insumos favoritos",
            &InsumosFavoritos,
            {"Código", "Descrição", "Unidade", "Preço", "Estado", "Referência", "★", "Favorito ID",
             "Estado ID", "Data referência"},
            {90, 300, 65, 110, 100, 110, 35, 0, 0, 0},
            150,
            {"Código", "Descrição", "Unidade", "Preço unitário (R$)", "Estado", "Referência"},
            {false, false, false, true, false, false},
            {"Código", "Descrição", "Unidade", "Preço", "Estado", "Referência"},
            {0, 1, 2, 3, 4, 5},
            5}),
    [](const testing::TestParamInfo<CasoTabela>& info) {
        // The position is used again, since "composições" is not a valid test name.
        return "caso_" + std::to_string(info.index);
    });

// As duas grades de favoritos só diferem no membro de onde vem a descrição.
TEST(TabelaDeColunas, FavoritosDosDoisTipos) {
    const TColunasResultado& insumos = InsumosFavoritos();
    const TColunasResultado& composicoes = ComposicoesFavoritas();
    // Fatal, because the loop reads both tables with the same index.
    ASSERT_EQ(insumos.Todas().size(), composicoes.Todas().size());
    for (size_t i = 0; i < insumos.Todas().size(); ++i) {
        const TColunaResultado& a = insumos.Todas()[i];
        const TColunaResultado& b = composicoes.Todas()[i];
        // Role, titles, widths and format are compared one by one; the member that supplies the
        // description is not, and it is checked below through its effect on a cell.
        EXPECT_EQ(a.Papel, b.Papel);
        EXPECT_EQ(a.Titulo, b.Titulo);
        EXPECT_EQ(a.Largura, b.Largura);
        EXPECT_EQ(a.LarguraMinima, b.LarguraMinima);
        EXPECT_EQ(a.Formato, b.Formato);
        EXPECT_EQ(a.TituloCopia, b.TituloCopia);
        EXPECT_EQ(a.TituloPlanilha, b.TituloPlanilha);
    }
    // The item has both members, so each table must pick its own: with a single member, a table
    // reading the wrong one could pass on an empty cell in the other.
    const Json item = Json::parse(R"({"nome":"N","descricao":"D"})");
    EXPECT_EQ(CelulasDe(insumos, item, "DESONERADO")[1], "N");
    EXPECT_EQ(CelulasDe(composicoes, item, "DESONERADO")[1], "D");
    // An unknown type gets the very same table as insumos, shown by comparing addresses, so the
    // function has a result for such a text too.
    EXPECT_EQ(&ColunasFavoritos(QStringLiteral("outro")), &insumos);
}

TEST(TabelaDeColunas, ColunasEscondidasDosFavoritos) {
    const TColunasResultado& colunas = InsumosFavoritos();
    // These positions are where code working with a selected favourite finds its star, ids and raw
    // date. They follow the six visible columns 0 to 5.
    EXPECT_EQ(colunas.PosicaoNaGrade(EPapelColuna::Estrela), 6);
    EXPECT_EQ(colunas.PosicaoNaGrade(EPapelColuna::FavoritoId), 7);
    EXPECT_EQ(colunas.PosicaoNaGrade(EPapelColuna::EstadoId), 8);
    EXPECT_EQ(colunas.PosicaoNaGrade(EPapelColuna::DataReferencia), 9);
    // As grades de resultado não têm essas colunas.
    EXPECT_EQ(Insumos().PosicaoNaGrade(EPapelColuna::Estrela), -1);
    // A role that the grid lacks gives -1, which has to be tested before it is used as a column.
    EXPECT_EQ(Composicoes().PosicaoNaGrade(EPapelColuna::FavoritoId), -1);
}

// O que uma planilha com tipos (não só o CSV) recebe: números como números.
struct CasoNumero {
    const char* membro; // JSON do preço e da mão de obra desonerados
    // When it is false, numero is not compared and 0 is just a filler.
    bool ehNumero;
    double numero;
    const char* textoPreco;
    const char* textoMaoObra;
};

class NumerosDaPlanilha : public testing::TestWithParam<CasoNumero> {};

// The same value goes into the price and the labour member, which shows how the two formats treat
// one input differently.
TEST_P(NumerosDaPlanilha, PrecoEMaoDeObra) {
    const CasoNumero& c = GetParam();
    // The member is pasted in as raw JSON, so a case decides by its own quotes whether it is a
    // number or text. The first piece must be a std::string, since two literals cannot be joined
    // with a plus.
    const Json item = Json::parse(std::string(R"({"preco_desonerado":)") + c.membro +
                                  R"(,"percentual_mao_obra_desonerado":)" + c.membro + "}");
    const TColunasResultado& colunas = Composicoes();
    const TRegime& regime = RegimeDaGrade(QStringLiteral("DESONERADO"));
    const TValorPlanilha preco =
        colunas.DaGrade(colunas.PosicaoNaGrade(EPapelColuna::Preco)).Planilha(item, regime);
    // Position 5 is the labour column of the compositions table, "M.O. (%)"; the price is looked
    // up by role instead.
    const TValorPlanilha maoObra = colunas.DaGrade(5).Planilha(item, regime);
    EXPECT_EQ(preco.EhNumero, c.ehNumero);
    EXPECT_EQ(maoObra.EhNumero, c.ehNumero);
    // Numero has a meaning only when EhNumero is set.
    if (c.ehNumero) {
        EXPECT_DOUBLE_EQ(preco.Numero, c.numero);
        EXPECT_DOUBLE_EQ(maoObra.Numero, c.numero);
    }
    EXPECT_EQ(preco.Texto, QString::fromUtf8(c.textoPreco));
    EXPECT_EQ(maoObra.Texto, QString::fromUtf8(c.textoMaoObra));
}

// The text is rounded but the number is not: 12.345 gives the price text "12,35" while Numero
// stays 12.345, and the labour text keeps "12,345". Text with a point, "41.5", counts as a number.
// Text with a comma, "38,2", does not: the price is then empty, while labour passes the text on
// unchanged.
INSTANTIATE_TEST_SUITE_P(Membros, NumerosDaPlanilha,
                         testing::Values(CasoNumero{"12.345", true, 12.345, "12,35", "12,345"},
                                         CasoNumero{"\"41.5\"", true, 41.5, "41,50", "41,5"},
                                         CasoNumero{"1234567.8", true, 1234567.8, "1234567,80",
                                                    "1234567,8"},
                                         CasoNumero{"\"38,2\"", false, 0, "", "38,2"},
                                         CasoNumero{"null", false, 0, "", ""}));

TEST(RegimeDaGrade, CampoDoRegimeOuSemEncargos) {
    EXPECT_EQ(RegimeDaGrade(QStringLiteral("DESONERADO")).CampoPreco,
              QStringLiteral("preco_desonerado"));
    EXPECT_EQ(RegimeDaGrade(QStringLiteral("NAO_DESONERADO")).CampoPreco,
              QStringLiteral("preco_naodesonerado"));
    for (const char* outro : {"SEM_ENCARGOS", "TODOS", "desonerado", ""})
        EXPECT_EQ(RegimeDaGrade(QString::fromLatin1(outro)).CampoPreco,
                  QStringLiteral("preco_semencargos"))
            << outro;
}

} // namespace
} // namespace velquin

namespace velquin {
namespace {

// Os textos que cada coluna precisa mostrar inteiros são os que a própria coluna escreve: o mês
// de cada mês do ano, o nome de cada estado (e os de sem estado) e os preços de sete dígitos.
TEST(TextosMaisLargos, OsQueAColunaEscreve) {
    const QStringList meses = MesesDeReferenciaMaisLargos();
    // One text for each month, all with the same year, because only the month name changes the
    // length.
    EXPECT_EQ(meses.size(), 12);
    for (const char* mes : {"Janeiro/2025", "Fevereiro/2025", "Setembro/2025", "Dezembro/2025"})
        EXPECT_TRUE(meses.contains(QString::fromUtf8(mes))) << mes;
    const QStringList estados = EstadosDosFavoritosMaisLargos();
    // The two texts for a missing or unknown state are on the list, since the same column shows
    // them.
    for (const char* estado :
         {"PE - Pernambuco", "RN - Rio Grande do Norte", "BR - Brasil (Média nacional)",
          "Não definido", "Contexto não definido"})
        EXPECT_TRUE(estados.contains(QString::fromUtf8(estado))) << estado;
    const QStringList precos = PrecosMaisLargos();
    // Different digits can have different widths in a font, so several seven-digit prices are
    // candidates and not just the largest one.
    for (const char* preco : {"R$ 1.000.000,00", "R$ 8.888.888,88", "R$ 9.999.999,99"})
        EXPECT_TRUE(precos.contains(QString::fromUtf8(preco))) << preco;

    // Finds a column by its title, so the checks below do not depend on positions that differ
    // between grids.
    const auto textosDa = [](const TColunasResultado& colunas, const char* titulo) {
        for (int i = 0; i < colunas.ColunasDaGrade(); ++i)
            if (colunas.DaGrade(i).Titulo == QString::fromUtf8(titulo))
                return colunas.DaGrade(i).TextosMaisLargos;
        // A marker instead of an empty list: if a title is renamed, the comparison fails and says
        // why.
        return QStringList{QStringLiteral("sem a coluna")};
    };
    // Pointers are used because an initializer list cannot hold references; the tables outlive the
    // loop.
    for (const TColunasResultado* grade : {&Insumos(), &Composicoes()}) {
        EXPECT_EQ(textosDa(*grade, "Referência"), meses);
        EXPECT_EQ(textosDa(*grade, "Preço unitário"), precos);
    }
    // Favourites show "Não definida" for an empty date, a text the result grids do not write, so
    // it is appended to the months here alone. The lists are compared in order, so it has to come
    // last.
    for (const TColunasResultado* grade : {&InsumosFavoritos(), &ComposicoesFavoritas()}) {
        EXPECT_EQ(textosDa(*grade, "Referência"),
                  meses + QStringList{QStringLiteral("Não definida")});
        EXPECT_EQ(textosDa(*grade, "Preço"), precos);
        EXPECT_EQ(textosDa(*grade, "Estado"), estados);
    }
}

} // namespace
} // namespace velquin
