#pragma once

#include <nlohmann/json.hpp>

namespace velquin {

// A ordem dos membros importa no corpo das requisições e no texto guardado no cache.
using Json = nlohmann::ordered_json;

} // namespace velquin
