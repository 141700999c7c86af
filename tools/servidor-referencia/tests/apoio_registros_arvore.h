#pragma once

// A resposta da busca como o serviço a montava antes da escrita direta: uma árvore nlohmann por
// item, cada registro com os seus membros, e o dump da árvore inteira. Fica só nos testes, como
// oráculo: a escrita direta tem de dar estes bytes.

#include "catalogo.h"

#include <string>

namespace velquin::referencia::teste {

std::string BuscaComoArvore(const TCatalogo& catalogo, const TFiltroBusca& filtro,
                            bool detalheInsumo);

} // namespace velquin::referencia::teste
