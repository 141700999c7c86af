#pragma once

// Linhas do orçamento copiadas para uma planilha (Ctrl+C na grade): texto com as células
// separadas por tabulação e uma linha por linha do orçamento, sob um cabeçalho com os títulos
// que a colagem reconhece (colagem_orcamento.h). Vai item, tipo, código, descrição, unidade,
// quantidade, preço unitário e total dos três regimes (sem BDI), memória de cálculo, observação,
// a marca de fornecimento ("Sim" ou vazio) e a fonte ("SINAPI", "Cotação", "Próprio"), na ordem
// e com os títulos da saída ESaidaOrcamento::Copia (colunas_orcamento.h); as etapas vão com o
// subtotal. Números com vírgula
// decimal e sem separador de milhar nem "R$", para que a planilha os leia como números; colado de
// volta num orçamento, dá as mesmas linhas.

#include "orcamento/orcamento.h"
#include "orcamento/totais_orcamento.h"

#include <QString>
#include <vector>

namespace velquin {

// "linhas" são índices em orcamento.Linhas, na ordem em que saem.
QString CopiarLinhasOrcamento(const TOrcamento& orcamento, const TTotaisOrcamento& totais,
                              const std::vector<size_t>& linhas);

} // namespace velquin
