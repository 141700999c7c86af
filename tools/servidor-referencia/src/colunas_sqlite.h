#pragma once

// Colunas do catálogo que podem vir NULL: sem preço é nullopt, sem texto é "".

#include <SQLiteCpp/SQLiteCpp.h>
#include <optional>
#include <string>

namespace velquin::referencia {

inline std::optional<double> ColunaReal(const SQLite::Column& c) {
    if (c.isNull())
        return std::nullopt;
    return c.getDouble();
}

inline std::string ColunaTexto(const SQLite::Column& c) {
    return c.isNull() ? std::string() : c.getString();
}

} // namespace velquin::referencia
