#pragma once

// Caminhos das operações do serviço, num lugar só: o cliente (service/), o serviço de referência,
// os testes e as bancadas leem daqui. Sem Qt nem outra dependência, para o serviço de referência
// incluir sem ligar o núcleo do cliente.

#include <string_view>

namespace velquin {

// O que começa assim é da API (recusas em JSON); o resto é página HTML do serviço.
inline constexpr char PREFIXO_API[] = "/api/";
// A pasta das operações do programa: só POST.
inline constexpr char PASTA_API[] = "/api/desktop/";

inline constexpr char CAMINHO_LOGIN[] = "/api/desktop/login.php";
inline constexpr char CAMINHO_REFERENCIAS[] = "/api/desktop/referencias.php";
inline constexpr char CAMINHO_INSUMOS[] = "/api/desktop/insumos.php";
inline constexpr char CAMINHO_COMPOSICOES[] = "/api/desktop/composicoes.php";
inline constexpr char CAMINHO_COMPOSICAO[] = "/api/desktop/composicao.php";
inline constexpr char CAMINHO_COMPOSICAO_EXPLODIDA[] = "/api/desktop/composicao_explode.php";
inline constexpr char CAMINHO_HISTORICO[] = "/api/desktop/historico.php";
inline constexpr char CAMINHO_COMPARAR[] = "/api/desktop/comparar.php";

// Os favoritos moram todos sob esta pasta; ExecutarFavoritos recebe só o nome do arquivo.
inline constexpr char PASTA_FAVORITOS[] = "/api/desktop/favoritos/";
inline constexpr char CAMINHO_FAVORITOS_REFERENCIAS[] = "/api/desktop/favoritos/referencias.php";
inline constexpr char CAMINHO_FAVORITOS_VERIFICAR[] = "/api/desktop/favoritos/verificar.php";
inline constexpr char CAMINHO_FAVORITOS_ADICIONAR[] = "/api/desktop/favoritos/adicionar.php";
inline constexpr char CAMINHO_FAVORITOS_REMOVER[] = "/api/desktop/favoritos/remover.php";
inline constexpr char CAMINHO_FAVORITOS_LISTAR_INSUMOS[] =
    "/api/desktop/favoritos/listar-insumos.php";
inline constexpr char CAMINHO_FAVORITOS_LISTAR_COMPOSICOES[] =
    "/api/desktop/favoritos/listar-composicoes.php";

// Páginas do serviço que o programa abre no navegador ou recebe no aviso de versão.
inline constexpr char CAMINHO_ESQUECI_SENHA[] = "/esqueci_senha.php";
inline constexpr char CAMINHO_NOVA_CONTA[] = "/novaconta.php";
inline constexpr char CAMINHO_DOWNLOAD[] = "/download.php";

// O nome do arquivo de um caminho de favoritos ("verificar.php").
constexpr std::string_view ArquivoFavoritos(std::string_view caminho) {
    return caminho.substr(std::string_view(PASTA_FAVORITOS).size());
}

static_assert([] {
    for (std::string_view c :
         {CAMINHO_FAVORITOS_REFERENCIAS, CAMINHO_FAVORITOS_VERIFICAR, CAMINHO_FAVORITOS_ADICIONAR,
          CAMINHO_FAVORITOS_REMOVER, CAMINHO_FAVORITOS_LISTAR_INSUMOS,
          CAMINHO_FAVORITOS_LISTAR_COMPOSICOES})
        if (!c.starts_with(PASTA_FAVORITOS))
            return false;
    return true;
}());

} // namespace velquin
