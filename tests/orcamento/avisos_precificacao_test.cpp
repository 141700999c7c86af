// As frases da precificação: os itens ausentes em ordem e com o tipo em maiúscula, só os não
// encontrados; a origem dos preços; e as composições entre as linhas, sem contar etapas.

#include "orcamento/avisos_precificacao.h"

#include <gtest/gtest.h>

using namespace velquin;

namespace {

// Sets the type, which is what the cases below vary; the code is the same for all of them.
TLinhaOrcamento Item(const QString& tipo) {
    TLinhaOrcamento l;
    l.TipoItem = tipo;
    l.Codigo = QStringLiteral("1");
    return l;
}

} // namespace

TEST(AvisosPrecificacao, AusentesEmOrdemSoOsNaoEncontrados) {
    TResultadoPrecificacao r;
    TItemPrecificado ausente;
    ausente.Motivo = QStringLiteral("não existe em PE, Outubro/2024");
    TItemPrecificado achado;
    achado.Encontrado = true;
    // The entries go in out of order and come out with the composition first, then the inputs by
    // code. Each line is the capitalised type, the code, a colon and Motivo as given.
    r.Itens[{TIPO_INSUMO, QStringLiteral("1379")}] = ausente;
    r.Itens[{TIPO_COMPOSICAO, QStringLiteral("87886")}] = ausente;
    // A found item shares the map with the missing ones and must produce no line: four entries,
    // three sentences.
    r.Itens[{TIPO_INSUMO, QStringLiteral("34")}] = achado;
    r.Itens[{TIPO_INSUMO, QStringLiteral("100")}] = ausente;
    EXPECT_EQ(ItensAusentes(r),
              (QStringList{QStringLiteral("Composição 87886: não existe em PE, Outubro/2024"),
                           QStringLiteral("Insumo 100: não existe em PE, Outubro/2024"),
                           QStringLiteral("Insumo 1379: não existe em PE, Outubro/2024")}));
    EXPECT_TRUE(ItensAusentes(TResultadoPrecificacao()).isEmpty());
}

TEST(AvisosPrecificacao, OrigemENomeDoTipo) {
    TResultadoPrecificacao r;
    r.DoCache = 3;
    r.DoServico = 1;
    EXPECT_EQ(OrigemDosPrecos(r), QStringLiteral("3 do cache local, 1 do serviço"));
    // The name alone is in lower case, for use inside a sentence; ItensAusentes is what
    // capitalises it at the start of a line.
    EXPECT_EQ(NomeDoTipo(TIPO_COMPOSICAO), QStringLiteral("composição"));
    EXPECT_EQ(NomeDoTipo(TIPO_INSUMO), QStringLiteral("insumo"));
}

struct CasoComposicao {
    const char* Nome;
    std::vector<TLinhaOrcamento> Linhas;
    bool Tem;
};

class ComposicaoNasLinhas : public testing::TestWithParam<CasoComposicao> {};

TEST_P(ComposicaoNasLinhas, SemContarEtapas) {
    EXPECT_EQ(TemComposicao(GetParam().Linhas), GetParam().Tem);
}

// A stage by itself is not a composition, even though it is not an input either. In the last case
// the composition comes after a stage and an input, so the search cannot stop at the first line.
INSTANTIATE_TEST_SUITE_P(
    Orcamento, ComposicaoNasLinhas,
    testing::Values(CasoComposicao{"vazio", {}, false},
                    CasoComposicao{"so_insumos", {Item(TIPO_INSUMO), Item(TIPO_PROPRIO)}, false},
                    CasoComposicao{"so_etapa", {NovaEtapa(QStringLiteral("Fundações"))}, false},
                    CasoComposicao{"com_composicao",
                                   {NovaEtapa(QStringLiteral("Fundações")), Item(TIPO_INSUMO),
                                    Item(TIPO_COMPOSICAO)},
                                   true}),
    [](const testing::TestParamInfo<CasoComposicao>& info) { return info.param.Nome; });
