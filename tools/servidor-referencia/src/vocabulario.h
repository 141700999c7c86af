#pragma once

// Vocabulário do protocolo: estados e seus ids, regimes, datas e os registros de item da resposta.

#include "catalogo.h"

#include <optional>
#include <string>
#include <vector>

namespace velquin::referencia {

// Os 27 estados ordenados pela sigla: o id é a posição (1..27); 28 é "BR".
const std::vector<std::string>& SiglasEstados();
inline constexpr int ID_BR = 28;
std::optional<int> IdDoEstado(const std::string& sigla); // "BR" → 28
std::string SiglaDoEstado(int id);                       // "" fora de 1..28
bool EstadoConhecido(const std::string& sigla);          // só os 27

// Estado da requisição: UF conhecida, ou "BR" quando aceitoBr. Senão 422.
std::string ValidarEstado(const std::string& estado, bool aceitaBr);
// "DESONERADO" → "D", "NAO_DESONERADO" → "N", "SEM_ENCARGOS" → "S", "TODOS" → "". Senão 422.
std::string ValidarRegime(const std::string& regime, bool aceitaTodos);
// Mês da referência "YYYY-MM-01"; vazia → o mês mais novo. Formato inválido → 422.
std::string ValidarReferencia(const TCatalogo& catalogo, const std::string& referencia);

// Preço arredondado a duas casas, como sai em toda resposta.
double ArredondarPreco(double valor);
// Número JSON arredondado a duas casas, ou null.
Json Preco(const std::optional<double>& valor);
// "C" → "COLETADO" etc.; outra origem (ou nenhuma) → nulo.
const char* OrigemPorExtenso(const std::string& origem);
// Insumo coletado é representativo; o de coeficiente (ou atribuído) é representado. Sem origem,
// não se sabe (nulo).
std::optional<bool> OrigemRepresentativa(const std::string& origem);
// Variação de um mês para o outro em porcentagem, duas casas; nula sem os dois preços ou com o
// anterior não positivo.
std::optional<double> VariacaoPercentual(const std::optional<double>& atual,
                                         const std::optional<double>& antes);

} // namespace velquin::referencia
