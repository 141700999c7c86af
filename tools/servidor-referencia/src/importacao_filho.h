#pragma once

// A importação num processo filho: o heap dela (o SQLite em memória com 256 MB de cache e o
// mapa dos 640 mil preços) morre com o filho, e o serviço parte do banco gravado com a mesma
// memória de uma partida que já o encontrou pronto.

#include "importacao.h"

#include <string>

namespace velquin::referencia {

// ImportarCatalogo num filho (fork). Com outras threads no processo o filho herdaria travas
// seguradas por elas: aí importa aqui mesmo. Lança std::runtime_error com o erro do filho.
TResumoImportacao ImportarCatalogoNumFilho(const std::string& fonte, const std::string& banco);

} // namespace velquin::referencia
