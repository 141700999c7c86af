#pragma once

// Textos do serviço: normalização para busca, CSV comprimido e datas de referência.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velquin::referencia {

// Maiúsculas ASCII sem acentos, espaços repetidos reduzidos a um: "Cimento  pórtland" → "CIMENTO
// PORTLAND". A letra composta (NFC) e a decomposta (NFD, letra e acento combinante) dão o mesmo.
std::string NormalizarBusca(const std::string& texto);
// Palavras da busca já normalizadas.
std::vector<std::string> PalavrasBusca(const std::string& texto);

// Divide uma linha CSV separada por ';' com aspas como o módulo csv do Python escreve.
std::vector<std::string> DividirCsv(const std::string& linha);
// Lê um arquivo .gz linha a linha (sem o '\n'); lança std::runtime_error se não abrir.
void LerLinhasGz(const std::string& caminho, const std::function<void(const std::string&)>& linha);

// "2024-10" ↔ "2024-10-01". Nulo quando a data não tem o formato YYYY-MM-01 com mês válido.
std::optional<std::string> MesDaReferencia(const std::string& referencia);
std::string ReferenciaDoMes(const std::string& mes);
// Mês anterior do calendário: "2024-01" → "2023-12".
std::string MesAnterior(const std::string& mes);
// Meses entre dois "YYYY-MM" (b − a).
int DiferencaMeses(const std::string& a, const std::string& b);

// Código numérico de texto só com dígitos (zeros à esquerda ignorados); nulo fora de 1..2^31−1.
std::optional<int> CodigoNumerico(const std::string& texto);

} // namespace velquin::referencia
