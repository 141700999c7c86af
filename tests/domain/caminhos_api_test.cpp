// Os caminhos do protocolo como o serviço os publica: o cliente, o serviço de referência e os
// testes leem as constantes, e só aqui elas são conferidas letra a letra.

#include "domain/caminhos_api.h"

#include <gtest/gtest.h>
#include <string_view>

using namespace velquin;

namespace {

// Pairs a constant from the header with the text it must hold; the text is written out in each
// case, so a changed constant fails here instead of agreeing with itself.
struct CasoCaminho {
    const char* constante;
    std::string_view esperado;
};

// googletest finds this overload by argument-dependent lookup, so it must stay in the same
// namespace as the struct. A failing case then shows the expected path instead of the raw bytes of
// the struct.
void PrintTo(const CasoCaminho& caso, std::ostream* saida) {
    *saida << caso.esperado;
}

class CaminhosApi : public testing::TestWithParam<CasoCaminho> {};

// The constant is wrapped in a string_view so that the characters are compared and not the two
// addresses.
TEST_P(CaminhosApi, TextoPublicado) {
    EXPECT_EQ(std::string_view(GetParam().constante), GetParam().esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Protocolo, CaminhosApi,
    testing::Values(
        CasoCaminho{PREFIXO_API, "/api/"}, CasoCaminho{PASTA_API, "/api/desktop/"},
        CasoCaminho{CAMINHO_LOGIN, "/api/desktop/login.php"},
        CasoCaminho{CAMINHO_REFERENCIAS, "/api/desktop/referencias.php"},
        CasoCaminho{CAMINHO_INSUMOS, "/api/desktop/insumos.php"},
        CasoCaminho{CAMINHO_COMPOSICOES, "/api/desktop/composicoes.php"},
        CasoCaminho{CAMINHO_COMPOSICAO, "/api/desktop/composicao.php"},
        CasoCaminho{CAMINHO_COMPOSICAO_EXPLODIDA, "/api/desktop/composicao_explode.php"},
        CasoCaminho{CAMINHO_HISTORICO, "/api/desktop/historico.php"},
        CasoCaminho{CAMINHO_COMPARAR, "/api/desktop/comparar.php"},
        CasoCaminho{PASTA_FAVORITOS, "/api/desktop/favoritos/"},
        CasoCaminho{CAMINHO_FAVORITOS_REFERENCIAS, "/api/desktop/favoritos/referencias.php"},
        CasoCaminho{CAMINHO_FAVORITOS_VERIFICAR, "/api/desktop/favoritos/verificar.php"},
        CasoCaminho{CAMINHO_FAVORITOS_ADICIONAR, "/api/desktop/favoritos/adicionar.php"},
        CasoCaminho{CAMINHO_FAVORITOS_REMOVER, "/api/desktop/favoritos/remover.php"},
        CasoCaminho{CAMINHO_FAVORITOS_LISTAR_INSUMOS, "/api/desktop/favoritos/listar-insumos.php"},
        CasoCaminho{CAMINHO_FAVORITOS_LISTAR_COMPOSICOES,
                    "/api/desktop/favoritos/listar-composicoes.php"},
        CasoCaminho{CAMINHO_ESQUECI_SENHA, "/esqueci_senha.php"},
        CasoCaminho{CAMINHO_NOVA_CONTA, "/novaconta.php"},
        CasoCaminho{CAMINHO_DOWNLOAD, "/download.php"}),
    [](const testing::TestParamInfo<CasoCaminho>& info) {
        // The name comes from the position, caso_0 for PREFIXO_API, because a path has slashes and
        // dots that a test name may not contain. A case inserted in the middle renumbers those
        // after it.
        return "caso_" + std::to_string(info.index);
    });

// ExecutarFavoritos recebe o nome do arquivo sob a pasta dos favoritos.
TEST(CaminhosApi, ArquivoDeFavoritos) {
    // The folder is cut from the front: "/api/desktop/favoritos/verificar.php" leaves
    // "verificar.php".
    EXPECT_EQ(ArquivoFavoritos(CAMINHO_FAVORITOS_VERIFICAR), "verificar.php");
    EXPECT_EQ(ArquivoFavoritos(CAMINHO_FAVORITOS_LISTAR_COMPOSICOES), "listar-composicoes.php");
}

} // namespace
