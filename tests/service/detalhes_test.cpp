// Detalhes de um item: checagens antes da sessão, códigos aparados, maiúsculas e corpos.

#include "domain/caminhos_api.h"
#include "service/apoio_servico.h"

#include <gtest/gtest.h>

using namespace velquin;
using namespace velquin::teste;

namespace {

// Checks the queries about a single item: composition, exploded composition, price history and
// comparison between states. Two tables of lambdas each feed one parameterised test. The first
// holds calls with a bad argument, which must fail with an exact message before the session is
// looked at or anything is sent. The second holds valid calls and compares the path and the exact
// body that reached the fixture's server. Between them they fix which arguments are trimmed, which
// change case and which go out untouched.
const QString REF = QStringLiteral("2025-03-01");
const QString SP = QStringLiteral("SP");

struct TCasoRecusa {
    const char* Nome;
    // A std::function and not a plain pointer, because the lambdas in the table capture the local
    // helper T.
    std::function<bool(Json&, QString&)> Chamar;
    QString Mensagem;
};

void PrintTo(const TCasoRecusa& caso, std::ostream* os) {
    *os << caso.Nome;
}

// Some cases carry two bad arguments on purpose, to fix the order of the checks: the code comes
// first, then the type, then the period.
std::vector<TCasoRecusa> CasosRecusa() {
    const auto T = [](const char* t) { return QString::fromUtf8(t); };
    const QString semComposicao = T("Código da composição não informado.");
    const QString tipoInvalido = T("Tipo de item inválido.");
    const QString periodoInvalido = T("Período de consulta inválido.");
    const QString regimeInvalido = T("Regime de preços inválido para a composição explodida.");
    return {
        {"ComposicaoSemCodigo",
         [=](Json& r, QString& m) {
             return ConsultarComposicao(T("   "), SP, T("TODOS"), REF, r, m);
         },
         semComposicao},
        {"ExplodidaSemCodigo",
         [=](Json& r, QString& m) {
             // The regime is invalid here too, yet the missing code is what gets reported.
             return ConsultarComposicaoExplodida(QString(), SP, T("SEM_ENCARGOS"), REF, r, m);
         },
         semComposicao},
        {"ExplodidaSemEncargos",
         [=](Json& r, QString& m) {
             return ConsultarComposicaoExplodida(T("1"), SP, T("SEM_ENCARGOS"), REF, r, m);
         },
         regimeInvalido},
        {"ExplodidaTodos",
         [=](Json& r, QString& m) {
             return ConsultarComposicaoExplodida(T("1"), SP, T("TODOS"), REF, r, m);
         },
         regimeInvalido},
        {"HistoricoSemCodigo",
         [=](Json& r, QString& m) {
             // A tab counts as blank. The message speaks of an insumo even though the type asked
             // for is composicao.
             return ConsultarHistoricoPrecos(T(" \t "), SP, T("composicao"), T("1y"), r, m);
         },
         T("Código do insumo não informado.")},
        {"HistoricoTipoInvalido",
         [=](Json& r, QString& m) {
             // The period 12m is invalid as well; the type is reported because it is checked
             // earlier.
             return ConsultarHistoricoPrecos(T("1"), SP, T("servico"), T("12m"), r, m);
         },
         tipoInvalido},
        {"HistoricoDozeMeses",
         [=](Json& r, QString& m) {
             return ConsultarHistoricoPrecos(T("1"), SP, T("insumo"), T("12m"), r, m);
         },
         periodoInvalido},
        {"HistoricoPeriodoMaiusculo",
         [=](Json& r, QString& m) {
             // The period is compared with its case, unlike the type: 1y is accepted and 1Y is
             // not.
             return ConsultarHistoricoPrecos(T("1"), SP, T("insumo"), T("1Y"), r, m);
         },
         periodoInvalido},
        {"ComparacaoSemCodigo",
         [=](Json& r, QString& m) { return CompararPrecosEstados(T(""), T("x"), REF, r, m); },
         T("Código do item não informado.")},
        {"ComparacaoTipoInvalido",
         [=](Json& r, QString& m) { return CompararPrecosEstados(T("1"), T(""), REF, r, m); },
         tipoInvalido},
    };
}

class RecusaDetalhe : public ServicoTeste, public ::testing::WithParamInterface<TCasoRecusa> {};

TEST_P(RecusaDetalhe, AntesDaSessaoENadaEnviado) {
    const TCasoRecusa& caso = GetParam();
    for (const bool comSessao : {true, false}) {
        // The pass with a session must come first, since the session is not opened again. Equal
        // results in both passes show that the argument check does not depend on it; otherwise the
        // second pass would give the missing-session message.
        if (!comSessao)
            LimparSessaoParaTestes();
        // Starts as an object so that the null check below proves the call cleared the result, and
        // did not merely leave it alone.
        Json r = Json::object();
        QString m;
        EXPECT_FALSE(caso.Chamar(r, m));
        EXPECT_EQ(m, caso.Mensagem);
        EXPECT_TRUE(r.is_null());
    }
    EXPECT_EQ(FServidor.QuantidadeRequisicoes(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Tabela, RecusaDetalhe, ::testing::ValuesIn(CasosRecusa()),
                         [](const auto& info) { return std::string(info.param.Nome); });

struct TCasoCorpo {
    const char* Nome;
    std::function<bool(Json&, QString&)> Chamar;
    std::string Caminho;
    std::string Corpo;
};

void PrintTo(const TCasoCorpo& caso, std::ostream* os) {
    *os << caso.Nome;
}

// Normalisation differs by query, and the expected bodies record it. All of them trim the code.
std::vector<TCasoCorpo> CasosCorpo() {
    const auto T = [](const char* t) { return QString::fromUtf8(t); };
    return {
        {"Composicao",
         [=](Json& r, QString& m) {
             return ConsultarComposicao(T("  94965 "), T("MG"), T("TODOS"), REF, r, m);
         },
         CAMINHO_COMPOSICAO,
         R"({"codigo":"94965","estado":"MG","regime":"TODOS","data_ref":"2025-03-01"})"},
        {"ComposicaoRegimeComoVeio",
         [=](Json& r, QString& m) {
             // Regime and date go out exactly as given, lower case and blanks included; only the
             // code is treated.
             return ConsultarComposicao(T("1"), T("MG"), T("desonerado"), T(" x "), r, m);
         },
         CAMINHO_COMPOSICAO,
         R"({"codigo":"1","estado":"MG","regime":"desonerado","data_ref":" x "})"},
        {"ExplodidaMinusculas",
         [=](Json& r, QString& m) {
             // Here the regime is turned into upper case before it is checked and sent, so
             // desonerado is valid.
             return ConsultarComposicaoExplodida(T("94965"), SP, T("desonerado"), REF, r, m);
         },
         CAMINHO_COMPOSICAO_EXPLODIDA,
         R"({"codigo":"94965","estado":"SP","regime":"DESONERADO","data_ref":"2025-03-01"})"},
        {"ExplodidaNaoDesonerado",
         [=](Json& r, QString& m) {
             return ConsultarComposicaoExplodida(T("94965"), SP, T("Nao_Desonerado"), REF, r, m);
         },
         CAMINHO_COMPOSICAO_EXPLODIDA,
         R"({"codigo":"94965","estado":"SP","regime":"NAO_DESONERADO","data_ref":"2025-03-01"})"},
        {"HistoricoComposicaoMaiuscula",
         [=](Json& r, QString& m) {
             // The type goes the other way, into lower case: COMPOSICAO is sent as composicao.
             return ConsultarHistoricoPrecos(T(" 87 "), T("BR"), T("COMPOSICAO"), T("1y"), r, m);
         },
         CAMINHO_HISTORICO, R"({"codigo":"87","estado":"BR","item":"composicao","periodo":"1y"})"},
        {"HistoricoInsumo",
         [=](Json& r, QString& m) {
             return ConsultarHistoricoPrecos(T("87"), SP, T("Insumo"), T("2m"), r, m);
         },
         CAMINHO_HISTORICO, R"({"codigo":"87","estado":"SP","item":"insumo","periodo":"2m"})"},
        {"Comparacao",
         [=](Json& r, QString& m) {
             // The caller names no states; the query sends the 26 states and the Federal District
             // as one comma-separated text, without BR.
             return CompararPrecosEstados(T(" 87"), T("INSUMO"), REF, r, m);
         },
         CAMINHO_COMPARAR,
         R"({"codigo":"87","estados":"AC,AL,AP,AM,BA,CE,DF,ES,GO,MA,MT,MS,MG,PA,PB,PR,PE,PI,RJ,RN,RS,RO,RR,SC,SP,SE,TO","item":"insumo","data_ref":"2025-03-01"})"},
    };
}

class CorpoDetalhe : public ServicoTeste, public ::testing::WithParamInterface<TCasoCorpo> {};

TEST_P(CorpoDetalhe, MembrosNaOrdemTodosTexto) {
    const TCasoCorpo& caso = GetParam();
    // A reply with success false would make a favourites call fail; these queries must still
    // return true and hand it over.
    FServidor.ResponderPadrao(Resposta::Com(200, R"({"success":false,"itens":[]})"));
    Json r;
    QString m;
    // An EXPECT, so the path and the body are still compared when the call fails.
    EXPECT_TRUE(caso.Chamar(r, m)) << "regra D não olha \"success\"";
    EXPECT_EQ(FServidor.UltimaRequisicao().Caminho, caso.Caminho);
    EXPECT_EQ(CorpoEnviado(), caso.Corpo);
}

INSTANTIATE_TEST_SUITE_P(Tabela, CorpoDetalhe, ::testing::ValuesIn(CasosCorpo()),
                         [](const auto& info) { return std::string(info.param.Nome); });

} // namespace
