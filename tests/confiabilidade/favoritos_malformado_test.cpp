// Respostas malformadas das operações de favoritos (regra F). VELQUIN_CASOS=N;
// VELQUIN_SEMENTE=S.

#include "confiabilidade/conferencia_servico.h"

using namespace velquin::teste;

// Runs the shared RespostasMalformadas suite over the six favorites operations, picked by names
// that match the Nome texts in OperacoesDoServico, so renaming a row there means changing this
// list as well.
INSTANTIATE_TEST_SUITE_P(Favoritos, RespostasMalformadas,
                         ::testing::ValuesIn(Operacoes({"ObterReferenciasFavoritos",
                                                        "VerificarFavorito", "AdicionarFavorito",
                                                        "RemoverFavorito", "ListarFavoritosInsumos",
                                                        "ListarFavoritosComposicoes"})),
                         NomeDaOperacao);
