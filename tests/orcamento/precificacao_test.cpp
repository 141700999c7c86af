// Precificação dos itens do orçamento contra o servidor HTTPS local: uma requisição por item
// distinto, com "TODOS" e o corpo da página por código, respostas guardadas no cache com a
// chave das pesquisas (uma segunda precificação não vai à rede), item ausente sem preço e
// listado, falha que para tudo com a mensagem da operação, cancelamento e "BR" sem pedido.

#include "cache/cache_consultas.h"
#include "cache/consulta_pagina.h"
#include "domain/caminhos_api.h"
#include "orcamento/precificacao.h"
#include "service/apoio_servico.h"

#include <gtest/gtest.h>

using namespace velquin;
using namespace velquin::teste;

namespace {

const std::string INSUMOS = CAMINHO_INSUMOS;
const std::string COMPOSICOES = CAMINHO_COMPOSICOES;
const QString PE = QStringLiteral("PE");
const QString OUTUBRO = QStringLiteral("2024-10-01");

// The braced list is evaluated left to right, so dados.size() is read before std::move(dados)
// empties the array; putting "dados" ahead of "total_resultados" would break the count.
Resposta Pagina(Json dados) {
    return Resposta::Com(200, Json{{"success", true},
                                   {"pagina", 1},
                                   {"total_paginas", 1},
                                   {"total_resultados", dados.size()},
                                   {"dados", std::move(dados)}}
                                  .dump());
}

// Prices come in as Json so a test can send a number, a text or null for the same field.
// "preco_semencargos" is fixed at null, which is why the third price expected in this file is
// empty.
Json Insumo(const char* codigo, const char* nome, const Json& d, const Json& n) {
    return {{"codigo", codigo},         {"nome", nome},
            {"unidade", "KG"},          {"preco_desonerado", d},
            {"preco_naodesonerado", n}, {"preco_semencargos", nullptr}};
}

Json Composicao(const char* codigo, const Json& d, const Json& n) {
    return {{"codigo", codigo},
            {"descricao", "CHAPISCO"},
            {"unidade", "M2"},
            {"preco_desonerado", d},
            {"preco_naodesonerado", n}};
}

// The description "antiga" is a marker: after LinhasPrecificadas it shows whether a line took the
// description from the service or kept its own.
TLinhaOrcamento Linha(const QString& tipo, const char* codigo) {
    TLinhaOrcamento l;
    l.TipoItem = tipo;
    l.Codigo = QString::fromLatin1(codigo);
    l.Descricao = QStringLiteral("antiga");
    return l;
}

class Precificacao : public ServicoComCacheTeste {
protected:
    size_t Pedidos(const std::string& caminho) const {
        return FServidor.QuantidadeRequisicoes(caminho);
    }
};

// Five lines hold one stage and four items, with insumo 1379 repeated, so three distinct items
// remain. They are requested in order of first appearance: 1379, 87886, 34. The INSUMOS sequence
// answers by order of arrival, not by code, so a change in that order would hand 34 the page meant
// for 1379.
TEST_F(Precificacao, UmPedidoPorItemDistintoEDepoisSoOCache) {
    FServidor.ResponderSequencia(INSUMOS, {Pagina({Insumo("1379", "CIMENTO", 0.57, 0.56)}),
                                           Pagina({Insumo("34", "ACO", "12.3456", nullptr)})});
    FServidor.Responder(COMPOSICOES, Pagina({Composicao("87886", nullptr, 20.69)}));
    const std::vector<TLinhaOrcamento> linhas = {
        Linha(TIPO_INSUMO, "1379"), NovaEtapa(QStringLiteral("Etapa")),
        Linha(TIPO_COMPOSICAO, "87886"), Linha(TIPO_INSUMO, "34"), Linha(TIPO_INSUMO, "1379")};

    const TResultadoPrecificacao r =
        PrecificarItens(ItensDistintos(linhas), PE, OUTUBRO, ConsultarPaginaDoItem);
    ASSERT_EQ(r.Fim, EFimPrecificacao::Concluida) << r.Mensagem.toStdString();
    EXPECT_EQ(r.DoServico, 3);
    EXPECT_EQ(Pedidos(INSUMOS), 2u);
    EXPECT_EQ(Pedidos(COMPOSICOES), 1u);
    const auto pedidos = FServidor.Requisicoes();
    // Parsing and dumping again removes differences in spacing but still compares key order,
    // values and JSON types. An insumo code travels as text and carries "detail"; the composição
    // code below travels as a number, without "detail".
    EXPECT_EQ(
        Json::parse(pedidos[0].Corpo).dump(),
        R"({"codigo":"1379","estado":"PE","pagina":1,"limite":1,"regime":"TODOS","detail":false,"data_ref":"2024-10-01"})");
    EXPECT_EQ(
        Json::parse(pedidos[1].Corpo).dump(),
        R"({"codigo":87886,"estado":"PE","pagina":1,"limite":1,"regime":"TODOS","data_ref":"2024-10-01"})");

    const auto novas = LinhasPrecificadas(linhas, r);
    // Prices are integers in ten-thousandths of a real, ordered desonerado, não desonerado, sem
    // encargos: 0.57 becomes 5700, 20.69 becomes 206900 and the text "12.3456" becomes 123456. A
    // null price stays empty instead of turning into zero.
    EXPECT_EQ(novas[0].Precos, (TPrecosItem{5700, 5600, std::nullopt}));
    EXPECT_EQ(novas[0].Descricao, QStringLiteral("CIMENTO"));
    EXPECT_EQ(novas[2].Precos, (TPrecosItem{std::nullopt, 206900, std::nullopt}));
    EXPECT_EQ(novas[2].Descricao, QStringLiteral("CHAPISCO"));
    EXPECT_EQ(novas[3].Precos, (TPrecosItem{123456, std::nullopt, std::nullopt}));
    // The repeated 1379 had no request of its own; both lines are filled from the single result
    // stored under its type and code.
    EXPECT_EQ(novas[4].Precos, novas[0].Precos);
    EXPECT_TRUE(novas[1].EhEtapa());

    // Guardado com a chave que a pesquisa do código montaria, e lido de lá da segunda vez.
    std::string guardado;
    // The key is spelled out here rather than taken from ChavePrecoItem, so a change in the key
    // format fails the test even when writing and reading still agree with each other.
    EXPECT_TRUE(LerCache(TIPO_INSUMO, QStringLiteral("1379|PE|2024-10-01|1|1"), guardado));
    EXPECT_EQ(ChavePrecoItem(QStringLiteral("1379"), PE, OUTUBRO),
              QStringLiteral("1379|PE|2024-10-01|1|1"));
    // Clears the requests recorded by the first run, so the zero expected below counts the second
    // run alone, over all paths.
    FServidor.LimparRequisicoes();
    const TResultadoPrecificacao deNovo =
        PrecificarItens(ItensDistintos(linhas), PE, OUTUBRO, ConsultarPaginaDoItem);
    EXPECT_EQ(deNovo.DoCache, 3);
    EXPECT_EQ(FServidor.QuantidadeRequisicoes(), 0u);
    EXPECT_EQ(LinhasPrecificadas(linhas, deNovo), novas);
}

// The first answer is an empty list; the second brings 13790 when 1379 was asked for. The returned
// code has to match in full, since a shared prefix would otherwise give the line another item's
// price.
TEST_F(Precificacao, ItemQueOContextoNaoTemFicaSemPreco) {
    // Lista vazia, ou o serviço respondendo outro código: o item não existe nesse contexto.
    FServidor.ResponderSequencia(INSUMOS,
                                 {Pagina(Json::array()), Pagina({Insumo("13790", "OUTRO", 1, 1)})});
    std::vector<TLinhaOrcamento> linhas = {Linha(TIPO_INSUMO, "1"), Linha(TIPO_INSUMO, "1379")};
    // Old prices are filled in beforehand so that clearing them can be observed; on a line that
    // was already empty the check would prove nothing.
    linhas[0].Precos = {int64_t(10000), int64_t(10000), int64_t(10000)};
    const TResultadoPrecificacao r =
        PrecificarItens(ItensDistintos(linhas), PE, OUTUBRO, ConsultarPaginaDoItem);
    ASSERT_EQ(r.Fim, EFimPrecificacao::Concluida);
    // An item that was not found still has an entry in Itens, with Encontrado false and the
    // reason, so at() does not throw. The reason turns 2024-10-01 into "Outubro/2024".
    const auto& ausente = r.Itens.at({TIPO_INSUMO, QStringLiteral("1")});
    EXPECT_FALSE(ausente.Encontrado);
    EXPECT_EQ(ausente.Motivo, QStringLiteral("não existe em PE, Outubro/2024"));
    EXPECT_FALSE(r.Itens.at({TIPO_INSUMO, QStringLiteral("1379")}).Encontrado);
    const auto novas = LinhasPrecificadas(linhas, r);
    EXPECT_EQ(novas[0].Precos, TPrecosItem{}); // nunca o preço antigo, nunca zero
    EXPECT_EQ(novas[0].Descricao, QStringLiteral("antiga"));
}

TEST_F(Precificacao, PrecoIlegivelFicaSemPrecoNoRegime) {
    // One price is text that is no number, the other is negative. Each becomes empty in its own
    // regime, while the item itself still counts as found.
    FServidor.Responder(INSUMOS, Pagina({Insumo("1379", "CIMENTO", "abc", -3)}));
    const auto r = PrecificarItens({{TIPO_INSUMO, QStringLiteral("1379")}}, PE, OUTUBRO,
                                   ConsultarPaginaDoItem);
    const auto& item = r.Itens.at({TIPO_INSUMO, QStringLiteral("1379")});
    EXPECT_TRUE(item.Encontrado);
    EXPECT_EQ(item.Precos, TPrecosItem{});
}

// Three items but only two prepared answers: the first succeeds and the second is a 500. The run
// stops there, takes its message from the "message" field of the body and leaves nothing in the
// cache for item 2, so a later attempt would not read the failure back as a price.
TEST_F(Precificacao, FalhaDoServicoParaTudoComAMensagemDaOperacao) {
    FServidor.ResponderSequencia(
        INSUMOS, {Pagina({Insumo("1", "A", 1, 1)}),
                  Resposta::Com(500, R"({"success":false,"message":"Serviço em manutenção."})")});
    const auto r = PrecificarItens({{TIPO_INSUMO, QStringLiteral("1")},
                                    {TIPO_INSUMO, QStringLiteral("2")},
                                    {TIPO_INSUMO, QStringLiteral("3")}},
                                   PE, OUTUBRO, ConsultarPaginaDoItem);
    EXPECT_EQ(r.Fim, EFimPrecificacao::Falhou);
    EXPECT_EQ(r.Mensagem, QStringLiteral("Serviço em manutenção."));
    EXPECT_EQ(Pedidos(INSUMOS), 2u); // o terceiro nem é pedido
    std::string guardado;
    EXPECT_FALSE(LerCache(TIPO_INSUMO, ChavePrecoItem(QStringLiteral("2"), PE, OUTUBRO), guardado));
}

// Status 200 with "success" true is not enough: without the "dados" list the run ends as a
// failure, not as an item that does not exist.
TEST_F(Precificacao, RespostaSemListaEFalha) {
    FServidor.Responder(COMPOSICOES, Resposta::Com(200, R"({"success":true})"));
    const auto r = PrecificarItens({{TIPO_COMPOSICAO, QStringLiteral("87886")}}, PE, OUTUBRO,
                                   ConsultarPaginaDoItem);
    EXPECT_EQ(r.Fim, EFimPrecificacao::Falhou);
    EXPECT_EQ(r.Mensagem,
              QStringLiteral("A resposta da API não contém uma lista válida de composições."));
}

TEST_F(Precificacao, CancelarParaNoItemSeguinte) {
    FServidor.Responder(INSUMOS, Pagina({Insumo("1", "A", 1, 1)}));
    int chamadas = 0;
    // The callback runs after an item is done, and returning false cancels. With two items it is
    // first called with feitos = 1, so 1 < 1 is false and item 2 is never requested. A call made
    // before the first item, with feitos = 0, would have returned true and raised chamadas to 2.
    const auto r =
        PrecificarItens({{TIPO_INSUMO, QStringLiteral("1")}, {TIPO_INSUMO, QStringLiteral("2")}},
                        PE, OUTUBRO, ConsultarPaginaDoItem, [&](int feitos, int total) {
                            ++chamadas;
                            EXPECT_EQ(total, 2);
                            return feitos < 1;
                        });
    EXPECT_EQ(r.Fim, EFimPrecificacao::Cancelada);
    EXPECT_EQ(chamadas, 1);
    EXPECT_EQ(Pedidos(INSUMOS), 1u);
}

// With ESTADO_BR the composição gets its reason without any request, and the run still goes on to
// the insumo and ends as Concluida. One item that cannot be priced does not stop the others.
TEST_F(Precificacao, ComposicaoNaMediaNacionalNemEPedida) {
    FServidor.Responder(INSUMOS, Pagina({Insumo("1", "A", 1, 1)}));
    const auto r = PrecificarItens(
        {{TIPO_COMPOSICAO, QStringLiteral("87886")}, {TIPO_INSUMO, QStringLiteral("1")}}, ESTADO_BR,
        OUTUBRO, ConsultarPaginaDoItem);
    EXPECT_EQ(r.Fim, EFimPrecificacao::Concluida);
    EXPECT_EQ(Pedidos(COMPOSICOES), 0u);
    const auto& c = r.Itens.at({TIPO_COMPOSICAO, QStringLiteral("87886")});
    EXPECT_FALSE(c.Encontrado);
    EXPECT_EQ(c.Motivo, QStringLiteral("Média nacional não disponível para composições. Por favor, "
                                       "selecione um estado."));
    EXPECT_TRUE(r.Itens.at({TIPO_INSUMO, QStringLiteral("1")}).Encontrado);
}

} // namespace
