// A exportação de uma consulta aceita uma página pela mesma regra da aba de onde ela vem
// (domain/pagina_resposta.h): a pesquisa tira os contadores que faltam da lista, os favoritos
// exigem os três.

#include "domain/codigos.h"
#include "exportacao/tabela_resultados.h"

#include <gtest/gtest.h>

using namespace velquin;

namespace {

// Feeds LerConsulta one fixed JSON body per case and checks how the reading ended, how many rows
// came out and how many pages were asked for. The table pairs a counter rule with a body and the
// expected outcome. The single test turns each pair into a query, whose callback takes the place
// of the network.
struct CasoAceitacao {
    const char* nome;
    EContadoresPagina contadores;
    const char* resposta; // a de cada página pedida
    EFimLeitura fim;
    int linhas;
};

// GoogleTest finds this overload by argument lookup and prints the case name in failures, in place
// of the struct's raw bytes.
void PrintTo(const CasoAceitacao& caso, std::ostream* saida) {
    *saida << caso.nome;
}

class AceitacaoNaExportacao : public testing::TestWithParam<CasoAceitacao> {};

TEST_P(AceitacaoNaExportacao, MesmaRegraDaAba) {
    const CasoAceitacao& c = GetParam();
    TConsultaPlanilha consulta;
    consulta.NomeFolha = QStringLiteral("Insumos");
    consulta.Colunas = &ColunasInsumos();
    consulta.Regime = &RegimeDaGrade(REGIME_DESONERADO);
    consulta.Contadores = c.contadores;
    int pedidas = 0;
    // Always returns true, so a Falhou result has to come from the content of the body and not
    // from a failed fetch.
    consulta.BuscarPagina = [&](int, Json& resposta, QString&) {
        ++pedidas;
        resposta = Json::parse(c.resposta);
        return true;
    };
    const TPlanilhaConsulta lida = LerConsulta(consulta, {});
    EXPECT_EQ(lida.Fim, c.fim);
    EXPECT_EQ(lida.Linhas, c.linhas);
    EXPECT_EQ(pedidas, 1); // sem "total_paginas", e também quando recusada, só a primeira
    if (c.fim == EFimLeitura::Falhou) {
        EXPECT_EQ(lida.Mensagem,
                  QStringLiteral("A resposta da API não contém uma lista válida para exportar."));
    }
}

// The same two-row body ends as Concluida with 2 rows under CONTADORES_PESQUISA and as Falhou with
// 0 under CONTADORES_FAVORITOS. Complete counters do not make up for a missing "dados".
INSTANTIATE_TEST_SUITE_P(
    Paginas, AceitacaoNaExportacao,
    testing::Values(CasoAceitacao{"pesquisa sem contadores", CONTADORES_PESQUISA,
                                  R"({"dados":[{"codigo":"1"},{"codigo":"2"}]})",
                                  EFimLeitura::Concluida, 2},
                    CasoAceitacao{"favoritos sem contadores", CONTADORES_FAVORITOS,
                                  R"({"dados":[{"codigo":"1"},{"codigo":"2"}]})",
                                  EFimLeitura::Falhou, 0},
                    CasoAceitacao{"favoritos completos", CONTADORES_FAVORITOS,
                                  R"({"pagina":1,"total_paginas":1,"total_resultados":1,
                          "dados":[{"codigo":"1"}]})",
                                  EFimLeitura::Concluida, 1},
                    CasoAceitacao{"pesquisa sem lista", CONTADORES_PESQUISA,
                                  R"({"pagina":1,"total_paginas":1,"total_resultados":1})",
                                  EFimLeitura::Falhou, 0}),
    [](const testing::TestParamInfo<CasoAceitacao>& info) {
        // Test names take only letters, digits and underscores; the case names have spaces, so the
        // index is used.
        return "caso_" + std::to_string(info.index);
    });

} // namespace
