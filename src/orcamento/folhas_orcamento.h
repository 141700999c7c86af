#pragma once

// As folhas que acompanham as duas planilhas XLSX do orçamento (a de trabalho e a da obra), só
// quando há o que mostrar. "Memória de cálculo": as linhas com conta ou observação, com o
// item, o código, a descrição, a unidade, a conta, a observação e a quantidade que ela dá (as
// colunas da saída ESaidaOrcamento::Memoria, colunas_orcamento.h). "Composições próprias":
// cada composição própria que as linhas usam, numa linha de destaque com o seu preço, e os
// seus itens embaixo (código, fonte, descrição, unidade, coeficiente e preço unitário); o preço
// da composição é a fórmula que soma ARRED(coeficiente × preço; 4) dos itens, a regra do
// programa (composicoes_proprias.h), com o valor que ele calculou.

#include "exportacao/tabela_exportacao.h"
#include "orcamento/totais_orcamento.h"

#include <QString>
#include <optional>

namespace velquin {

// Vazio quando nenhuma linha tem conta nem observação.
std::optional<TTabelaExportacao> FolhaMemoriaCalculo(const TOrcamento& orcamento,
                                                     const TTotaisOrcamento& totais,
                                                     const QString& titulo);

// "regime": o do orçamento, na planilha da obra; -1 põe os três lado a lado (a de trabalho).
// Vazio quando as linhas não usam composição própria.
std::optional<TTabelaExportacao> FolhaComposicoesProprias(const TOrcamento& orcamento, int regime,
                                                          const QString& titulo);

} // namespace velquin
