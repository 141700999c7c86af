// Quando uma resposta é uma página e o que a paginação lê dela: a lista "dados" e os três
// contadores, cada um inteiro de 32 bits ou ausente, e os contadores que faltam tirados da
// página pedida e da própria lista.

#include "domain/pagina_resposta.h"

#include <gtest/gtest.h>
#include <optional>

using namespace velquin;

namespace {

// No case sends page 3, so a 3 shown as the page can come only from the fallback to the requested
// one.
constexpr int PAGINA_PEDIDA = 3;

// An empty optional stands for a counter that is absent or cannot be read as a 32-bit integer.
// itens is compared only when lista is true.
struct CasoPagina {
    const char* nome;
    const char* json;
    bool lista;
    int itens;
    std::optional<int> pagina;
    std::optional<int> totalPaginas;
    std::optional<int> totalResultados;
    bool completa;
    // Contadores para a paginação, com a página 3 pedida.
    int paginaMostrada;
    int totalPaginasMostrado;
    int totalResultadosMostrado;
};

// GoogleTest finds this overload by argument type, so it must stay in the same namespace as
// CasoPagina. Failures then show the case name instead of the raw bytes of the struct.
void PrintTo(const CasoPagina& caso, std::ostream* saida) {
    *saida << caso.nome;
}

class PaginaResposta : public testing::TestWithParam<CasoPagina> {};

// Each case goes through two stages: first what was read from the response, with gaps left empty,
// then the counters to show, with the gaps filled.
TEST_P(PaginaResposta, ListaEContadores) {
    const CasoPagina& c = GetParam();
    // Kept in a named variable because lida.Dados points into it; a temporary would leave that
    // pointer dangling.
    const Json resposta = Json::parse(c.json);
    const TPaginaResposta lida = LerPaginaResposta(resposta);
    EXPECT_EQ(lida.TemLista(), c.lista);
    if (c.lista) {
        // ASSERT rather than EXPECT, because the pointer is dereferenced just below.
        ASSERT_NE(lida.Dados, nullptr);
        // The lookup stays inside this branch: on a const value, operator[] needs an object that
        // really has the key, and some cases have a list or a text as the root.
        EXPECT_EQ(lida.Dados, &resposta["dados"]); // a lista da própria resposta, sem cópia
        EXPECT_EQ(int(lida.Dados->size()), c.itens);
    }
    EXPECT_EQ(lida.Pagina, c.pagina);
    EXPECT_EQ(lida.TotalPaginas, c.totalPaginas);
    EXPECT_EQ(lida.TotalResultados, c.totalResultados);
    // Complete means the list and all three counters together: "sem dados" has every counter and
    // still is not complete.
    EXPECT_EQ(lida.Completa(), c.completa);
    // A aceitação de cada aba é uma dessas duas leituras.
    EXPECT_EQ(lida.Aceita(CONTADORES_PESQUISA), c.lista);
    // The search criterion is met by the list alone, while the favourites one also needs the three
    // counters.
    EXPECT_EQ(lida.Aceita(CONTADORES_FAVORITOS), c.completa);
    // The requested page is used only if the response gave none: "só a página" keeps its own 7.
    const TContadoresPagina mostrados = lida.Contadores(PAGINA_PEDIDA);
    EXPECT_EQ(mostrados.Pagina, c.paginaMostrada);
    EXPECT_EQ(mostrados.TotalPaginas, c.totalPaginasMostrado);
    EXPECT_EQ(mostrados.TotalResultados, c.totalResultadosMostrado);
}

// Converts to an empty std::optional<int>, which keeps the table rows short.
const std::nullopt_t nada = std::nullopt;

// A missing page count falls back to the page being shown if the list has items, and to 0
// otherwise. With page 7 and one item the counters are 7, 7 and 1, so the page shown does not pass
// the total. With an empty list and page 3 requested they are 3, 0 and 0. Counters that were sent
// are not corrected, as the page -5 shows.
INSTANTIATE_TEST_SUITE_P(
    Respostas, PaginaResposta,
    testing::Values(
        CasoPagina{"completa",
                   R"({"success":true,"pagina":2,"total_paginas":5,"total_resultados":90,
                       "dados":[{"codigo":"1"},{"codigo":"2"}]})",
                   true, 2, 2, 5, 90, true, 2, 5, 90},
        CasoPagina{"lista vazia, nenhum resultado",
                   R"({"pagina":1,"total_paginas":0,"total_resultados":0,"dados":[]})", true, 0, 1,
                   0, 0, true, 1, 0, 0},
        CasoPagina{"contadores em texto",
                   R"({"pagina":"2","total_paginas":" 4 ","total_resultados":"61","dados":[]})",
                   true, 0, 2, 4, 61, true, 2, 4, 61},
        CasoPagina{"fração descartada",
                   R"({"pagina":2.7,"total_paginas":4.2,"total_resultados":61.9,"dados":[]})", true,
                   0, 2, 4, 61, true, 2, 4, 61},
        CasoPagina{"limites do inteiro de 32 bits",
                   R"({"pagina":-2147483648,"total_paginas":2147483647,"total_resultados":0,
                       "dados":[]})",
                   true, 0, -2147483648, 2147483647, 0, true, -2147483648, 2147483647, 0},
        CasoPagina{"fora do inteiro de 32 bits",
                   R"({"pagina":-2147483649,"total_paginas":2147483648,
                       "total_resultados":1e300,"dados":[1]})",
                   true, 1, nada, nada, nada, false, PAGINA_PEDIDA, PAGINA_PEDIDA, 1},
        // Sem contadores: a página pedida, uma página se a lista tem itens, tantos resultados
        // quantos itens.
        CasoPagina{"sem contadores, com itens", R"({"dados":[1,2]})", true, 2, nada, nada, nada,
                   false, PAGINA_PEDIDA, PAGINA_PEDIDA, 2},
        CasoPagina{"sem contadores, lista vazia", R"({"dados":[]})", true, 0, nada, nada, nada,
                   false, PAGINA_PEDIDA, 0, 0},
        CasoPagina{"só a página", R"({"pagina":7,"dados":[1]})", true, 1, 7, nada, nada, false, 7,
                   7, 1},
        CasoPagina{"contadores nulos ou que não são número",
                   R"({"pagina":null,"total_paginas":"abc","total_resultados":true,"dados":[1]})",
                   true, 1, nada, nada, nada, false, PAGINA_PEDIDA, PAGINA_PEDIDA, 1},
        CasoPagina{"contadores lista, objeto e expoente que estoura",
                   R"({"pagina":[1],"total_paginas":{"a":1},"total_resultados":"1e999",
                       "dados":[]})",
                   true, 0, nada, nada, nada, false, PAGINA_PEDIDA, 0, 0},
        CasoPagina{"página negativa fica como veio",
                   R"({"pagina":-5,"total_paginas":2,"total_resultados":3,"dados":[1]})", true, 1,
                   -5, 2, 3, true, -5, 2, 3},
        // Sem a lista não há página, mas os contadores são lidos (a aba de pesquisa os guarda).
        CasoPagina{"sem dados",
                   R"({"success":false,"pagina":1,"total_paginas":7,"total_resultados":130})",
                   false, 0, 1, 7, 130, false, 1, 7, 130},
        CasoPagina{"dados objeto", R"({"pagina":1,"dados":{"0":1}})", false, 0, 1, nada, nada,
                   false, 1, 0, 0},
        CasoPagina{"dados nulo", R"({"dados":null})", false, 0, nada, nada, nada, false,
                   PAGINA_PEDIDA, 0, 0},
        CasoPagina{"raiz lista", R"([{"dados":[1]}])", false, 0, nada, nada, nada, false,
                   PAGINA_PEDIDA, 0, 0},
        CasoPagina{"raiz texto", R"("dados")", false, 0, nada, nada, nada, false, PAGINA_PEDIDA, 0,
                   0},
        CasoPagina{"raiz nula", "null", false, 0, nada, nada, nada, false, PAGINA_PEDIDA, 0, 0}),
    [](const testing::TestParamInfo<CasoPagina>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they must be
        // unique. The descriptive names have spaces and accents, so the index is used instead.
        return "caso_" + std::to_string(info.index);
    });

} // namespace
