// Respostas malformadas das operações de detalhe (regra D): composição, composição explodida,
// histórico de preços e comparação por estado. VELQUIN_CASOS=N; VELQUIN_SEMENTE=S.

#include "confiabilidade/conferencia_servico.h"

using namespace velquin::teste;

INSTANTIATE_TEST_SUITE_P(
    Detalhes, RespostasMalformadas,
    ::testing::ValuesIn(Operacoes({"ConsultarComposicao", "ConsultarComposicaoExplodida",
                                   "ConsultarHistoricoPrecos", "CompararPrecosEstados"})),
    NomeDaOperacao);
