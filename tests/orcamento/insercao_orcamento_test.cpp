// Onde entram os itens novos: no fim da etapa da linha atual (ou da própria etapa), no fim do
// orçamento quando nenhuma etapa é a atual, e a frase que diz onde.

#include "orcamento/insercao_orcamento.h"

#include <gtest/gtest.h>

using namespace velquin;

namespace {

TLinhaOrcamento Item(const char* codigo) {
    TLinhaOrcamento linha;
    linha.TipoItem = TIPO_INSUMO;
    linha.Codigo = QString::fromLatin1(codigo);
    return linha;
}

// 0 e 1 soltos no primeiro nível; etapa 3 "Fundações" (2) com 3 e 4; etapa 4 "Alvenaria" (5)
// com 6.
std::vector<TLinhaOrcamento> ComEtapas() {
    return {Item("10"), Item("11"), NovaEtapa(QStringLiteral("Fundações")),
            Item("12"), Item("13"), NovaEtapa(QStringLiteral("Alvenaria")),
            Item("14")};
}

std::vector<TLinhaOrcamento> SoItens() {
    return {Item("10"), Item("11"), Item("12")};
}

std::vector<TLinhaOrcamento> EtapaVaziaNoMeio() {
    return {NovaEtapa(QStringLiteral("Serviços preliminares")),
            NovaEtapa(QStringLiteral("Fundações")), Item("12")};
}

struct CasoInsercao {
    const char* Nome;
    std::vector<TLinhaOrcamento> (*Linhas)();
    std::optional<size_t> Atual;
    size_t Posicao;
    std::optional<size_t> Etapa;
    const char* Texto;
};

class Insercao : public testing::TestWithParam<CasoInsercao> {};

TEST_P(Insercao, NoFimDaEtapaAtualOuDoOrcamento) {
    const CasoInsercao& c = GetParam();
    TOrcamento orcamento;
    orcamento.Linhas = c.Linhas();
    const TLugarInsercao lugar = PlanejarInsercao(orcamento.Linhas, c.Atual);
    EXPECT_EQ(lugar.Posicao, c.Posicao);
    EXPECT_EQ(lugar.Etapa, c.Etapa);
    EXPECT_EQ(TextoLugarInsercao(orcamento.Linhas, CalcularTotais(orcamento), lugar),
              QString::fromUtf8(c.Texto));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Insercao,
    testing::Values(
        // Item no meio de uma etapa: vai para o fim dela, não para logo depois dele.
        CasoInsercao{"item_no_meio_da_etapa", ComEtapas, 3, 5, 2, "no fim da etapa 3 (Fundações)"},
        CasoInsercao{"ultimo_item_da_etapa", ComEtapas, 4, 5, 2, "no fim da etapa 3 (Fundações)"},
        CasoInsercao{"a_propria_etapa", ComEtapas, 2, 5, 2, "no fim da etapa 3 (Fundações)"},
        CasoInsercao{"ultima_etapa", ComEtapas, 6, 7, 5, "no fim da etapa 4 (Alvenaria)"},
        // Item solto antes da primeira etapa: nenhuma etapa é a atual, vai para o fim (que é
        // da última etapa).
        CasoInsercao{"item_solto", ComEtapas, 0, 7, 5,
                     "no fim do orçamento, na etapa 4 (Alvenaria)"},
        CasoInsercao{"sem_linha_atual", ComEtapas, std::nullopt, 7, 5,
                     "no fim do orçamento, na etapa 4 (Alvenaria)"},
        CasoInsercao{"linha_atual_fora", ComEtapas, 99, 7, 5,
                     "no fim do orçamento, na etapa 4 (Alvenaria)"},
        // Sem etapas, sempre no fim, mesmo com a primeira linha atual.
        CasoInsercao{"sem_etapas_primeira", SoItens, 0, 3, std::nullopt, "no fim do orçamento"},
        CasoInsercao{"sem_etapas_ultima", SoItens, 2, 3, std::nullopt, "no fim do orçamento"},
        CasoInsercao{"orcamento_vazio", [] { return std::vector<TLinhaOrcamento>{}; }, std::nullopt,
                     0, std::nullopt, "no fim do orçamento"},
        // Etapa vazia: os itens entram logo abaixo dela, antes da etapa seguinte.
        CasoInsercao{"etapa_vazia", EtapaVaziaNoMeio, 0, 1, 0,
                     "no fim da etapa 1 (Serviços preliminares)"}),
    [](const testing::TestParamInfo<CasoInsercao>& info) { return std::string(info.param.Nome); });

} // namespace
