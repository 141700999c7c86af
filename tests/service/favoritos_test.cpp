// Favoritos: checagens de argumento, "tipo" minúsculo, inteiros, membros opcionais omitidos.

#include "domain/caminhos_api.h"
#include "service/apoio_servico.h"

#include <gtest/gtest.h>

using namespace velquin;
using namespace velquin::teste;

namespace {

// Checks the favourites calls with one table that mixes accepted and refused arguments, and one
// parameterised test that branches on the kind of case. Accepted calls must reach the right path
// with the exact body and return the whole reply; refused ones must give their message without a
// session and without sending anything. Two further tests cover the generic call, which forwards
// the caller's object, and a refusal that comes from the server.
const QString REF = QStringLiteral("2025-03-01");
// Compared with the dump of the result, so it has to stay compact and in this member order.
const std::string OK = R"({"success":true,"favorito":true,"favorito_id":9})";

// Lives at namespace level so that the lambdas in the table can use it without capturing anything.
QString T(const char* t) {
    return QString::fromUtf8(t);
}

struct TCasoFavorito {
    const char* Nome;
    std::function<bool(Json&, QString&)> Chamar;
    std::string Caminho; // "" quando deve ser recusado sem envio
    // Holds the expected body when Caminho is filled and the expected error message when it is
    // empty.
    std::string CorpoOuMensagem;
};

void PrintTo(const TCasoFavorito& caso, std::ostream* os) {
    *os << caso.Nome;
}

// State identifiers run from 1 to 28: 28 is accepted, 0 and 29 are refused. Listing is the
// exception, where 0 means no state filter and leaves estado_id out of the body.
std::vector<TCasoFavorito> Casos() {
    return {
        {"VerificarInsumo",
         [](Json& r, QString& m) { return VerificarFavorito(T("INSUMO"), 87, 26, REF, r, m); },
         CAMINHO_FAVORITOS_VERIFICAR,
         R"({"tipo":"insumo","item_id":87,"estado_id":26,"data_referencia":"2025-03-01"})"},
        {"AdicionarComposicaoBR",
         [](Json& r, QString& m) {
             return AdicionarFavorito(T("COMPOSICAO"), 94965, 28, REF, r, m);
         },
         CAMINHO_FAVORITOS_ADICIONAR,
         R"({"tipo":"composicao","item_id":94965,"estado_id":28,"data_referencia":"2025-03-01"})"},
        {"VerificarEstado0",
         [](Json& r, QString& m) { return VerificarFavorito(T("insumo"), 1, 0, REF, r, m); }, "",
         "Identificador do estado inválido."},
        {"AdicionarEstado29",
         [](Json& r, QString& m) { return AdicionarFavorito(T("insumo"), 1, 29, REF, r, m); }, "",
         "Identificador do estado inválido."},
        {"Remover", [](Json& r, QString& m) { return RemoverFavorito(T("Composicao"), 15, r, m); },
         CAMINHO_FAVORITOS_REMOVER, R"({"tipo":"composicao","favorito_id":15})"},
        {"ReferenciasVazias", [](Json& r, QString& m) { return ObterReferenciasFavoritos(r, m); },
         CAMINHO_FAVORITOS_REFERENCIAS, "{}"},
        {"ListarInsumosSemEstado",
         [](Json& r, QString& m) {
             // Page 0 and limit 500 go out as given, whereas the catalogue queries would correct
             // them to 1 and 100. The search text is trimmed.
             return ListarFavoritos(T("INSUMO"), REF, T("DESONERADO"), T("  cimento "), 0, 0, 500,
                                    true, r, m);
         },
         CAMINHO_FAVORITOS_LISTAR_INSUMOS,
         R"({"data_referencia":"2025-03-01","regime":"DESONERADO","pesquisa":"cimento","pagina":0,"limite":500,"contexto_nao_definido":true})"},
        {"ListarComposicoesComEstado",
         [](Json& r, QString& m) {
             // An empty search is still sent as an empty pesquisa; only estado_id is optional.
             return ListarFavoritos(T("composicao"), REF, T("NAO_DESONERADO"), QString(), 26, 2, 20,
                                    false, r, m);
         },
         CAMINHO_FAVORITOS_LISTAR_COMPOSICOES,
         R"({"estado_id":26,"data_referencia":"2025-03-01","regime":"NAO_DESONERADO","pesquisa":"","pagina":2,"limite":20,"contexto_nao_definido":false})"},
        {"ListarTipoInvalido",
         [](Json& r, QString& m) {
             // State 29 is also invalid and is combined with the undefined context, but the type
             // is checked first.
             return ListarFavoritos(T("servico"), REF, T("DESONERADO"), QString(), 29, 1, 20, true,
                                    r, m);
         },
         "", "Tipo de favorito inválido."},
        {"ListarEstado29",
         [](Json& r, QString& m) {
             return ListarFavoritos(T("insumo"), REF, T("DESONERADO"), QString(), 29, 1, 20, false,
                                    r, m);
         },
         "", "Identificador do estado inválido."},
        {"ListarEstadoNegativo",
         [](Json& r, QString& m) {
             // With -1 and the undefined context together, the range error wins over the
             // combination error; the next case uses the valid state 5 to reach the latter.
             return ListarFavoritos(T("insumo"), REF, T("DESONERADO"), QString(), -1, 1, 20, true,
                                    r, m);
         },
         "", "Identificador do estado inválido."},
        {"ListarContextoComEstado",
         [](Json& r, QString& m) {
             return ListarFavoritos(T("insumo"), REF, T("DESONERADO"), QString(), 5, 1, 20, true, r,
                                    m);
         },
         "", "Não é possível combinar contexto não definido com filtro de estado."},
    };
}

class Favoritos : public ServicoTeste, public ::testing::WithParamInterface<TCasoFavorito> {};

TEST_P(Favoritos, CorpoOuRecusa) {
    const TCasoFavorito& caso = GetParam();
    FServidor.ResponderPadrao(Resposta::Com(200, OK));
    if (caso.Caminho.empty()) {
        // A checagem de argumento vem antes da sessão.
        LimparSessaoParaTestes();
        // Filled beforehand, so the null check shows that a refusal clears the result.
        Json r = Json::object();
        QString m;
        EXPECT_FALSE(caso.Chamar(r, m));
        EXPECT_EQ(m, QString::fromStdString(caso.CorpoOuMensagem));
        EXPECT_TRUE(r.is_null());
        EXPECT_EQ(FServidor.QuantidadeRequisicoes(), 0u);
        // Nothing was sent, so there is no recorded request for the checks below to read.
        return;
    }
    Json r;
    QString m;
    ASSERT_TRUE(caso.Chamar(r, m)) << m.toStdString();
    EXPECT_EQ(r.dump(), OK);
    EXPECT_EQ(FServidor.UltimaRequisicao().Caminho, caso.Caminho);
    EXPECT_EQ(CorpoEnviado(), caso.CorpoOuMensagem);
}

INSTANTIATE_TEST_SUITE_P(Tabela, Favoritos, ::testing::ValuesIn(Casos()),
                         [](const auto& info) { return std::string(info.param.Nome); });

using ExecutarFavoritosTeste = ServicoTeste;

// The key z comes before a on purpose: the body must keep the order of insertion, with nothing
// sorted or added.
TEST_F(ExecutarFavoritosTeste, ObjetoDoChamadorVaiComoEsta) {
    FServidor.ResponderPadrao(Resposta::Com(200, OK));
    Json pedido = Json::object();
    pedido["z"] = 1;
    pedido["a"] = "b";
    Json r;
    QString m;
    ASSERT_TRUE(ExecutarFavoritos(QStringLiteral("verificar.php"), pedido, r, m));
    EXPECT_EQ(CorpoEnviado(), R"({"z":1,"a":"b"})");
}

// HTTP 200 is not enough for favourites: success false makes the call fail, and with no message in
// the reply the general text FALHA_FAVORITOS is used.
TEST_F(ExecutarFavoritosTeste, SuccessFalseSemMensagemEhRecusaPadrao) {
    FServidor.ResponderPadrao(Resposta::Com(200, R"({"success":false})"));
    Json r;
    QString m;
    EXPECT_FALSE(RemoverFavorito(T("insumo"), 1, r, m));
    EXPECT_EQ(m, FALHA_FAVORITOS);
}

} // namespace
