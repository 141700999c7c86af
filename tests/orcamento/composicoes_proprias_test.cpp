// Composições próprias: o que uma precisa ter, o preço de cada regime (soma de coeficiente ×
// preço, um item sem preço deixa o regime sem preço), a precificação que refaz os itens do
// SINAPI num passo só, o arquivo (ida e volta) e a curva ABC de insumos com a composição aberta
// nos seus itens.

#include "domain/codigos.h"
#include "orcamento/arquivo_orcamento.h"
#include "orcamento/composicoes_proprias.h"
#include "orcamento/curva_insumos.h"
#include "orcamento/edicao_orcamento.h"
#include "orcamento/itens_proprios.h"

#include <gtest/gtest.h>

using namespace velquin;

namespace {

constexpr int64_t C = UNIDADE_COEFICIENTE;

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
    c.Itens = {Item(TIPO_INSUMO, "1379", C * 35 / 100, {int64_t(5700), int64_t(5600), {}}),
               Item(TIPO_PROPRIO, "P-0001", C / 10),
               Item(TIPO_COMPOSICAO, "88316", C / 2, {int64_t(206900), int64_t(190000), {}})};
    return c;
}

TEST(ComposicoesProprias, PrecoDeCadaRegimeESemPrecoQuandoFaltaUmItem) {
    // Desonerado: 0,35 × 0,57 = 0,1995; 0,1 × 90 = 9; 0,5 × 20,69 = 10,345 → 19,5445.
    // Não desonerado: 0,196 + 9 + 9,5 = 18,696. Sem encargos: nenhum item tem preço.
    const TPrecosItem precos = PrecosDaComposicao(Argamassa(), {Areia()});
    EXPECT_EQ(precos, (TPrecosItem{int64_t(195445), int64_t(186960), std::nullopt}));
    // Sem a areia no orçamento, nenhum regime tem preço: nunca uma soma parcial.
    EXPECT_EQ(PrecosDaComposicao(Argamassa(), {}), TPrecosItem{});
}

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
    EXPECT_EQ(ValidarComposicaoPropria(c, {Areia()}, mensagem), *GetParam().Mensagem == '\0');
    EXPECT_EQ(mensagem, QString::fromUtf8(GetParam().Mensagem));
}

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
    resultado.Itens[{TIPO_COMPOSICAO, QStringLiteral("88316")}] = TItemPrecificado{};
    TContextoOrcamento sc = edicao.Orcamento().Contexto;
    sc.Estado = QStringLiteral("SC");
    const auto composicoes =
        ComposicoesPrecificadas(edicao.Orcamento().ComposicoesProprias, resultado);
    ASSERT_TRUE(edicao.AplicarPrecificacao(
        sc, LinhasPrecificadas(edicao.Orcamento().Linhas, resultado), {}, &composicoes));
    EXPECT_EQ(edicao.Orcamento().ComposicoesProprias[0].Itens[0].Precos[0], int64_t(6100));
    EXPECT_EQ(edicao.Orcamento().Linhas[0].Precos, TPrecosItem{});
    // Com o servente de volta: 0,35 × 0,61 = 0,2135 + 9 + 10,345 = 19,5585.
    resultado.Itens[{TIPO_COMPOSICAO, QStringLiteral("88316")}] = cimento;
    resultado.Itens[{TIPO_COMPOSICAO, QStringLiteral("88316")}].Precos = {int64_t(206900), {}, {}};
    const auto de_novo = ComposicoesPrecificadas(edicao.Orcamento().ComposicoesProprias, resultado);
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
    ASSERT_TRUE(edicao.DefinirItemProprio(areia, mensagem));
    EXPECT_EQ(edicao.Orcamento().Linhas[0].Precos[0], int64_t(205445));
}

TEST(ComposicoesProprias, ArquivoIdaEVolta) {
    TEdicaoOrcamento edicao;
    edicao.Carregar(ComArgamassa());
    QString mensagem;
    ASSERT_TRUE(edicao.InserirComposicaoPropria(0, Argamassa(), mensagem));
    const QByteArray bytes = EscreverOrcamento(edicao.Orcamento());
    EXPECT_TRUE(bytes.contains("\"composicoes_proprias\""));
    TOrcamento lido;
    ASSERT_TRUE(InterpretarOrcamento(bytes, QStringLiteral("o.orcamento"), lido, mensagem))
        << mensagem.toStdString();
    EXPECT_EQ(lido.ComposicoesProprias, edicao.Orcamento().ComposicoesProprias);
    EXPECT_EQ(lido.Linhas, edicao.Orcamento().Linhas);
    // Uma composição que leva um insumo próprio que o arquivo não tem não abre.
    QByteArray ruim = bytes;
    ruim.replace("\"codigo\":\"P-0001\",\"descricao\":\"DP-0001\"",
                 "\"codigo\":\"P-0077\",\"descricao\":\"DP-0001\"");
    ASSERT_NE(ruim, bytes);
    EXPECT_FALSE(InterpretarOrcamento(ruim, QStringLiteral("o.orcamento"), lido, mensagem));
    EXPECT_EQ(mensagem, QStringLiteral("O arquivo o.orcamento está danificado e não pode ser "
                                       "aberto (composição própria 1: O insumo próprio P-0077 "
                                       "não está no orçamento.)."));
}

TEST(ComposicoesProprias, CurvaDeInsumosAbreAComposicaoNosItens) {
    TEdicaoOrcamento edicao;
    edicao.Carregar(ComArgamassa());
    QString mensagem;
    ASSERT_TRUE(edicao.InserirComposicaoPropria(0, Argamassa(), mensagem));
    ASSERT_TRUE(edicao.DefinirQuantidade(0, 20000, mensagem)); // 2 m³
    // O servente (88316) abre pela explosão: 1,2 h de 4750 (R$ 15,00).
    TExplosoes e;
    TExplosao servente;
    servente.Obtida = true;
    TComponenteExplosao hora{TIPO_INSUMO,
                             QStringLiteral("4750"),
                             QStringLiteral("SERVENTE"),
                             QStringLiteral("H"),
                             C * 12 / 10,
                             int64_t(150000),
                             {}};
    servente.Componentes = {hora};
    e[QStringLiteral("88316")] = servente;
    const TCurvaAbc curva = CurvaInsumos(edicao.Orcamento(), e, {});
    std::map<QString, std::pair<int64_t, TCentavos>> vistos;
    for (const TLinhaAbc& l : curva.Linhas)
        vistos[l.Item.Tipo + QLatin1Char(' ') + l.Item.Codigo] = {l.Item.Quantidade, l.Item.Total};
    // Cimento 2 × 0,35 = 0,7 kg × 0,57 = 0,40; areia 0,2 m³ × 90 = 18,00; servente 2 × 0,5 ×
    // 1,2 = 1,2 h × 15 = 18,00.
    EXPECT_EQ(vistos[QStringLiteral("INSUMO 1379")], (std::pair<int64_t, TCentavos>{7000, 40}));
    EXPECT_EQ(vistos[QStringLiteral("PROPRIO P-0001")],
              (std::pair<int64_t, TCentavos>{2000, 1800}));
    EXPECT_EQ(vistos[QStringLiteral("INSUMO 4750")], (std::pair<int64_t, TCentavos>{12000, 1800}));
    EXPECT_TRUE(curva.Fora.empty());
    EXPECT_EQ(vistos.size(), 3u);
}

} // namespace
