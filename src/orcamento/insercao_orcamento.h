#pragma once

// Onde entram os itens novos do orçamento (das grades, da colagem): no fim da etapa atual — a
// etapa da linha atual, ou ela mesma —, ou no fim do orçamento quando nenhuma etapa é a atual.
// Nunca no meio de uma etapa: quem adiciona espera achar o item no fim, e a frase do status diz
// onde ele foi parar.

#include "orcamento/orcamento.h"
#include "orcamento/totais_orcamento.h"

#include <optional>
#include <vector>

namespace velquin {

struct TLugarInsercao {
    size_t Posicao = 0;          // antes desta linha (o tamanho do orçamento: no fim)
    std::optional<size_t> Etapa; // a linha da etapa que recebe os itens, se alguma
    bool FimDoOrcamento = false; // nenhuma etapa era a atual: foi para o fim
};

// "atual": a linha atual da grade (vazio ou fora do orçamento: nenhuma).
TLugarInsercao PlanejarInsercao(const std::vector<TLinhaOrcamento>& linhas,
                                std::optional<size_t> atual);

// "no fim da etapa 2 (Fundações)", "no fim do orçamento", "no fim do orçamento, na etapa 3
// (Acabamento)"; a numeração é a de "totais", do orçamento antes da inserção.
QString TextoLugarInsercao(const std::vector<TLinhaOrcamento>& linhas,
                           const TTotaisOrcamento& totais, const TLugarInsercao& lugar);

} // namespace velquin
