#pragma once

// Preços dos itens do orçamento num contexto (estado, referência). Uma consulta por item
// distinto: a página do item pelo código, com o regime "TODOS" (uma resposta traz o preço de
// todos os regimes), lida primeiro do cache de consultas e gravada nele quando vem do serviço,
// sob o mesmo tipo e a mesma chave que as abas de pesquisa montariam para essa página
// (código|estado|referência|1|1). Nada muda no orçamento aqui: quem chama aplica o resultado
// inteiro de uma vez, ou nada (cancelamento ou falha deixam os preços anteriores).

#include "orcamento/itens_orcamento.h"
#include "orcamento/orcamento.h"

#include <QString>
#include <functional>
#include <unordered_map>
#include <vector>

namespace velquin {

struct TItemPrecificado {
    bool Encontrado = false; // o contexto tem o item (com ou sem preço em cada regime)
    QString Descricao;
    QString Unidade;
    TPrecosItem Precos;
    QString Motivo; // quando não foi encontrado
};

enum class EFimPrecificacao { Concluida, Cancelada, Falhou };

struct TResultadoPrecificacao {
    EFimPrecificacao Fim = EFimPrecificacao::Concluida;
    QString Mensagem; // da operação do serviço, quando falhou
    std::unordered_map<TItemCatalogo, TItemPrecificado, THashItemCatalogo> Itens;
    int DoCache = 0;
    int DoServico = 0;
};

// Chamado depois de cada item; devolver false cancela.
using TProgressoPrecificacao = std::function<bool(int feitos, int total)>;

TResultadoPrecificacao PrecificarItens(const std::vector<TItemCatalogo>& itens,
                                       const QString& estado, const QString& referencia,
                                       const TProgressoPrecificacao& progresso = {});

// Chave do cache da página de um item (a da pesquisa desse código, uma por página).
QString ChavePrecoItem(const QString& codigo, const QString& estado, const QString& referencia);

// As linhas com os preços, a descrição e a unidade do resultado; um item que o contexto não
// tem fica sem preço em todos os regimes (nunca com zero). As etapas não mudam.
std::vector<TLinhaOrcamento> LinhasPrecificadas(const std::vector<TLinhaOrcamento>& linhas,
                                                const TResultadoPrecificacao& resultado);

} // namespace velquin
