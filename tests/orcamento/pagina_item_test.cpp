// Leitura do registro de um item numa página de resposta, sem montar o JSON: o mesmo veredito
// que o parse completo daria (página ou não, item ou não) e os preços exatos do texto.

#include "orcamento/pagina_item.h"

#include <gtest/gtest.h>

using namespace velquin;

namespace {

// One response text and the verdict expected for it; the description and the price count only when
// the item is found.
struct CasoPagina {
    const char* nome;
    const char* texto;
    ELeituraPagina leitura;
    const char* descricao;
    // Empty with Encontrado means the item is there but its price is missing, unreadable or
    // negative. Plain integers are ten-thousandths of a real.
    std::optional<TPreco> desonerado;
};

class PaginaItem : public testing::TestWithParam<CasoPagina> {};

// Searches for input 1379 in every case, so only the text changes the verdict.
TEST_P(PaginaItem, MesmoVereditoDoParseCompleto) {
    const auto& c = GetParam();
    TRegistroItem registro;
    EXPECT_EQ(LerItemDaPagina(c.texto, {TIPO_INSUMO, QStringLiteral("1379")}, registro), c.leitura);
    if (c.leitura == ELeituraPagina::Encontrado) {
        EXPECT_EQ(registro.Descricao, QString::fromUtf8(c.descricao));
        EXPECT_EQ(registro.Precos[0], c.desonerado);
    }
}

// Codes match by number, not by text: "01379" and the bare 1379 are the item, while "13790" is
// not. The price may be a number or a quoted text, so 0.57 gives 5700 and "2.675" gives 26750.
// Keys inside nested objects must not be taken for the item's own, and "dados" counts only as a
// list at the root. The cut text and the invalid UTF-8 come after a matching code, so finding the
// code is not enough: the text has to be valid through to its end.
INSTANTIATE_TEST_SUITE_P(
    Orcamento, PaginaItem,
    testing::Values(
        CasoPagina{"comum",
                   R"({"success":true,"dados":[{"codigo":"1379","nome":"CIMENTO","unidade":"KG",)"
                   R"("preco_desonerado":0.57,"preco_naodesonerado":null}]})",
                   ELeituraPagina::Encontrado, "CIMENTO", 5700},
        CasoPagina{"outro_primeiro",
                   R"({"dados":[{"codigo":"13790","nome":"X","preco_desonerado":1},)"
                   R"({"codigo":"01379","nome":"CIMENTO","preco_desonerado":"2.675"}]})",
                   ELeituraPagina::Encontrado, "CIMENTO", 26750},
        CasoPagina{"codigo_numero_e_aninhado",
                   R"({"dados":[{"extra":{"codigo":"1","nome":"NAO"},"lista":[{"nome":"NAO"}],)"
                   R"("codigo":1379,"nome":"CIMENTO","preco_desonerado":1e-05}]})",
                   // 1e-05 = 0,00001 real = 10.000 bilionésimos, guardado como veio (antes
                   // arredondado a 4 casas, 0,0000: o primeiro dos dois arredondamentos).
                   ELeituraPagina::Encontrado, "CIMENTO", TPreco::DeBilionesimos(10000)},
        CasoPagina{"preco_ilegivel",
                   R"({"dados":[{"codigo":"1379","nome":"C","preco_desonerado":"abc"}]})",
                   ELeituraPagina::Encontrado, "C", std::nullopt},
        CasoPagina{"preco_negativo",
                   R"({"dados":[{"codigo":"1379","nome":"C","preco_desonerado":-1}]})",
                   ELeituraPagina::Encontrado, "C", std::nullopt},
        CasoPagina{"lista_vazia", R"({"dados":[],"pagina":1})", ELeituraPagina::SemOItem, "",
                   std::nullopt},
        CasoPagina{"sem_o_item", R"({"dados":[{"codigo":"34"}]})", ELeituraPagina::SemOItem, "",
                   std::nullopt},
        CasoPagina{"dados_aninhado_nao_conta", R"({"x":{"dados":[{"codigo":"1379"}]}})",
                   ELeituraPagina::NaoEPagina, "", std::nullopt},
        CasoPagina{"dados_objeto", R"({"dados":{"codigo":"1379"}})", ELeituraPagina::NaoEPagina, "",
                   std::nullopt},
        CasoPagina{"raiz_lista", R"([{"dados":[]}])", ELeituraPagina::NaoEPagina, "", std::nullopt},
        CasoPagina{"raiz_texto", R"("dados")", ELeituraPagina::NaoEPagina, "", std::nullopt},
        CasoPagina{"cortado", R"({"dados":[{"codigo":"1379","nome":"CIM)",
                   ELeituraPagina::NaoEPagina, "", std::nullopt},
        CasoPagina{"vazio", "", ELeituraPagina::NaoEPagina, "", std::nullopt},
        CasoPagina{"utf8_invalido", "{\"dados\":[{\"codigo\":\"1379\",\"nome\":\"\xff\"}]}",
                   ELeituraPagina::NaoEPagina, "", std::nullopt}),
    [](const testing::TestParamInfo<CasoPagina>& info) { return std::string(info.param.nome); });

// A composition takes its description from "descricao" even when "nome" is present, unlike the
// inputs above.
TEST(PaginaItem, ComposicaoLeADescricaoEAninhamentoFundoNaoDerruba) {
    TRegistroItem registro;
    EXPECT_EQ(LerItemDaPagina(R"({"dados":[{"codigo":"87886","nome":"N","descricao":"CHAPISCO"}]})",
                              {TIPO_COMPOSICAO, QStringLiteral("87886")}, registro),
              ELeituraPagina::Encontrado);
    EXPECT_EQ(registro.Descricao, QStringLiteral("CHAPISCO"));
    // The item holds 100.000 nested lists, closed properly, so the page is valid. A reader that
    // called itself once per level could run out of stack here.
    const std::string fundo = R"({"dados":[{"codigo":"1","x":)" + std::string(100000, '[') +
                              std::string(100000, ']') + "}]}";
    // The reader has to get past the whole nesting and still report the item as found.
    EXPECT_EQ(LerItemDaPagina(fundo, {TIPO_INSUMO, QStringLiteral("1")}, registro),
              ELeituraPagina::Encontrado);
}

} // namespace
