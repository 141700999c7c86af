// Itens próprios: o código que nunca se confunde com um do SINAPI, o que um item precisa ter,
// o preço digitado na grade, a mescla de uma biblioteca, a edição com desfazer e a
// precificação que nunca perde nem zera o preço do escritório.

#include "domain/codigos.h"
#include "orcamento/colagem_orcamento.h"
#include "orcamento/composicoes_proprias.h"
#include "orcamento/edicao_orcamento.h"
#include "orcamento/itens_orcamento.h"
#include "orcamento/itens_proprios.h"
#include "orcamento/precificacao.h"

#include <gtest/gtest.h>

using namespace velquin;

namespace {

// Baseline item that the validation cases spoil one field at a time. Plain integer prices count
// ten-thousandths of a real, so the default 12505000 is R$ 1.250,50, and it goes into all the
// regimes. Each call builds an equal value, which lets tests compare a stored item with a fresh
// Porta().
TItemProprio Porta(int64_t preco = 12505000) {
    TItemProprio item;
    item.Codigo = QStringLiteral("P-0001");
    item.Descricao = QStringLiteral("PORTA DE CORRER EM MADEIRA MACIÇA");
    item.Unidade = QStringLiteral("UN");
    item.Precos.fill(preco);
    // A quotation needs a supplier and a real date to pass ValidarItemProprio, so the fields below
    // must stay filled for the baseline to be valid.
    item.Fonte = EFonteItemProprio::Cotacao;
    item.Fornecedor = QStringLiteral("Madeireira Boa Vista");
    item.DataCotacao = QStringLiteral("2026-03-05");
    item.Documento = QStringLiteral("PROP-118");
    return item;
}

// One typed code and the form it should be stored in.
struct TCasoCodigo {
    const char* Texto;
    const char* Normalizado; // "" quando recusado
};

class CodigoProprio : public testing::TestWithParam<TCasoCodigo> {};

// The two functions have to agree: NormalizarCodigoProprio returns an empty string exactly when
// MotivoCodigoProprio gives a reason. A code refused without a reason, or accepted with one, fails
// here.
TEST_P(CodigoProprio, SoComUmaLetraENuncaComoOsDoSinapi) {
    const TCasoCodigo& caso = GetParam();
    EXPECT_EQ(NormalizarCodigoProprio(QString::fromUtf8(caso.Texto)),
              QString::fromUtf8(caso.Normalizado));
    EXPECT_EQ(MotivoCodigoProprio(QString::fromUtf8(caso.Texto)).isEmpty(),
              *caso.Normalizado != '\0');
}

// Spaces and a line break at the ends are trimmed and letters go to upper case, but a space inside
// refuses the code. The length limit is tested on both sides, with 20 characters accepted and 21
// refused. Hyphen, dot and slash pass while underscore and the non-ASCII Ç do not, and "12-34"
// fails because a separator does not stand in for the required letter.
INSTANTIATE_TEST_SUITE_P(
    Casos, CodigoProprio,
    testing::Values(TCasoCodigo{"P-0001", "P-0001"}, TCasoCodigo{" p-0001 ", "P-0001"},
                    TCasoCodigo{"COT.2026/15", "COT.2026/15"}, TCasoCodigo{"A", "A"},
                    TCasoCodigo{"ABCDEFGHIJ0123456789", "ABCDEFGHIJ0123456789"},
                    TCasoCodigo{"ABCDEFGHIJ01234567890", ""}, // 21 caracteres
                    TCasoCodigo{"1379", ""}, TCasoCodigo{"00123", ""}, TCasoCodigo{"12-34", ""},
                    TCasoCodigo{"", ""}, TCasoCodigo{"   ", ""}, TCasoCodigo{"P 0001", ""},
                    TCasoCodigo{"AÇO-1", ""}, TCasoCodigo{"P-0001\n", "P-0001"},
                    TCasoCodigo{"P_1", ""}));

TEST(ItensProprios, MensagemDoCodigoSoComNumeros) {
    // The table above only checks that a reason exists; this pins its wording, which
    // ValidarItemProprio must also give for the code "87886".
    EXPECT_EQ(MotivoCodigoProprio(QStringLiteral("1379")),
              QStringLiteral("O código do item próprio precisa de ao menos uma letra (como "
                             "\"P-0001\"): códigos só com números são os do SINAPI."));
}

// The next code is the first free number, not the highest plus one.
TEST(ItensProprios, ProximoCodigoPulaOsUsados) {
    std::vector<TItemProprio> itens;
    EXPECT_EQ(ProximoCodigoProprio(itens), QStringLiteral("P-0001"));
    TItemProprio a = Porta();
    TItemProprio b = Porta();
    b.Codigo = QStringLiteral("P-0003");
    itens = {a, b};
    // With P-0001 and P-0003 taken, the gap is filled with P-0002; counting on from the highest
    // would give P-0004.
    EXPECT_EQ(ProximoCodigoProprio(itens), QStringLiteral("P-0002"));
    b.Codigo = QStringLiteral("P-0002");
    itens = {a, b};
    EXPECT_EQ(ProximoCodigoProprio(itens), QStringLiteral("P-0003"));
}

// One way of spoiling the valid Porta, and the message it should bring.
struct TCasoValidacao {
    const char* Nome;
    // Changes a fresh copy in place, so a case holds just the fault it names and the expected
    // message cannot come from another field.
    std::function<void(TItemProprio&)> Mudar;
    const char* Mensagem; // "" quando vale
};

class ValidacaoItemProprio : public testing::TestWithParam<TCasoValidacao> {};

// The message starts empty and must stay empty on success, so the returned bool and the message
// tell the same story.
TEST_P(ValidacaoItemProprio, DizOQueFalta) {
    TItemProprio item = Porta();
    GetParam().Mudar(item);
    QString mensagem;
    const bool valido = ValidarItemProprio(item, mensagem);
    EXPECT_EQ(mensagem, QString::fromUtf8(GetParam().Mensagem));
    EXPECT_EQ(valido, mensagem.isEmpty());
}

// Validation does not repair the item: "p-1" is refused here, although NormalizarCodigoProprio
// would turn such a code into upper case. The negative price sits in the second regime with the
// other two still valid, so one bad regime is enough to refuse. "2026-02-30" has the right shape
// but is no calendar day, and counts as a missing date.
INSTANTIATE_TEST_SUITE_P(
    Casos, ValidacaoItemProprio,
    testing::Values(
        TCasoValidacao{"cotacao", [](TItemProprio&) {}, ""},
        TCasoValidacao{"proprio_sem_fornecedor",
                       [](TItemProprio& i) {
                           // With the source set to Proprio, supplier and quotation date may both
                           // be empty; the same gaps are refused for a quotation.
                           i.Fonte = EFonteItemProprio::Proprio;
                           i.Fornecedor.clear();
                           i.DataCotacao.clear();
                       },
                       ""},
        TCasoValidacao{"um_regime_so",
                       [](TItemProprio& i) {
                           // Zero is a price and nullopt is the lack of one, so a single regime at
                           // R$ 0,00 is enough. Treating zero as empty would break this case.
                           i.Precos = {std::nullopt, int64_t(0), std::nullopt};
                       },
                       ""},
        TCasoValidacao{"codigo_minusculo",
                       [](TItemProprio& i) { i.Codigo = QStringLiteral("p-1"); },
                       "O código do item próprio deve estar em maiúsculas e sem espaços nas "
                       "pontas."},
        TCasoValidacao{"codigo_sinapi", [](TItemProprio& i) { i.Codigo = QStringLiteral("87886"); },
                       "O código do item próprio precisa de ao menos uma letra (como \"P-0001\"): "
                       "códigos só com números são os do SINAPI."},
        TCasoValidacao{"sem_descricao", [](TItemProprio& i) { i.Descricao = QStringLiteral("  "); },
                       "Informe a descrição do item próprio."},
        TCasoValidacao{"sem_unidade", [](TItemProprio& i) { i.Unidade.clear(); },
                       "Informe a unidade do item próprio."},
        TCasoValidacao{"sem_preco", [](TItemProprio& i) { i.Precos = {}; },
                       "Informe o preço do item próprio em ao menos um regime."},
        TCasoValidacao{"preco_negativo", [](TItemProprio& i) { i.Precos[1] = -1; },
                       "O preço do item próprio deve estar entre R$ 0,00 e R$ 1.000.000.000,00."},
        TCasoValidacao{"cotacao_sem_fornecedor", [](TItemProprio& i) { i.Fornecedor.clear(); },
                       "Informe o fornecedor da cotação."},
        TCasoValidacao{"cotacao_sem_data",
                       [](TItemProprio& i) { i.DataCotacao = QStringLiteral("2026-02-30"); },
                       "Informe a data da cotação."}),
    [](const auto& info) { return std::string(info.param.Nome); });

// Text typed in the price cell of one regime, with the item's prices before and after it.
struct TCasoPreco {
    const char* Nome;
    TPrecosItem Antes;
    // Index into the item's prices, the same one used in Antes and Depois.
    int Regime;
    const char* Texto;
    // Equal to Antes in the refused cases, since a refusal must leave the prices as they were.
    TPrecosItem Depois;
    const char* Mensagem;
};

class PrecoProprioNaGrade : public testing::TestWithParam<TCasoPreco> {};

// DefinirPrecoProprio edits the item in place and returns true only when it leaves no message. The
// prices are compared after refusals too, so a partial change would show.
TEST_P(PrecoProprioNaGrade, UmPrecoParaTodosOuSoNoRegime) {
    const TCasoPreco& caso = GetParam();
    TItemProprio item = Porta();
    item.Precos = caso.Antes;
    QString mensagem;
    const bool mudou =
        DefinirPrecoProprio(item, caso.Regime, QString::fromUtf8(caso.Texto), mensagem);
    EXPECT_EQ(mensagem, QString::fromUtf8(caso.Mensagem));
    EXPECT_EQ(mudou, mensagem.isEmpty());
    EXPECT_EQ(item.Precos, caso.Depois);
}

constexpr int64_t R10 = 100000; // R$ 10,00
// In ten-thousandths, 12,50 × 10.000 = 125000; both "12,5" and "12,50" must reach this value.
constexpr int64_t R12_5 = 125000;
const std::optional<int64_t> NADA;

// While the regimes share one price, a typed price replaces all of them; once they differ, as with
// 10,00, 9,00 and 10,00, only the edited regime changes. Clearing the cell is different: it
// empties just its own regime even when the prices are equal, and is refused on the last price
// left. "1,23456" has five decimals and is refused, not rounded.
INSTANTIATE_TEST_SUITE_P(
    Casos, PrecoProprioNaGrade,
    testing::Values(
        TCasoPreco{"unico_muda_todos", {R10, R10, R10}, 1, "12,5", {R12_5, R12_5, R12_5}, ""},
        TCasoPreco{"por_regime_muda_um",
                   {R10, int64_t(90000), R10},
                   0,
                   "12,50",
                   {R12_5, int64_t(90000), R10},
                   ""},
        TCasoPreco{"vazio_apaga_so_o_regime", {R10, R10, R10}, 2, "", {R10, R10, NADA}, ""},
        TCasoPreco{"vazio_no_ultimo_recusa",
                   {NADA, R10, NADA},
                   1,
                   "",
                   {NADA, R10, NADA},
                   "Informe o preço do item próprio em ao menos um regime."},
        TCasoPreco{"lixo",
                   {R10, R10, R10},
                   0,
                   "doze",
                   {R10, R10, R10},
                   "\"doze\" não é um preço (use vírgula decimal, como \"12,50\")."},
        TCasoPreco{"negativo",
                   {R10, R10, R10},
                   0,
                   "-3",
                   {R10, R10, R10},
                   "O preço não pode ser negativo."},
        TCasoPreco{"casas_demais",
                   {R10, R10, R10},
                   0,
                   "1,23456",
                   {R10, R10, R10},
                   "O preço pode ter no máximo 4 casas decimais."}),
    [](const auto& info) { return std::string(info.param.Nome); });

// The library brings one new item, one identical to the budget's and one with a known code but
// another price, so each of the three result lists gets one code.
TEST(ItensProprios, MesclaNuncaTrocaOPrecoDoOrcamento) {
    TItemProprio porta = Porta();
    TItemProprio portaCara = Porta(99990000);
    TItemProprio janela = Porta();
    janela.Codigo = QStringLiteral("P-0002");
    janela.Descricao = QStringLiteral("JANELA");
    TItemProprio brita = Porta();
    brita.Codigo = QStringLiteral("P-0003");
    TOrcamento orcamento;
    orcamento.ItensProprios = {porta, janela};
    // The library's P-0001 costs R$ 9.999,00 against R$ 1.250,50 in the budget, and the budget's
    // item wins. The library lists its items in another order on purpose: the result keeps the
    // budget's order and puts the new P-0003 at the end.
    const TMesclaItensProprios mescla =
        MesclarItensProprios(orcamento, {brita, janela, portaCara}, {});
    ASSERT_EQ(mescla.Itens.size(), 3u);
    EXPECT_EQ(mescla.Itens[0], porta);
    EXPECT_EQ(mescla.Itens[1], janela);
    EXPECT_EQ(mescla.Itens[2], brita);
    EXPECT_EQ(mescla.Acrescentados, QStringList{QStringLiteral("P-0003")});
    EXPECT_EQ(mescla.Iguais, QStringList{QStringLiteral("P-0002")});
    EXPECT_EQ(mescla.Conflitantes, QStringList{QStringLiteral("P-0001")});
    EXPECT_EQ(TextoMescla(mescla, QStringLiteral("escritorio.velquinbase")),
              QStringLiteral("Da biblioteca escritorio.velquinbase: 1 itens acrescentados, 1 já "
                             "estavam no orçamento.\n\nEstes códigos já existem no orçamento com "
                             "outro conteúdo e ficaram como estavam no orçamento (os preços das "
                             "linhas não mudam): P-0001."));
}

// A composition is priced from its items, so bringing one in after its input was kept at the
// budget's price would change what the composition costs.
TEST(ItensProprios, MesclaDeixaDeForaAComposicaoDeUmInsumoConflitante) {
    TOrcamento orcamento;
    orcamento.ItensProprios = {Porta()};
    TComposicaoPropria comPorta;
    comPorta.Codigo = QStringLiteral("C-0001");
    comPorta.Itens = {{TIPO_PROPRIO, QStringLiteral("P-0001"), {}, {}, 1, {}}};
    TComposicaoPropria semPorta = comPorta;
    semPorta.Codigo = QStringLiteral("C-0002");
    semPorta.Itens = {{TIPO_INSUMO, QStringLiteral("1379"), {}, {}, 1, {}}};
    // Items and compositions share one set of codes: this composition is refused because an item
    // already holds P-0001, though its contents would be fine.
    TComposicaoPropria mesmoCodigoDaPorta = semPorta;
    mesmoCodigoDaPorta.Codigo = QStringLiteral("P-0001");
    const TMesclaItensProprios mescla = MesclarItensProprios(
        orcamento, {Porta(99990000)}, {comPorta, semPorta, mesmoCodigoDaPorta});
    EXPECT_EQ(mescla.Itens, std::vector<TItemProprio>{Porta()});
    EXPECT_EQ(mescla.Composicoes, std::vector<TComposicaoPropria>{semPorta});
    EXPECT_EQ(mescla.Acrescentados, QStringList{QStringLiteral("C-0002")});
    // Items come first, then compositions in the order given. P-0001 shows up twice, once for the
    // item with another price and once for the composition with the same code. C-0001 is listed
    // although its code was free, because it uses the conflicting door.
    EXPECT_EQ(mescla.Conflitantes, (QStringList{QStringLiteral("P-0001"), QStringLiteral("C-0001"),
                                                QStringLiteral("P-0001")}));
}

// For own items the label follows the item's Fonte, so two lines of the same type read
// differently. A stage has no source and gives an empty text.
TEST(ItensProprios, FonteDeCadaLinha) {
    TItemProprio proprio = Porta();
    proprio.Codigo = QStringLiteral("P-0002");
    proprio.Fonte = EFonteItemProprio::Proprio;
    const std::vector<TItemProprio> itens = {Porta(), proprio};
    TLinhaOrcamento sinapi;
    sinapi.TipoItem = TIPO_COMPOSICAO;
    sinapi.Codigo = QStringLiteral("87886");
    EXPECT_EQ(TextoFonte(sinapi, itens), QStringLiteral("SINAPI"));
    EXPECT_EQ(TextoFonte(LinhaDeItemProprio(Porta()), itens), QStringLiteral("Cotação"));
    EXPECT_EQ(TextoFonte(LinhaDeItemProprio(proprio), itens), QStringLiteral("Próprio"));
    EXPECT_EQ(TextoFonte(NovaEtapa(QStringLiteral("Fundações")), itens), QString());
}

// Follows one budget through four accepted edits, undoes them one by one and redoes the first.
// Later checks depend on the line positions left by the earlier steps.
TEST(EdicaoItensProprios, InsereAlteraEDesfazNumPassoCada) {
    TEdicaoOrcamento edicao;
    QString mensagem;
    ASSERT_TRUE(edicao.InserirItemProprio(0, Porta(), mensagem)) << mensagem.toStdString();
    // Inserting the same code as a new item is refused, and the size check below shows that no
    // line slipped in. Repeating an existing item is done with InserirLinhas instead.
    ASSERT_TRUE(edicao.InserirItemProprio(1, Porta(), mensagem) == false);
    EXPECT_EQ(mensagem, QStringLiteral("O código P-0001 já é de outro item próprio do orçamento."));
    ASSERT_EQ(edicao.Orcamento().Linhas.size(), 1u);
    EXPECT_EQ(edicao.Orcamento().Linhas[0], LinhaDeItemProprio(Porta()));
    // A mesma cotação em duas linhas: mudar o item muda as duas, e só elas.
    QString m;
    TLinhaOrcamento sinapi;
    sinapi.TipoItem = TIPO_INSUMO;
    sinapi.Codigo = QStringLiteral("1379");
    // The lines are now P-0001, 1379, P-0001, so index 2 is the second use of the door.
    ASSERT_TRUE(edicao.InserirLinhas(1, {sinapi, LinhaDeItemProprio(Porta())}, {}, m));
    // Gives the second door line a quantity of its own, so the check after the item changes can
    // show that only prices were carried over.
    ASSERT_TRUE(edicao.DefinirQuantidade(2, 30000, m));
    const TItemProprio nova = Porta(200000);
    ASSERT_TRUE(edicao.DefinirItemProprio(nova, mensagem));
    // This reference is read only before the first undo; the checks after it ask edicao for the
    // budget again.
    const auto& linhas = edicao.Orcamento().Linhas;
    EXPECT_EQ(linhas[0].Precos, nova.Precos);
    EXPECT_EQ(linhas[1], sinapi);
    EXPECT_EQ(linhas[2].Precos, nova.Precos);
    EXPECT_EQ(linhas[2].Quantidade, 30000);
    EXPECT_EQ(edicao.Orcamento().ItensProprios, std::vector<TItemProprio>{nova});
    // Undoing the item change must bring back the item and the prices of its lines together, or
    // the lines would disagree with the list.
    ASSERT_TRUE(edicao.Desfazer());
    EXPECT_EQ(edicao.Orcamento().ItensProprios, std::vector<TItemProprio>{Porta()});
    EXPECT_EQ(edicao.Orcamento().Linhas[2].Precos, Porta().Precos);
    ASSERT_TRUE(edicao.Desfazer()); // quantidade
    ASSERT_TRUE(edicao.Desfazer()); // linhas
    // The fourth undo empties the budget, which also shows that the refused insertion left no step
    // in the history.
    ASSERT_TRUE(edicao.Desfazer()); // o item próprio e a sua linha saem juntos
    EXPECT_TRUE(edicao.Orcamento().Linhas.empty());
    EXPECT_TRUE(edicao.Orcamento().ItensProprios.empty());
    // Redo brings back the item and its line in one step too.
    ASSERT_TRUE(edicao.Refazer());
    EXPECT_EQ(edicao.Orcamento().ItensProprios, std::vector<TItemProprio>{Porta()});
    EXPECT_EQ(edicao.Orcamento().Linhas.size(), 1u);
}

// A refused edit must leave lines, items and history alone; a recorded step would give the user an
// undo that changes nothing.
TEST(EdicaoItensProprios, ItemInvalidoNaoMudaNada) {
    TEdicaoOrcamento edicao;
    TItemProprio item = Porta();
    item.Codigo = QStringLiteral("1379");
    QString mensagem;
    EXPECT_FALSE(edicao.InserirItemProprio(0, item, mensagem));
    EXPECT_FALSE(mensagem.isEmpty());
    EXPECT_FALSE(edicao.DefinirItemProprio(item, mensagem));
    EXPECT_TRUE(edicao.Orcamento().Linhas.empty());
    EXPECT_TRUE(edicao.Orcamento().ItensProprios.empty());
    EXPECT_FALSE(edicao.Historico().PodeDesfazer());
}

// The own item appears twice around a SINAPI input, to check both what is asked of the service and
// what its answer may overwrite.
TEST(PrecificacaoItensProprios, NuncaVaoAoServicoENuncaPerdemOPreco) {
    TLinhaOrcamento sinapi;
    sinapi.TipoItem = TIPO_INSUMO;
    sinapi.Codigo = QStringLiteral("1379");
    sinapi.Precos.fill(int64_t(5600));
    const TLinhaOrcamento propria = LinhaDeItemProprio(Porta());
    const std::vector<TLinhaOrcamento> linhas = {propria, sinapi, propria};
    // Only the SINAPI input is left to look up; the own lines are dropped from the query, not
    // merely merged as repeats.
    EXPECT_EQ(ItensDistintos(linhas),
              (std::vector<TItemCatalogo>{{TIPO_INSUMO, QStringLiteral("1379")}}));
    // Outro estado sem o insumo: ele fica sem preço; o item próprio fica com o do escritório.
    TResultadoPrecificacao resultado;
    // An entry without prices for 1379: its old R$ 0,56 must be cleared, not kept from the
    // previous context. The result says nothing of the own item, which must not be read as a
    // missing price.
    resultado.Itens[{TIPO_INSUMO, QStringLiteral("1379")}] = TItemPrecificado{};
    const std::vector<TLinhaOrcamento> novas = LinhasPrecificadas(linhas, resultado);
    // Compares the whole line, so description, unit and quantity must survive along with the
    // price.
    EXPECT_EQ(novas[0], propria);
    EXPECT_EQ(novas[1].Precos, TPrecosItem{});
    EXPECT_EQ(novas[2], propria);
}

// Uma porta (insumo próprio) e um kit com ela (composição própria) no orçamento.
TOrcamento ComPortaEKit() {
    TOrcamento o;
    o.ItensProprios = {Porta()};
    TComposicaoPropria kit;
    kit.Codigo = QStringLiteral("C-0001");
    kit.Descricao = QStringLiteral("KIT PORTA");
    kit.Unidade = QStringLiteral("UN");
    // The coefficient is 2, so the kit costs two doors: 2 × R$ 1.250,50 = R$ 2.501,00, which the
    // paste case below expects as 25010000.
    kit.Itens = {{TIPO_PROPRIO, QStringLiteral("P-0001"), {}, {}, 2 * UNIDADE_COEFICIENTE, {}}};
    o.ComposicoesProprias = {kit};
    return o;
}

// One pasted row and its outcome as a single text, where a leading "!" marks a refusal.
struct TCasoColagemPropria {
    const char* Nome;
    const char* Texto;
    const char* Resultado; // "codigo tipo preço" ou "!motivo"
};

class ColagemPropria : public testing::TestWithParam<TCasoColagemPropria> {};

// Pasting takes two steps: InterpretarColagem reads the text without the budget, then
// LinhaPropriaColada looks the code up in the budget and fills either the line or the reason.
TEST_P(ColagemPropria, VemDaListaDoOrcamento) {
    const TColagem colagem = InterpretarColagem(QString::fromUtf8(GetParam().Texto));
    ASSERT_EQ(colagem.Itens.size(), 1u) << GetParam().Texto;
    const TItemColado& item = colagem.Itens[0];
    TLinhaOrcamento linha;
    QString motivo;
    // Folds both outcomes into one string to compare. Prices come out in billionths and dividing
    // by 100000 gives ten-thousandths: R$ 1.250,50 is 1250500000000, which becomes 12505000.
    // Reading Precos[0] relies on the budget's door having a price in the first regime.
    const QString resultado = LinhaPropriaColada(ComPortaEKit(), item, linha, motivo)
                                  ? QStringLiteral("%1 %2 %3")
                                        .arg(linha.Codigo, linha.TipoItem)
                                        .arg(linha.Precos[0]->Bilionesimos() / 100000)
                                  : QLatin1Char('!') + motivo;
    EXPECT_EQ(resultado, QString::fromUtf8(GetParam().Resultado));
    // Holds for the refused rows as well: P-0404 has the shape of an own code, and only the lookup
    // finds that it does not exist.
    EXPECT_TRUE(EhCodigoProprio(item.Codigo));
    // After a refusal there is no line to compare.
    if (resultado.startsWith(QLatin1Char('!')))
        return;
    EXPECT_EQ(linha.Quantidade, item.Quantidade);
    EXPECT_EQ(linha.Expressao, item.Expressao);
}

// The lower-case "p-0001" must still find the item, and "2*3" checks that the expression reaches
// the line together with its quantity. The type column may be left out, but when present it must
// match: P-0001 pasted as a composition is refused, not quietly taken as an input.
INSTANTIATE_TEST_SUITE_P(
    Casos, ColagemPropria,
    testing::Values(
        TCasoColagemPropria{"insumo", "p-0001\t2*3", "P-0001 PROPRIO 12505000"},
        TCasoColagemPropria{"composicao_com_tipo", "Composição\tC-0001\t1",
                            "C-0001 COMPOSICAO_PROPRIA 25010000"},
        TCasoColagemPropria{"que_nao_existe", "P-0404\t1",
                            "!o item próprio P-0404 não está no orçamento (crie-o ou carregue "
                            "a biblioteca antes de colar)"},
        TCasoColagemPropria{"tipo_errado", "Composição\tP-0001\t1",
                            "!P-0001 é um insumo próprio do orçamento, não uma composição"}),
    [](const auto& info) { return std::string(info.param.Nome); });

// Letters alone are enough for NormalizarCodigoProprio, which accepts "A", but pasted text also
// holds ordinary words, so a first cell without a digit is rejected. The bad row does not stop the
// next one from being read.
TEST(ColagemPropria, PalavraSemDigitoContinuaRecusada) {
    const TColagem colagem = InterpretarColagem(QStringLiteral("LIMPEZA\t1\nP-0001\t1\n"));
    ASSERT_EQ(colagem.Rejeitadas.size(), 1u);
    EXPECT_EQ(colagem.Rejeitadas[0].Motivo, QStringLiteral("\"LIMPEZA\" não é um código de item"));
    ASSERT_EQ(colagem.Itens.size(), 1u);
    EXPECT_EQ(colagem.Itens[0].Codigo, QStringLiteral("P-0001"));
    EXPECT_FALSE(EhCodigoProprio(QStringLiteral("1379")));
}

} // namespace
