// Composições próprias: o que uma precisa ter, o preço de cada regime (soma de coeficiente ×
// preço, um item sem preço deixa o regime sem preço), a precificação que refaz os itens do
// SINAPI num passo só, a edição de uma que já existe (as linhas refeitas, com desfazer), a
// exclusão de um item próprio só quando nada o usa, os limites das listas, o arquivo (ida e
// volta) e a curva ABC de insumos com a composição aberta nos seus itens.

#include "domain/codigos.h"
#include "orcamento/arquivo_orcamento.h"
#include "orcamento/composicoes_proprias.h"
#include "orcamento/curva_insumos.h"
#include "orcamento/edicao_orcamento.h"
#include "orcamento/itens_proprios.h"
#include "orcamento/totais_orcamento.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace velquin;

namespace {

// The coefficient 1 in fixed point. Fractions are written as C * 35 / 100, multiplying first: 35 /
// 100 on its own would be zero in integer arithmetic.
constexpr int64_t C = UNIDADE_COEFICIENTE;

// The own input used throughout these tests. Prices are integers in ten-thousandths of a real, one
// per regime, and the empty third one means that there is no price, which is not the same as a
// price of zero.
TItemProprio Areia() {
    TItemProprio item;
    item.Codigo = QStringLiteral("P-0001");
    item.Descricao = QStringLiteral("AREIA LAVADA DA JAZIDA");
    item.Unidade = QStringLiteral("M3");
    item.Precos = {int64_t(900000), int64_t(900000), std::nullopt}; // R$ 90,00
    return item;
}

TItemComposicaoPropria Item(const QString& tipo, const char* codigo, int64_t coeficiente,
                            TPrecosItem precos = {}) {
    // The description is "D" followed by the code. The file test relies on this to find a
    // composition's item in the saved text, so changing the pattern here affects it too.
    return {tipo,
            QString::fromLatin1(codigo),
            QStringLiteral("D") + QLatin1String(codigo),
            QStringLiteral("UN"),
            coeficiente,
            precos};
}

// Argamassa: 0,35 kg de cimento (R$ 0,57 / 0,56), 0,1 m³ de areia própria, 0,5 h de servente
// (composição do SINAPI: R$ 20,69 / 19,00).
TComposicaoPropria Argamassa() {
    TComposicaoPropria c;
    c.Codigo = QStringLiteral("C-0001");
    c.Descricao = QStringLiteral("ARGAMASSA DA OBRA");
    c.Unidade = QStringLiteral("M3");
    // Tests reach these items by index: 0 is the cement, 1 the sand, 2 the labour. The sand
    // carries no prices here because they come from the budget's own inputs, which is why the
    // functions that price a composition also receive that list.
    c.Itens = {Item(TIPO_INSUMO, "1379", C * 35 / 100, {int64_t(5700), int64_t(5600), {}}),
               Item(TIPO_PROPRIO, "P-0001", C / 10),
               Item(TIPO_COMPOSICAO, "88316", C / 2, {int64_t(206900), int64_t(190000), {}})};
    return c;
}

TEST(ComposicoesProprias, PrecoDeCadaRegimeESemPrecoQuandoFaltaUmItem) {
    // Desonerado: 0,35 × 0,57 = 0,1995; 0,1 × 90 = 9; 0,5 × 20,69 = 10,345 → 19,5445.
    // Não desonerado: 0,196 + 9 + 9,5 = 18,696. Sem encargos: nenhum item tem preço.
    const TPrecosItem precos = PrecosDaComposicao(Argamassa(), {Areia()});
    // Each regime is summed by itself, so the missing third one does not affect the other two. In
    // stored units the first is 1995 + 90000 + 103450 = 195445.
    EXPECT_EQ(precos, (TPrecosItem{int64_t(195445), int64_t(186960), std::nullopt}));
    // Sem a areia no orçamento, nenhum regime tem preço: nunca uma soma parcial.
    EXPECT_EQ(PrecosDaComposicao(Argamassa(), {}), TPrecosItem{});
}

// A case changes a valid composition and gives the message expected afterwards; an empty message
// means that the composition is still valid.
struct TCasoComposicao {
    const char* Nome;
    std::function<void(TComposicaoPropria&)> Mudar;
    const char* Mensagem;
};

class ValidacaoComposicaoPropria : public testing::TestWithParam<TCasoComposicao> {};

TEST_P(ValidacaoComposicaoPropria, DizOQueFalta) {
    TComposicaoPropria c = Argamassa();
    GetParam().Mudar(c);
    QString mensagem;
    // The expected result is derived from the message: the first character is the terminator only
    // when the text is empty. Success and an empty message thus have to go together, as the next
    // check confirms.
    EXPECT_EQ(ValidarComposicaoPropria(c, {Areia()}, mensagem), *GetParam().Mensagem == '\0');
    EXPECT_EQ(mensagem, QString::fromUtf8(GetParam().Mensagem));
}

// Each row after the first breaks a single rule, so its message can only come from that rule. Own
// inputs and own compositions share one set of codes, which is why P-0001 is refused for a
// composition. A code made only of digits is reserved for SINAPI, and an item may appear just
// once.
INSTANTIATE_TEST_SUITE_P(
    Casos, ValidacaoComposicaoPropria,
    testing::Values(
        TCasoComposicao{"valida", [](TComposicaoPropria&) {}, ""},
        TCasoComposicao{"codigo_sinapi",
                        [](TComposicaoPropria& c) { c.Codigo = QStringLiteral("87886"); },
                        "O código do item próprio precisa de ao menos uma letra (como "
                        "\"P-0001\"): códigos só com números são os do SINAPI."},
        TCasoComposicao{"codigo_de_insumo_proprio",
                        [](TComposicaoPropria& c) { c.Codigo = QStringLiteral("P-0001"); },
                        "O código P-0001 já é de um insumo próprio do orçamento."},
        TCasoComposicao{"sem_itens", [](TComposicaoPropria& c) { c.Itens.clear(); },
                        "A composição própria precisa de 1 a 500 itens."},
        TCasoComposicao{"coeficiente_zero",
                        [](TComposicaoPropria& c) { c.Itens[0].Coeficiente = 0; },
                        "O coeficiente do item 1379 deve ser maior que zero e no máximo "
                        "100.000."},
        TCasoComposicao{"proprio_que_nao_existe",
                        [](TComposicaoPropria& c) { c.Itens[1].Codigo = QStringLiteral("P-0099"); },
                        "O insumo próprio P-0099 não está no orçamento."},
        TCasoComposicao{"tipo_desconhecido",
                        [](TComposicaoPropria& c) { c.Itens[0].Tipo = QStringLiteral("SERVICO"); },
                        "O item 1379 não é um insumo, uma composição do SINAPI nem um insumo "
                        "próprio."},
        TCasoComposicao{"repetido", [](TComposicaoPropria& c) { c.Itens.push_back(c.Itens[0]); },
                        "O item 1379 aparece mais de uma vez na composição."}),
    [](const auto& info) { return std::string(info.param.Nome); });

// Gives the context and the sand only. The composition is inserted by each test that needs it, so
// that the insertion goes through the editing class and its history.
TOrcamento ComArgamassa() {
    TOrcamento o;
    o.Contexto.Estado = QStringLiteral("PE");
    o.Contexto.Referencia = QStringLiteral("2024-10-01");
    o.ItensProprios = {Areia()};
    return o;
}

TEST(ComposicoesProprias, ReprecificarRefazOsItensEOPrecoNumPassoSo) {
    TEdicaoOrcamento edicao;
    edicao.Carregar(ComArgamassa());
    QString mensagem;
    // One call adds the composition's definition and a line that uses it, with the price already
    // worked out.
    ASSERT_TRUE(edicao.InserirComposicaoPropria(0, Argamassa(), mensagem))
        << mensagem.toStdString();
    EXPECT_EQ(edicao.Orcamento().Linhas[0].Precos[0], int64_t(195445));
    EXPECT_EQ(edicao.Orcamento().Linhas[0].TipoItem, TIPO_COMPOSICAO_PROPRIA);
    // A precificação consulta os itens do SINAPI de dentro da composição.
    EXPECT_EQ(ItensParaPrecificar(edicao.Orcamento()),
              (std::vector<TItemCatalogo>{{TIPO_INSUMO, QStringLiteral("1379")},
                                          {TIPO_COMPOSICAO, QStringLiteral("88316")}}));
    // Noutro estado o cimento custa 0,61 e o servente não existe (sem preço).
    TResultadoPrecificacao resultado;
    TItemPrecificado cimento;
    cimento.Encontrado = true;
    cimento.Precos = {int64_t(6100), int64_t(6000), std::nullopt};
    resultado.Itens[{TIPO_INSUMO, QStringLiteral("1379")}] = cimento;
    // A default result stands for an item that the new context does not have.
    resultado.Itens[{TIPO_COMPOSICAO, QStringLiteral("88316")}] = TItemPrecificado{};
    TContextoOrcamento sc = edicao.Orcamento().Contexto;
    sc.Estado = QStringLiteral("SC");
    // The compositions are recalculated apart from the lines and then applied together with them,
    // so that a single undo step covers both.
    const auto composicoes =
        ComposicoesPrecificadas(edicao.Orcamento().ComposicoesProprias, resultado);
    ASSERT_TRUE(edicao.AplicarPrecificacao(
        sc, LinhasPrecificadas(edicao.Orcamento().Linhas, resultado), {}, &composicoes));
    // The cement takes its new price even though the composition as a whole ends up without one.
    EXPECT_EQ(edicao.Orcamento().ComposicoesProprias[0].Itens[0].Precos[0], int64_t(6100));
    // One item without a price is enough to leave the line with none in all regimes; the old price
    // must not linger.
    EXPECT_EQ(edicao.Orcamento().Linhas[0].Precos, TPrecosItem{});
    // Com o servente de volta: 0,35 × 0,61 = 0,2135 + 9 + 10,345 = 19,5585.
    resultado.Itens[{TIPO_COMPOSICAO, QStringLiteral("88316")}] = cimento;
    // The entry was copied from the cement to get it marked as found; only its prices are then
    // replaced, and just the first regime has one.
    resultado.Itens[{TIPO_COMPOSICAO, QStringLiteral("88316")}].Precos = {int64_t(206900), {}, {}};
    const auto de_novo = ComposicoesPrecificadas(edicao.Orcamento().ComposicoesProprias, resultado);
    // The lines go in unchanged, still without a price. The 195585 checked next therefore comes
    // from the recalculated composition: 2135 + 90000 + 103450.
    ASSERT_TRUE(edicao.AplicarPrecificacao(sc, edicao.Orcamento().Linhas, {}, &de_novo));
    EXPECT_EQ(edicao.Orcamento().Linhas[0].Precos[0], int64_t(195585));
    // Desfazer volta os preços dos itens e o da linha juntos.
    ASSERT_TRUE(edicao.Desfazer());
    ASSERT_TRUE(edicao.Desfazer());
    EXPECT_EQ(edicao.Orcamento().ComposicoesProprias, std::vector<TComposicaoPropria>{Argamassa()});
    EXPECT_EQ(edicao.Orcamento().Linhas[0].Precos[0], int64_t(195445));
    // O preço do insumo próprio muda a composição que o leva.
    TItemProprio areia = Areia();
    areia.Precos[0] = 1000000; // R$ 100,00: +1,00 por m³ de argamassa
    // The own input is found by its code and replaced. Its 0,1 share turns a rise of 100000 into
    // 10000 on the line, from 195445 to 205445.
    ASSERT_TRUE(edicao.DefinirItemProprio(areia, mensagem));
    EXPECT_EQ(edicao.Orcamento().Linhas[0].Precos[0], int64_t(205445));
}

// A descrição e a unidade de um insumo próprio editadas chegam aos itens das composições que
// o levam (a folha e o anexo delas as mostram), no mesmo passo de desfazer.
TEST(ComposicoesProprias, DescricaoDoInsumoEditadaChegaAComposicao) {
    TEdicaoOrcamento edicao;
    edicao.Carregar(ComArgamassa());
    QString mensagem;
    ASSERT_TRUE(edicao.InserirComposicaoPropria(0, Argamassa(), mensagem));
    TItemProprio areia = Areia();
    areia.Descricao = QStringLiteral("AREIA MÉDIA LAVADA");
    areia.Unidade = QStringLiteral("T");
    ASSERT_TRUE(edicao.DefinirItemProprio(areia, mensagem));
    // A reference into the budget being edited, so it is read only before the undo below, which
    // may replace the data behind it.
    const auto& itens = edicao.Orcamento().ComposicoesProprias.at(0).Itens;
    EXPECT_EQ(itens[1].Descricao, QStringLiteral("AREIA MÉDIA LAVADA"));
    EXPECT_EQ(itens[1].Unidade, QStringLiteral("T"));
    EXPECT_EQ(itens[0].Descricao, QStringLiteral("D1379")); // os outros itens ficam como estão
    ASSERT_TRUE(edicao.Desfazer());
    // A single undo must restore both places, the copy of the text inside the composition and the
    // input itself.
    EXPECT_EQ(edicao.Orcamento().ComposicoesProprias, std::vector<TComposicaoPropria>{Argamassa()});
    EXPECT_EQ(edicao.Orcamento().ItensProprios.at(0), Areia());
}

TEST(ComposicoesProprias, ArquivoIdaEVolta) {
    TEdicaoOrcamento edicao;
    edicao.Carregar(ComArgamassa());
    QString mensagem;
    ASSERT_TRUE(edicao.InserirComposicaoPropria(0, Argamassa(), mensagem));
    const QByteArray bytes = EscreverOrcamento(edicao.Orcamento());
    EXPECT_TRUE(bytes.contains("\"composicoes_proprias\""));
    TOrcamento lido;
    // The file name serves only for the messages here: the content comes from memory and nothing
    // is read from disk.
    ASSERT_TRUE(InterpretarOrcamento(bytes, QStringLiteral("o.orcamento"), lido, mensagem))
        << mensagem.toStdString();
    EXPECT_EQ(lido.ComposicoesProprias, edicao.Orcamento().ComposicoesProprias);
    EXPECT_EQ(lido.Linhas, edicao.Orcamento().Linhas);
    // Uma composição que leva um insumo próprio que o arquivo não tem não abre.
    QByteArray ruim = bytes;
    // The description is part of the search because "DP-0001" belongs to the composition's item,
    // while the sand in the budget's own list is called "AREIA LAVADA DA JAZIDA". Only the
    // reference changes, and it then points to an input that does not exist.
    ruim.replace("\"codigo\":\"P-0001\",\"descricao\":\"DP-0001\"",
                 "\"codigo\":\"P-0077\",\"descricao\":\"DP-0001\"");
    // If the order of the keys or the spacing in the file changed, the replacement would find
    // nothing. This check reports that case directly instead of leaving a confusing failure below.
    ASSERT_NE(ruim, bytes);
    EXPECT_FALSE(InterpretarOrcamento(ruim, QStringLiteral("o.orcamento"), lido, mensagem));
    // The message wraps the one from the composition's validation and adds its position, counted
    // from 1.
    EXPECT_EQ(mensagem, QStringLiteral("O arquivo o.orcamento está danificado e não pode ser "
                                       "aberto (composição própria 1: O insumo próprio P-0077 "
                                       "não está no orçamento.)."));
}

TEST(ComposicoesProprias, CurvaDeInsumosAbreAComposicaoNosItens) {
    TEdicaoOrcamento edicao;
    edicao.Carregar(ComArgamassa());
    QString mensagem;
    ASSERT_TRUE(edicao.InserirComposicaoPropria(0, Argamassa(), mensagem));
    // Quantities use ten-thousandths as well, so 20000 is 2.
    ASSERT_TRUE(edicao.DefinirQuantidade(0, 20000, mensagem)); // 2 m³
    // O servente (88316) abre pela explosão: 1,2 h de 4750 (R$ 15,00).
    TExplosoes e;
    TExplosao servente;
    // Marks the breakdown as available, so the labour composition can be opened into its inputs.
    servente.Obtida = true;
    TComponenteExplosao hora{TIPO_INSUMO,
                             QStringLiteral("4750"),
                             QStringLiteral("SERVENTE"),
                             QStringLiteral("H"),
                             C * 12 / 10,
                             int64_t(150000),
                             {}};
    servente.Componentes = {hora};
    // Breakdowns are looked up by the composition's code alone, without the type.
    e[QStringLiteral("88316")] = servente;
    const TCurvaAbc curva = CurvaInsumos(edicao.Orcamento(), e, {});
    // Gathers the curve by type and code, so the checks don't depend on the order in which it
    // lists the inputs.
    std::map<QString, std::pair<int64_t, TCentavos>> vistos;
    for (const TLinhaAbc& l : curva.Linhas)
        vistos[l.Item.Tipo + QLatin1Char(' ') + l.Item.Codigo] = {l.Item.Quantidade, l.Item.Total};
    // Cimento 2 × 0,35 = 0,7 kg × 0,57 = 0,40; areia 0,2 m³ × 90 = 18,00; servente 2 × 0,5 ×
    // 1,2 = 1,2 h × 15 = 18,00.
    EXPECT_EQ(vistos[QStringLiteral("INSUMO 1379")], (std::pair<int64_t, TCentavos>{7000, 40}));
    EXPECT_EQ(vistos[QStringLiteral("PROPRIO P-0001")],
              (std::pair<int64_t, TCentavos>{2000, 1800}));
    EXPECT_EQ(vistos[QStringLiteral("INSUMO 4750")], (std::pair<int64_t, TCentavos>{12000, 1800}));
    // Nothing was left out of the curve, as every part of the composition could be priced and
    // opened.
    EXPECT_TRUE(curva.Fora.empty());
    // Three inputs and no more: neither the own composition nor 88316 appears as an entry of its
    // own, which would count its cost twice.
    EXPECT_EQ(vistos.size(), 3u);
}

// As partes do orçamento que as edições dos itens próprios tocam.
void EsperarIgual(const TOrcamento& a, const TOrcamento& b) {
    // Three separate checks, so a failure shows which part differs. The context is not compared.
    EXPECT_EQ(a.Linhas, b.Linhas);
    EXPECT_EQ(a.ItensProprios, b.ItensProprios);
    EXPECT_EQ(a.ComposicoesProprias, b.ComposicoesProprias);
}

TEST(ComposicoesProprias, EdicaoRefazAsLinhasNumPassoDeDesfazer) {
    TEdicaoOrcamento edicao;
    edicao.Carregar(ComArgamassa());
    QString mensagem;
    ASSERT_TRUE(edicao.InserirComposicaoPropria(0, Argamassa(), mensagem));
    // Inserting at position 0 pushes the line of C-0001 down to index 1. The definitions keep the
    // order of insertion, so C-0001 is still the first one there.
    ASSERT_TRUE(edicao.InserirComposicaoPropria(
        0,
        [] {
            TComposicaoPropria outra = Argamassa();
            outra.Codigo = QStringLiteral("C-0002");
            return outra;
        }(),
        mensagem));
    // A copy, not a reference: the insertion that follows changes the very list that this line
    // comes from.
    TLinhaOrcamento segunda = edicao.Orcamento().Linhas[1];
    ASSERT_TRUE(edicao.InserirLinhas(2, {segunda}, {}, mensagem));
    // A different quantity on the second use shows later that changing the composition leaves the
    // line's own quantity alone.
    ASSERT_TRUE(edicao.DefinirQuantidade(2, 30000, mensagem));
    // A full copy of the budget, kept to compare with what the undo gives back.
    const TOrcamento antes = edicao.Orcamento();
    // Sem o servente e com o dobro de cimento: 0,7 × 0,57 = 0,399 + 9 = 9,399.
    TComposicaoPropria nova = Argamassa();
    nova.Descricao = QStringLiteral("ARGAMASSA MAGRA");
    nova.Unidade = QStringLiteral("M3");
    nova.Itens[0].Coeficiente = C * 70 / 100;
    // Drops the last item, the labour; the price then rests on the cement and the sand.
    nova.Itens.pop_back();
    ASSERT_TRUE(edicao.DefinirComposicaoPropria(nova, mensagem)) << mensagem.toStdString();
    const auto& linhas = edicao.Orcamento().Linhas;
    // Both lines that use C-0001 have to follow the change. In stored units the first regime is
    // 3990 + 90000 = 93990 and the second 3920 + 90000 = 93920; the third still has no price.
    for (size_t i : {size_t(1), size_t(2)}) {
        EXPECT_EQ(linhas[i].Descricao, QStringLiteral("ARGAMASSA MAGRA"));
        EXPECT_EQ(linhas[i].Precos, (TPrecosItem{int64_t(93990), int64_t(93920), std::nullopt}));
    }
    EXPECT_EQ(linhas[2].Quantidade, 30000);
    EXPECT_EQ(linhas[0], antes.Linhas[0]); // a outra composição não muda
    EXPECT_EQ(edicao.Orcamento().ComposicoesProprias[0], nova);
    EXPECT_EQ(edicao.Historico().TextoDesfazer(), QStringLiteral("Alterar a composição própria "
                                                                 "C-0001"));
    // A mesma outra vez não é um passo.
    EXPECT_FALSE(edicao.DefinirComposicaoPropria(nova, mensagem));
    // False with an empty message means that there was nothing to change; a refusal would explain
    // itself in the message. The undo below confirms that no step was recorded, since a single one
    // leads back to the earlier state.
    EXPECT_TRUE(mensagem.isEmpty());
    ASSERT_TRUE(edicao.Desfazer());
    EsperarIgual(edicao.Orcamento(), antes);
    ASSERT_TRUE(edicao.Refazer());
    EXPECT_EQ(edicao.Orcamento().Linhas[2].Precos[0], int64_t(93990));
}

// As in the validation cases, but applied to a composition already in the budget, and here each
// row must be refused.
struct TCasoEdicaoRecusada {
    const char* Nome;
    std::function<void(TComposicaoPropria&)> Mudar;
    const char* Mensagem;
};

class EdicaoComposicaoRecusada : public testing::TestWithParam<TCasoEdicaoRecusada> {};

TEST_P(EdicaoComposicaoRecusada, NadaMuda) {
    TEdicaoOrcamento edicao;
    edicao.Carregar(ComArgamassa());
    QString mensagem;
    ASSERT_TRUE(edicao.InserirComposicaoPropria(0, Argamassa(), mensagem));
    // Taken after the insertion, so the comparison below spots even a partial change left by the
    // refused edit.
    const TOrcamento antes = edicao.Orcamento();
    TComposicaoPropria c = Argamassa();
    GetParam().Mudar(c);
    EXPECT_FALSE(edicao.DefinirComposicaoPropria(c, mensagem));
    EXPECT_EQ(mensagem, QString::fromUtf8(GetParam().Mensagem));
    EsperarIgual(edicao.Orcamento(), antes);
    // The latest step is still the insertion: a refused edit must not leave an entry in the
    // history, or the user would undo something that never happened.
    EXPECT_EQ(edicao.Historico().TextoDesfazer(),
              QStringLiteral("Inserir a composição própria C-0001"));
}

// The composition to replace is found by its code, so a new code is not a renaming but a
// composition that the budget does not have. A description made only of spaces counts as empty.
INSTANTIATE_TEST_SUITE_P(
    Casos, EdicaoComposicaoRecusada,
    testing::Values(
        TCasoEdicaoRecusada{"outro_codigo",
                            [](TComposicaoPropria& c) { c.Codigo = QStringLiteral("C-0009"); },
                            "A composição própria C-0009 não está no orçamento."},
        TCasoEdicaoRecusada{"sem_descricao",
                            [](TComposicaoPropria& c) { c.Descricao = QStringLiteral(" "); },
                            "Informe a descrição da composição própria (até 500 caracteres)."},
        TCasoEdicaoRecusada{"sem_itens", [](TComposicaoPropria& c) { c.Itens.clear(); },
                            "A composição própria precisa de 1 a 500 itens."},
        TCasoEdicaoRecusada{"coeficiente_zero",
                            [](TComposicaoPropria& c) { c.Itens[2].Coeficiente = 0; },
                            "O coeficiente do item 88316 deve ser maior que zero e no máximo "
                            "100.000."},
        TCasoEdicaoRecusada{
            "proprio_que_nao_existe",
            [](TComposicaoPropria& c) { c.Itens[1].Codigo = QStringLiteral("P-0042"); },
            "O insumo próprio P-0042 não está no orçamento."}),
    [](const auto& info) { return std::string(info.param.Nome); });

// Areia na linha 1.1 e nas composições C-0001 e C-0002; C-0001 na linha 2; C-0002 e a brita
// em nenhuma linha.
TOrcamento ComUsos() {
    // Built directly as data instead of through edits, so the history is empty after loading and
    // any recorded step comes from the test itself.
    TOrcamento o = ComArgamassa();
    TItemProprio brita = Areia();
    // Identical to the sand except for its code, which shows that use is decided by the code and
    // not by the description.
    brita.Codigo = QStringLiteral("P-0002");
    o.ItensProprios.push_back(brita);
    TComposicaoPropria outra = Argamassa();
    outra.Codigo = QStringLiteral("C-0002");
    o.ComposicoesProprias = {Argamassa(), outra};
    TLinhaOrcamento composicao;
    composicao.TipoItem = TIPO_COMPOSICAO_PROPRIA;
    composicao.Codigo = QStringLiteral("C-0001");
    // With two stages the numbering becomes 1, 1.1 (sand), 2, 2.1 (C-0001) and 2.2 (sand). The
    // expected messages quote these numbers, so changing the order here changes them too.
    o.Linhas = {NovaEtapa(QStringLiteral("Alvenaria")), LinhaDeItemProprio(Areia()),
                NovaEtapa(QStringLiteral("Reboco")), composicao, LinhaDeItemProprio(Areia())};
    // The composition line above has only a type and a code, so the lines go through this call
    // together with the definitions that they refer to.
    o.Linhas = LinhasComComposicoes(o.Linhas, o.ComposicoesProprias, o.ItensProprios);
    return o;
}

struct TCasoExclusao {
    const char* Codigo;
    const char* Mensagem; // "" quando sai
};

class ExclusaoItemProprio : public testing::TestWithParam<TCasoExclusao> {};

TEST_P(ExclusaoItemProprio, SoSaiOQueNadaUsa) {
    TEdicaoOrcamento edicao;
    edicao.Carregar(ComUsos());
    const TOrcamento antes = edicao.Orcamento();
    const QString codigo = QString::fromLatin1(GetParam().Codigo);
    QString mensagem;
    // The same call deletes an own input or an own composition; the code alone tells which.
    const bool saiu = edicao.ExcluirItemProprio(codigo, mensagem);
    EXPECT_EQ(mensagem, QString::fromUtf8(GetParam().Mensagem));
    // Must hold before the two paths split: an item that was removed brings no message, and one
    // that was kept brings the reason.
    ASSERT_EQ(saiu, mensagem.isEmpty());
    // For a refusal, the budget is untouched and there is nothing to undo, since loading does not
    // count as a step.
    if (!saiu) {
        EsperarIgual(edicao.Orcamento(), antes);
        EXPECT_FALSE(edicao.Historico().PodeDesfazer());
        return;
    }
    const auto& o = edicao.Orcamento();
    // The code could be in either list, so both are searched.
    EXPECT_FALSE(ProcurarItemProprio(o.ItensProprios, codigo));
    EXPECT_TRUE(std::none_of(o.ComposicoesProprias.begin(), o.ComposicoesProprias.end(),
                             [&](const TComposicaoPropria& c) { return c.Codigo == codigo; }));
    // Adding the two sizes lets one check serve inputs and compositions alike: exactly one entry
    // is gone in total, so no other was removed with it.
    EXPECT_EQ(o.ItensProprios.size() + o.ComposicoesProprias.size(),
              antes.ItensProprios.size() + antes.ComposicoesProprias.size() - 1);
    // Deleting never removes lines, because an item that still has one is refused beforehand.
    EXPECT_EQ(o.Linhas, antes.Linhas);
    ASSERT_TRUE(edicao.Desfazer());
    EsperarIgual(edicao.Orcamento(), antes);
}

// C-0002 can go although it contains the sand: what counts is who uses the item, not what the item
// uses. The sand is held by two lines and two compositions, and the message names them all. The
// last row is a code that the budget does not have.
INSTANTIATE_TEST_SUITE_P(
    Casos, ExclusaoItemProprio,
    testing::Values(TCasoExclusao{"P-0001",
                                  "O insumo próprio P-0001 não pode ser excluído: é usado nos "
                                  "itens 1.1 e 2.2 do orçamento e nas composições próprias C-0001 "
                                  "e C-0002."},
                    TCasoExclusao{"C-0001",
                                  "A composição própria C-0001 não pode ser excluída: é usada no "
                                  "item 2.1 do orçamento."},
                    TCasoExclusao{"C-0002", ""}, TCasoExclusao{"P-0002", ""},
                    TCasoExclusao{"P-0404", "O item próprio P-0404 não está no orçamento."}),
    [](const auto& info) {
        // GoogleTest does not accept a hyphen in a test name, so "P-0001" becomes "P_0001".
        std::string nome = info.param.Codigo;
        std::replace(nome.begin(), nome.end(), '-', '_');
        return nome;
    });

TEST(ComposicoesProprias, UsoSoComposicaoEMuitasLinhas) {
    TOrcamento o = ComUsos();
    // The later index is erased first; the other way round, the second sand line would already
    // have moved from 4 to 3. With both gone, only the compositions still use the sand.
    o.Linhas.erase(o.Linhas.begin() + 4);
    o.Linhas.erase(o.Linhas.begin() + 1);
    EXPECT_EQ(MotivoItemProprioEmUso(o, CalcularTotais(o), QStringLiteral("P-0001")),
              QStringLiteral("O insumo próprio P-0001 não pode ser excluído: é usado nas "
                             "composições próprias C-0001 e C-0002."));
    // Copied out of the list first, because assign must not receive a reference to an element of
    // the vector that it overwrites. After the two removals, index 2 is the line of C-0001.
    const TLinhaOrcamento composicao = o.Linhas[2];
    o.Linhas.assign(8, composicao);
    // Without stages the eight lines are numbered 1 to 8; the message names the first five and
    // counts the other three.
    EXPECT_EQ(MotivoItemProprioEmUso(o, CalcularTotais(o), QStringLiteral("C-0001")),
              QStringLiteral("A composição própria C-0001 não pode ser excluída: é usada nos "
                             "itens 1, 2, 3, 4, 5 e mais 3 do orçamento."));
}

// "quantas" composições de 500 itens do SINAPI (códigos 1 a 500).
std::vector<TComposicaoPropria> Cheias(size_t quantas) {
    TComposicaoPropria cheia;
    cheia.Descricao = QStringLiteral("CHEIA");
    cheia.Unidade = QStringLiteral("UN");
    // The codes differ within a composition because a repeated item is not valid.
    for (int i = 1; i <= int(MAXIMO_ITENS_COMPOSICAO_PROPRIA); ++i)
        cheia.Itens.push_back(Item(TIPO_INSUMO, QByteArray::number(i).constData(), C));
    std::vector<TComposicaoPropria> lista(quantas, cheia);
    // The copies need different codes; the number is padded to four digits, so the first is
    // C-0001.
    for (size_t i = 0; i < quantas; ++i)
        lista[i].Codigo = QStringLiteral("C-%1").arg(i + 1, 4, 10, QLatin1Char('0'));
    return lista;
}

TEST(ComposicoesProprias, CemMilItensNasComposicoesNoMaximo) {
    TOrcamento o = ComArgamassa();
    // Gives 200 full compositions of 500 items, exactly at the limit, so a single extra item is
    // already too much.
    o.ComposicoesProprias = Cheias(MAXIMO_ITENS_EM_COMPOSICOES_PROPRIAS / 500); // 100.000 itens
    TEdicaoOrcamento edicao;
    edicao.Carregar(o);
    const TOrcamento antes = edicao.Orcamento();
    QString mensagem;
    const QString mais =
        QStringLiteral("As composições próprias do orçamento podem ter no máximo 100.000 itens "
                       "juntas (ficariam com 100.001).");
    TComposicaoPropria nova = Argamassa();
    nova.Codigo = QStringLiteral("C-9999");
    // Keeps just the cement, so the total would be 100000 + 1, the number quoted in the message.
    nova.Itens.resize(1);
    EXPECT_FALSE(edicao.InserirComposicaoPropria(0, nova, mensagem));
    EXPECT_EQ(mensagem, mais + QStringLiteral(" Nada foi inserido."));
    TComposicaoPropria maior = o.ComposicoesProprias[0];
    // The limit looks at the total after the edit: swapping 500 items for 1 gives 99501, so an
    // edit is accepted even when the budget starts out full.
    maior.Itens.resize(1);
    maior.Itens[0].Codigo = QStringLiteral("9999"); // a primeira fica com 1; cabe
    ASSERT_TRUE(edicao.DefinirComposicaoPropria(maior, mensagem)) << mensagem.toStdString();
    ASSERT_TRUE(edicao.Desfazer());
    TComposicaoPropria menor = o.ComposicoesProprias[0];
    // Frees exactly one place: 99999 items plus the one in the new composition make 100000, which
    // is still allowed.
    menor.Itens.resize(499);
    ASSERT_TRUE(edicao.DefinirComposicaoPropria(menor, mensagem));
    EXPECT_TRUE(edicao.InserirComposicaoPropria(0, nova, mensagem)) << mensagem.toStdString();
    // A biblioteca mesclada também não passa dos 100.000.
    ASSERT_TRUE(edicao.Desfazer());
    // The second undo reverts the edit to 499 items, after the first one reverted the insertion.
    // The budget is full again for the next check.
    ASSERT_TRUE(edicao.Desfazer());
    EsperarIgual(edicao.Orcamento(), antes);
    std::vector<TComposicaoPropria> mescladas = antes.ComposicoesProprias;
    mescladas.push_back(nova);
    // Replacing both lists at once goes through the same limit; only the end of the message
    // differs, as nothing was loaded rather than inserted.
    EXPECT_FALSE(edicao.DefinirItensProprios(antes.ItensProprios, mescladas, {}, mensagem));
    EXPECT_EQ(mensagem, mais + QStringLiteral(" Nada foi carregado."));
    EsperarIgual(edicao.Orcamento(), antes);
}

TEST(ComposicoesProprias, LimitesDasListas) {
    QString mensagem;
    // Exactly the maximum is accepted. The same sand is repeated throughout, so this check deals
    // with the sizes and not with duplicate codes.
    EXPECT_TRUE(ValidarLimitesProprios(std::vector<TItemProprio>(MAXIMO_ITENS_PROPRIOS, Areia()),
                                       {}, mensagem));
    EXPECT_FALSE(ValidarLimitesProprios(
        std::vector<TItemProprio>(MAXIMO_ITENS_PROPRIOS + 1, Areia()), {}, mensagem));
    EXPECT_EQ(mensagem, QStringLiteral("O orçamento pode ter no máximo 10.000 itens próprios."));
    TComposicaoPropria pequena = Argamassa();
    // With one item each, the 10001 compositions hold 10001 items, far below the 100000 allowed in
    // total, so it is the number of compositions that gets refused.
    pequena.Itens.resize(1);
    EXPECT_FALSE(ValidarLimitesProprios(
        {}, std::vector<TComposicaoPropria>(MAXIMO_ITENS_PROPRIOS + 1, pequena), mensagem));
    EXPECT_EQ(mensagem,
              QStringLiteral("O orçamento pode ter no máximo 10.000 composições próprias."));
}

} // namespace
