#pragma once

// O registro de um item numa página de resposta (insumos ou composições), lido do texto JSON
// sem montar o documento inteiro: a precificação lê milhares dessas páginas do cache, e montar
// cada uma custaria mais que a própria leitura do cache. Vale o mesmo que ler o JSON: texto que
// não é um objeto com a lista "dados" não é uma página.

#include "orcamento/itens_orcamento.h"

#include <QString>
#include <string>

namespace velquin {

struct TRegistroItem {
    QString Descricao; // "nome" dos insumos, "descricao" das composições
    QString Unidade;
    TPrecosItem Precos; // ausente, nulo ou ilegível: sem preço nesse regime, nunca zero
};

enum class ELeituraPagina { NaoEPagina, SemOItem, Encontrado };

// O primeiro registro da lista "dados" cujo código é o do item.
ELeituraPagina LerItemDaPagina(const std::string& texto, const TItemCatalogo& item,
                               TRegistroItem& registro);

} // namespace velquin
