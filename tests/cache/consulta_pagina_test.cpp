// Uma página cache primeiro: o que vem do cache, o que vai ao serviço, o que é gravado e sob
// que chave, e o que uma falha deixa como estava.

#include "cache/cache_consultas.h"
#include "cache/consulta_pagina.h"
#include "support/perfil_temporario.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Exercises ConsultarPaginaComCache with a real cache in a temporary profile and a lambda standing
// in for the service, then checks the key that ChavePagina builds. Each cache case seeds an entry
// or none, makes one call, and compares the result, the origin, the number of service calls and
// what remains stored. The key cases need no cache, since they only turn a request into text. This
// printer sits in the global namespace, where QString lives, because GoogleTest finds PrintTo by
// argument-dependent lookup.
inline void PrintTo(const QString& texto, std::ostream* saida) {
    *saida << '"' << texto.toStdString() << '"';
}

namespace velquin {
namespace {

using teste::PerfilTemporario;

const QString kInsumo = QStringLiteral("INSUMO");
// The stored page carries "codigo" 1 and the service page carries 2, so comparing the answer also
// shows which source it came from.
const char* const PAGINA_GUARDADA =
    R"({"pagina":1,"total_paginas":1,"total_resultados":1,"dados":[{"codigo":"1"}]})";
const char* const PAGINA_DO_SERVICO =
    R"({"success":true,"pagina":1,"total_paginas":1,"total_resultados":1,"dados":[{"codigo":"2"}]})";
// Lacks "dados" and says "success" false, yet the lambda still returns true for it: the call
// counts as a success, but the reply must not reach the cache.
const char* const SEM_LISTA = R"({"success":false,"pagina":1,"total_paginas":7})";
const QString FALHA = QStringLiteral("Erro ao consultar os insumos. Verifique sua conexão.");

// These values must match the key written out in LeituraEGravacao: "cimento", "SP", the date,
// limit 20 and page 1 give "cimento|SP|2025-03-01|20|1".
TPedidoPagina Pedido() {
    TPedidoPagina pedido;
    pedido.Pesquisa = QStringLiteral("cimento");
    pedido.Estado = QStringLiteral("SP");
    pedido.Regime = QStringLiteral("TODOS");
    pedido.Referencia = QStringLiteral("2025-03-01");
    pedido.Pagina = 1;
    pedido.Limite = 20;
    return pedido;
}

struct CasoCachePrimeiro {
    const char* nome;
    const char* guardado; // nullptr: nada guardado sob a chave
    bool lerCache;
    const char* servico; // nullptr: a operação falha
    bool sucesso;
    EOrigemPagina origem;
    int consultas;
    // Parsed as JSON before the comparison, so the text "null" stands for a null Json value, not
    // for a string.
    const char* resposta;       // a resposta devolvida ("null" na falha)
    const char* guardadoDepois; // nullptr: nada guardado
};

void PrintTo(const CasoCachePrimeiro& caso, std::ostream* saida) {
    *saida << caso.nome;
}

class CachePrimeiro : public testing::TestWithParam<CasoCachePrimeiro> {
protected:
    // The profile is created before the cache opens, and TearDown closes the cache before dropping
    // the profile, so the profile outlives the open cache. If opening fails, the fatal assertion
    // skips the test body, but TearDown still runs.
    void SetUp() override {
        FPerfil = std::make_unique<PerfilTemporario>();
        QString motivo;
        ASSERT_TRUE(AbrirCache(motivo)) << motivo.toStdString();
    }
    void TearDown() override {
        FecharCache();
        FPerfil.reset();
    }
    std::unique_ptr<PerfilTemporario> FPerfil;
};

TEST_P(CachePrimeiro, LeituraEGravacao) {
    const CasoCachePrimeiro& c = GetParam();
    // Written out instead of computed with ChavePagina, so an error in the key cannot hide by
    // appearing on both sides of the comparison.
    const QString chave = QStringLiteral("cimento|SP|2025-03-01|20|1");
    QString motivo;
    // The text is seeded as it is, even "{truncado": the cases with unusable entries rely on
    // GravarCache accepting text that is not valid JSON.
    if (c.guardado) {
        ASSERT_TRUE(GravarCache(kInsumo, chave, c.guardado, motivo));
    }

    int consultas = 0;
    const ConsultaPagina consultar = [&](const TPedidoPagina& pedido, Json& resposta,
                                         QString& mensagem) {
        // Counted by reference on entry, before the failure branch, so a failed query also counts
        // as 1 and a cache hit must leave 0.
        ++consultas;
        EXPECT_EQ(ChavePagina(pedido), chave); // o pedido chega à operação como foi feito
        EXPECT_EQ(pedido.Regime, QStringLiteral("TODOS"));
        if (!c.servico) {
            mensagem = FALHA;
            return false;
        }
        resposta = Json::parse(c.servico);
        return true;
    };

    // Starts with content no case expects, so the answer has to be replaced on every path,
    // including the failure, which must leave null.
    Json resposta = Json::parse(R"({"antes":true})");
    // Starts at the opposite of the expected origin. For a case expecting Cache it begins as
    // Servico, so a call that forgets to set it fails.
    EOrigemPagina origem =
        c.origem == EOrigemPagina::Cache ? EOrigemPagina::Servico : EOrigemPagina::Cache;
    QString mensagem;
    EXPECT_EQ(ConsultarPaginaComCache(kInsumo, Pedido(), c.lerCache, consultar, resposta, origem,
                                      mensagem),
              c.sucesso);
    EXPECT_EQ(origem, c.origem);
    EXPECT_EQ(consultas, c.consultas);
    EXPECT_EQ(resposta, Json::parse(c.resposta));
    // On failure the message written by the lambda must arrive unchanged; on success it must stay
    // empty, even when an unusable entry was found on the way.
    EXPECT_EQ(mensagem, c.sucesso ? QString() : FALHA);

    std::string guardado;
    const bool temGuardado = LerCache(kInsumo, chave, guardado);
    EXPECT_EQ(temGuardado, c.guardadoDepois != nullptr);
    if (temGuardado && c.guardadoDepois) {
        // With exceptions off, broken stored text gives a discarded value and a failed check
        // instead of an exception. Comparing parsed values ignores spacing and member order.
        const Json lido = Json::parse(guardado, nullptr, false);
        const Json esperado = Json::parse(c.guardadoDepois, nullptr, false);
        EXPECT_EQ(lido, esperado) << guardado;
    }
    // Nada vai para o outro tipo.
    EXPECT_FALSE(LerCache(QStringLiteral("COMPOSICAO"), chave, guardado));
}

// The flag lerCache only skips the read: with it false, a good service page still replaces the
// entry, while a reply without the list or a failure leaves "codigo" 1 stored. Entries that are
// not an object, are truncated or lack the list lead to one query and are overwritten.
INSTANTIATE_TEST_SUITE_P(
    Casos, CachePrimeiro,
    testing::Values(
        CasoCachePrimeiro{"acerto não consulta", PAGINA_GUARDADA, true, PAGINA_DO_SERVICO, true,
                          EOrigemPagina::Cache, 0, PAGINA_GUARDADA, PAGINA_GUARDADA},
        CasoCachePrimeiro{"falta consulta e grava", nullptr, true, PAGINA_DO_SERVICO, true,
                          EOrigemPagina::Servico, 1, PAGINA_DO_SERVICO, PAGINA_DO_SERVICO},
        CasoCachePrimeiro{"sem ler o cache, a do serviço substitui a guardada", PAGINA_GUARDADA,
                          false, PAGINA_DO_SERVICO, true, EOrigemPagina::Servico, 1,
                          PAGINA_DO_SERVICO, PAGINA_DO_SERVICO},
        CasoCachePrimeiro{"guardado que não é objeto vale como falta", "[1,2,3]", true,
                          PAGINA_DO_SERVICO, true, EOrigemPagina::Servico, 1, PAGINA_DO_SERVICO,
                          PAGINA_DO_SERVICO},
        CasoCachePrimeiro{"guardado truncado vale como falta", "{truncado", true, PAGINA_DO_SERVICO,
                          true, EOrigemPagina::Servico, 1, PAGINA_DO_SERVICO, PAGINA_DO_SERVICO},
        CasoCachePrimeiro{"guardado sem lista vale como falta",
                          R"({"pagina":2,"total_paginas":2,"total_resultados":3})", true,
                          PAGINA_DO_SERVICO, true, EOrigemPagina::Servico, 1, PAGINA_DO_SERVICO,
                          PAGINA_DO_SERVICO},
        CasoCachePrimeiro{"resposta sem lista volta e não é gravada", nullptr, true, SEM_LISTA,
                          true, EOrigemPagina::Servico, 1, SEM_LISTA, nullptr},
        CasoCachePrimeiro{"resposta sem lista não apaga a guardada", PAGINA_GUARDADA, false,
                          SEM_LISTA, true, EOrigemPagina::Servico, 1, SEM_LISTA, PAGINA_GUARDADA},
        CasoCachePrimeiro{"falha do serviço", nullptr, true, nullptr, false, EOrigemPagina::Servico,
                          1, "null", nullptr},
        CasoCachePrimeiro{"falha sem ler o cache deixa a guardada", PAGINA_GUARDADA, false, nullptr,
                          false, EOrigemPagina::Servico, 1, "null", PAGINA_GUARDADA}),
    [](const testing::TestParamInfo<CasoCachePrimeiro>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, and the
        // descriptions have spaces and accents. The index gives caso_0 to caso_9, and PrintTo
        // shows the description.
        return "caso_" + std::to_string(info.index);
    });

struct CasoChave {
    const char* pesquisa;
    const char* estado;
    const char* referencia;
    int limite;
    int pagina;
    const char* chave;
};

class ChaveDaPagina : public testing::TestWithParam<CasoChave> {};

TEST_P(ChaveDaPagina, CamposNaOrdem) {
    const CasoChave& c = GetParam();
    TPedidoPagina pedido;
    pedido.Pesquisa = QString::fromUtf8(c.pesquisa);
    pedido.Estado = QString::fromUtf8(c.estado);
    pedido.Referencia = QString::fromUtf8(c.referencia);
    pedido.Limite = c.limite;
    pedido.Pagina = c.pagina;
    // The same request is reused with three regimes, the empty one included, and each must give
    // the identical key.
    for (const char* regime : {"TODOS", "DESONERADO", ""}) {
        pedido.Regime = QString::fromLatin1(regime); // o regime não faz parte da chave
        EXPECT_EQ(ChavePagina(pedido), QString::fromUtf8(c.chave));
    }
}

// Empty fields keep their separators: no search text gives "|BR|2025-03-01|50|3" and no reference
// gives "concreto|MG||100|12", so positions never shift. The limit comes before the page, and
// "Cimento" keeps its capital, making its key different from that of "cimento".
INSTANTIATE_TEST_SUITE_P(
    Pedidos, ChaveDaPagina,
    testing::Values(CasoChave{"cimento", "SP", "2025-03-01", 20, 1, "cimento|SP|2025-03-01|20|1"},
                    CasoChave{"", "BR", "2025-03-01", 50, 3, "|BR|2025-03-01|50|3"},
                    CasoChave{"Cimento", "SP", "2025-03-01", 20, 1, "Cimento|SP|2025-03-01|20|1"},
                    CasoChave{"concreto", "MG", "", 100, 12, "concreto|MG||100|12"}));

} // namespace
} // namespace velquin
