#pragma once

// O tipo JSON do programa (nlohmann::ordered_json), o mesmo em requisições, respostas e cache.

#include <nlohmann/json.hpp>

namespace velquin {

// A ordem dos membros importa no corpo das requisições e no texto guardado no cache.
using Json = nlohmann::ordered_json;

} // namespace velquin
