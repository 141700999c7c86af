#pragma once

// As composições do escritório: o que uma precisa ter para valer, o preço unitário de cada
// regime (a soma de coeficiente × preço de cada item, no estado e mês do orçamento), os itens
// do SINAPI que a precificação consulta por elas e os preços novos que ela lhes dá.

#include "domain/explosao_composicao.h"
#include "orcamento/precificacao.h"

#include <QString>
#include <optional>
#include <vector>

namespace velquin {

inline constexpr size_t MAXIMO_ITENS_COMPOSICAO_PROPRIA = 500;
// Os itens de todas as composições próprias juntas, no orçamento ou na biblioteca.
inline constexpr size_t MAXIMO_ITENS_EM_COMPOSICOES_PROPRIAS = 100000;

// Os coeficientes têm as casas dos da composição explodida (explosao_composicao.h).
// Código, descrição, unidade e itens (ao menos um, sem repetir, coeficiente acima de zero, os
// próprios existentes na lista); o código não pode ser o de um insumo próprio. Em falha, a
// mensagem ao usuário.
bool ValidarComposicaoPropria(const TComposicaoPropria& composicao,
                              const std::vector<TItemProprio>& proprios, QString& mensagem);

// Os limites das listas inteiras: até 10.000 insumos próprios, 10.000 composições próprias e
// 100.000 itens nas composições juntas. Em falha, a mensagem ao usuário.
bool ValidarLimitesProprios(const std::vector<TItemProprio>& itens,
                            const std::vector<TComposicaoPropria>& composicoes, QString& mensagem);
// Preços do item em cada regime: nos do SINAPI, os da última precificação; nos próprios, os da
// lista de itens próprios (sem preço quando ela não o tem).
TPrecosItem PrecosDoItem(const TItemComposicaoPropria& item,
                         const std::vector<TItemProprio>& proprios);
// ARRED(coeficiente × preço do item; 4 casas) no regime: a parcela do item no preço da
// composição; vazio quando o item não tem preço nele.
std::optional<TPreco> ParcelaDoItem(const TItemComposicaoPropria& item,
                                    const std::vector<TItemProprio>& proprios, int regime);
// "SINAPI" nos itens do SINAPI; nos próprios, a fonte do insumo ("Cotação" ou "Próprio").
QString TextoFonteItem(const TItemComposicaoPropria& item,
                       const std::vector<TItemProprio>& proprios);

// As composições próprias que as linhas do orçamento usam, na ordem da primeira linha de cada
// uma (as que só estão na biblioteca do orçamento ficam de fora).
std::vector<const TComposicaoPropria*> ComposicoesUsadas(const TOrcamento& orcamento);

// Preço unitário de cada regime: soma de ARRED(coeficiente × preço do item; 4 casas). Um item
// sem preço num regime deixa a composição sem preço nele (nunca uma soma parcial).
TPrecosItem PrecosDaComposicao(const TComposicaoPropria& composicao,
                               const std::vector<TItemProprio>& proprios);

// Os itens do SINAPI das composições, distintos, na ordem da primeira aparição.
std::vector<TItemCatalogo> ItensDasComposicoes(const std::vector<TComposicaoPropria>& composicoes);

// O que a precificação do orçamento consulta: os itens do SINAPI das linhas e os das
// composições próprias, distintos, nessa ordem.
std::vector<TItemCatalogo> ItensParaPrecificar(const TOrcamento& orcamento);

// As composições com os preços do resultado nos itens do SINAPI; um que o contexto não tem fica
// sem preço (nunca zero); um que o resultado não traz fica como estava.
std::vector<TComposicaoPropria>
ComposicoesPrecificadas(const std::vector<TComposicaoPropria>& composicoes,
                        const TResultadoPrecificacao& resultado);

// As linhas de composições próprias com a descrição, a unidade e os preços refeitos; as outras
// linhas não mudam.
std::vector<TLinhaOrcamento>
LinhasComComposicoes(std::vector<TLinhaOrcamento> linhas,
                     const std::vector<TComposicaoPropria>& composicoes,
                     const std::vector<TItemProprio>& proprios);

} // namespace velquin
