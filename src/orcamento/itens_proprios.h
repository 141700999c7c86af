#pragma once

// As regras dos itens próprios do escritório: o código (nunca só dígitos, para não se
// confundir com um do SINAPI), o que um item precisa ter para valer, a linha do orçamento que
// ele dá, a fonte que a grade mostra, a edição de um campo na grade e a mescla de uma
// biblioteca carregada com os itens que o orçamento já tem.

#include "orcamento/colagem_orcamento.h"
#include "orcamento/orcamento.h"
#include "orcamento/totais_orcamento.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace velquin {

inline constexpr qsizetype TAMANHO_MAXIMO_CODIGO_PROPRIO = 20;
inline constexpr qsizetype TAMANHO_MAXIMO_DESCRICAO_PROPRIA = 500;
inline constexpr qsizetype TAMANHO_MAXIMO_UNIDADE_PROPRIA = 20;
inline constexpr qsizetype TAMANHO_MAXIMO_TEXTO_COTACAO = 200;
// Itens próprios num orçamento ou numa biblioteca, no máximo.
inline constexpr size_t MAXIMO_ITENS_PROPRIOS = 10000;

// O código aparado e em maiúsculas ("p-0001 " → "P-0001"); vazio quando não serve: letras sem
// acento, dígitos, "-", "." e "/", até 20 caracteres e ao menos uma letra.
QString NormalizarCodigoProprio(const QString& texto);
// O motivo, em português, de o texto não servir como código próprio; vazio quando serve.
QString MotivoCodigoProprio(const QString& texto);
// O primeiro "P-0001", "P-0002"... que nenhum dos itens usa.
QString ProximoCodigoProprio(const std::vector<TItemProprio>& itens);
// O primeiro "C-0001", "C-0002"... que nem os itens próprios nem as composições próprias usam.
QString ProximoCodigoComposicao(const TOrcamento& orcamento);

// O item vale (código, descrição, unidade, ao menos um preço, a cotação com fornecedor e
// data)? Em falha, a mensagem ao usuário.
bool ValidarItemProprio(const TItemProprio& item, QString& mensagem);

const TItemProprio* ProcurarItemProprio(const std::vector<TItemProprio>& itens,
                                        const QString& codigo);
const TComposicaoPropria*
ProcurarComposicaoPropria(const std::vector<TComposicaoPropria>& composicoes,
                          const QString& codigo);

// O item de uma linha de tipo próprio: o da lista do orçamento ou, se ela não o tem (um
// arquivo editado à mão), um feito da própria linha, de fonte "Próprio".
TItemProprio ItemDaLinha(const TLinhaOrcamento& linha, const std::vector<TItemProprio>& itens);

// A linha do orçamento (quantidade 1) com a descrição, a unidade e os preços do item.
TLinhaOrcamento LinhaDeItemProprio(const TItemProprio& item);
// A linha com a descrição, a unidade e os preços do item; a quantidade e o resto ficam.
TLinhaOrcamento LinhaAtualizada(TLinhaOrcamento linha, const TItemProprio& item);

// "SINAPI", "Cotação" ou "Próprio"; vazio nas etapas.
QString TextoFonte(const TLinhaOrcamento& linha, const std::vector<TItemProprio>& itens);
QString TextoFonte(EFonteItemProprio fonte);

// Um preço digitado (vírgula decimal, até 4 casas); vazio é "sem preço". Em falha, a mensagem.
bool LerPrecoProprio(const QString& texto, std::optional<TPreco>& preco, QString& mensagem);

// O preço digitado na grade para o regime mostrado. Um item com o mesmo preço em todos os
// regimes ("um preço para todos") muda em todos; senão só no regime mostrado. Vazio apaga o
// preço desse regime ("sem preço"), nunca zera.
bool DefinirPrecoProprio(TItemProprio& item, int regime, const QString& texto, QString& mensagem);

// O código é de um item próprio (tem letra), não do SINAPI (só dígitos).
bool EhCodigoProprio(const QString& codigo);

// A linha de um item colado com código próprio: a do insumo ou da composição própria do
// orçamento com esse código, com a quantidade, a conta, a observação e o fornecimento colados.
// Sem o item no orçamento, ou com o tipo colado de outro ("Composição" num insumo próprio):
// false e o motivo (sem o número da linha).
bool LinhaPropriaColada(const TOrcamento& orcamento, const TItemColado& item,
                        TLinhaOrcamento& linha, QString& motivo);

// Onde o item próprio (insumo ou composição) com esse código é usado: as linhas do orçamento,
// pela numeração da grade, e as composições próprias que o levam. Vazio quando nada o usa;
// senão a frase que recusa a exclusão.
QString MotivoItemProprioEmUso(const TOrcamento& orcamento, const TTotaisOrcamento& totais,
                               const QString& codigo);

// Mescla de uma biblioteca carregada: códigos novos entram no fim; o mesmo item outra vez é
// ignorado; o mesmo código com outro conteúdo fica como está no orçamento (é o preço que as
// linhas usam) e vai para "Conflitantes", para que o usuário saiba quais não vieram. Uma
// composição que leva um insumo conflitante também não vem (o preço dela seria outro).
struct TMesclaItensProprios {
    std::vector<TItemProprio> Itens;
    std::vector<TComposicaoPropria> Composicoes;
    QStringList Acrescentados;
    QStringList Iguais;
    QStringList Conflitantes;
};
TMesclaItensProprios MesclarItensProprios(const TOrcamento& atual,
                                          const std::vector<TItemProprio>& itens,
                                          const std::vector<TComposicaoPropria>& composicoes);
// O que a mescla fez, para a mensagem ao usuário.
QString TextoMescla(const TMesclaItensProprios& mescla, const QString& nome);

} // namespace velquin
