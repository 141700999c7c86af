#pragma once

// Regras de dinheiro do orçamento, todas em inteiros: quantidade e preço unitário em décimos de
// milésimo (4 casas), totais em centavos. Nada passa por ponto flutuante binário, onde um
// centavo escorregaria numa soma de milhares de linhas. Arredondamento: metade para longe do
// zero (0,005 → 0,01), o mesmo da função ARRED das planilhas.

#include "domain/json.h"

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

namespace velquin {

// Centavos de real, em 128 bits: com os limites abaixo nenhuma soma de linhas estoura.
using TCentavos = __int128;

inline constexpr int CASAS_QUANTIDADE = 4;
inline constexpr int CASAS_PRECO = 4;
inline constexpr int64_t UNIDADE_QUANTIDADE = 10000; // 1,0000
inline constexpr int64_t QUANTIDADE_MAXIMA = 1'000'000'000LL * UNIDADE_QUANTIDADE;
inline constexpr int64_t PRECO_MAXIMO = 1'000'000'000LL * 10000; // R$ 1 bilhão por unidade
inline constexpr int BDI_MAXIMO = 10000; // 100,00%, em centésimos de ponto percentual

// Total da linha: quantidade × preço unitário, arredondado a centavos.
TCentavos TotalLinha(int64_t quantidade, int64_t precoUnitario);
// BDI sobre o custo direto (bdi em centésimos de ponto percentual: 2550 = 25,50%).
TCentavos ValorBdi(TCentavos direto, int bdi);
// Divisão arredondada metade para longe do zero; divisor positivo.
TCentavos DividirArredondando(TCentavos dividendo, TCentavos divisor);

// "1.234,56" (sem "R$"); negativo com "-" na frente.
QString FormatarCentavos(TCentavos valor);
// "R$ 1.234,56", como o resto do programa escreve dinheiro ("R$ -1,00" para negativos).
QString FormatarDinheiro(TCentavos valor);
// Ponto fixo com "casas" casas, escrito com vírgula e ao menos "minimoCasas" casas:
// 125000 com 4 casas e mínimo 2 → "12,50"; 486 → "0,0486".
QString FormatarDecimal(int64_t valor, int casas, int minimoCasas);
// Para as células numéricas das planilhas.
double CentavosEmReais(TCentavos valor);
double DecimalEmDouble(int64_t valor, int casas);

// Número digitado ou colado, no formato brasileiro: vírgula decimal, ponto de milhar opcional
// em grupos de três ("1.234,5"), sem sinal. Mais casas que "casas" é recusado, nunca
// arredondado às escondidas.
enum class ELeituraNumero { Ok, Vazio, Invalido, Negativo, CasasDemais, PontoDecimal, Grande };
ELeituraNumero LerNumeroBrasileiro(const QString& texto, int casas, int64_t maximo, int64_t& valor);
// Quantidade de uma linha (0 a 1.000.000.000, até 4 casas); em falha, a mensagem ao usuário.
bool LerQuantidade(const QString& texto, int64_t& quantidade, QString& mensagem);
// BDI em porcentagem (0 a 100, até 2 casas), devolvido em centésimos de ponto percentual.
bool LerBdi(const QString& texto, int& bdi, QString& mensagem);

// Decimal com ponto e expoente opcional, como o serviço e o arquivo escrevem ("20.69",
// "1e-05"), arredondado a "casas" casas. Negativo, acima do máximo ou malformado: false.
bool LerDecimalPonto(std::string_view texto, int casas, int64_t maximo, int64_t& valor);
// O mesmo para um valor JSON: número ou texto com número; null, ausente ou outro tipo: false.
bool LerDecimalJson(const Json& valor, int casas, int64_t maximo, int64_t& saida);
// O valor como número JSON exato (12.5, 0.0486, 20): o texto decimal mais curto que o relê.
Json DecimalParaJson(int64_t valor, int casas);
// O mesmo número escrito em texto ("12.5", "0.0486", "20"), sem passar por double.
std::string TextoDecimalPonto(int64_t valor, int casas);
// O mesmo texto escrito a partir de "destino" (cabe em TAMANHO_MAXIMO_DECIMAL_PONTO bytes, com
// até 18 casas); devolve o fim do que escreveu. É o que a gravação do arquivo usa, sem um
// std::string por número.
inline constexpr int TAMANHO_MAXIMO_DECIMAL_PONTO = 48;
char* EscreverDecimalPonto(char* destino, int64_t valor, int casas);

} // namespace velquin
