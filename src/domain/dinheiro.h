#pragma once

// Dinheiro, com uma regra só para as grades, os detalhes, o orçamento e as planilhas
// (dinheiro.cpp): um valor é arredondado uma vez, metade para longe do zero (0,005 → 0,01, o
// mesmo da função ARRED das planilhas), a partir do decimal como o serviço o mandou (o texto
// decimal mais curto do número JSON), nunca de um valor já arredondado antes. No orçamento nada
// passa por ponto flutuante binário, onde um centavo escorregaria numa soma de milhares de
// linhas: quantidade em décimos de milésimo (4 casas), preço unitário em TPreco (9 casas),
// totais em centavos.

#include "domain/json.h"

#include <QString>
#include <QStringView>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace velquin {

// Centavos de real, em 128 bits: com os limites abaixo nenhuma soma de linhas estoura.
using TCentavos = __int128;

inline constexpr int CASAS_QUANTIDADE = 4;
// As casas de um preço digitado e as que o documento e a cópia mostram ("12,3456").
inline constexpr int CASAS_PRECO = 4;
// As casas com que o orçamento guarda um preço lido: as do serviço cabem (19.994999); um texto
// com mais casas arredonda na nona, sete abaixo do centavo.
inline constexpr int CASAS_PRECO_LIDO = 9;
inline constexpr int64_t UNIDADE_QUANTIDADE = 10000; // 1,0000
inline constexpr int64_t QUANTIDADE_MAXIMA = 1'000'000'000LL * UNIDADE_QUANTIDADE;
inline constexpr int64_t PRECO_MAXIMO = 1'000'000'000LL * 10000; // R$ 1 bilhão, em 4 casas
inline constexpr int BDI_MAXIMO = 10000; // 100,00%, em centésimos de ponto percentual

// Preço unitário do orçamento, em bilionésimos de real: o decimal como veio do serviço, do
// arquivo ou do teclado, sem arredondamento no caminho. Um inteiro vira preço em décimos de
// milésimo (4 casas), a escala do preço digitado e a de sempre: TPreco(125000) é R$ 12,50.
class TPreco {
public:
    constexpr TPreco() = default;
    constexpr TPreco(int64_t decimosMilesimos) : FBilionesimos(decimosMilesimos * ESCALA_4) {}
    static constexpr TPreco DeBilionesimos(int64_t bilionesimos) {
        TPreco preco;
        preco.FBilionesimos = bilionesimos;
        return preco;
    }
    constexpr int64_t Bilionesimos() const { return FBilionesimos; }
    friend constexpr auto operator<=>(const TPreco&, const TPreco&) = default;

private:
    static constexpr int64_t ESCALA_4 = 100000; // de 4 para 9 casas
    int64_t FBilionesimos = 0;
};
inline constexpr TPreco PRECO_MAXIMO_LIDO = TPreco(PRECO_MAXIMO);

// Total da linha: quantidade × preço unitário, arredondado a centavos uma vez.
TCentavos TotalLinha(int64_t quantidade, TPreco precoUnitario);
// O preço unitário em centavos (o total de uma unidade).
TCentavos CentavosDoPreco(TPreco preco);
// BDI sobre o custo direto (bdi em centésimos de ponto percentual: 2550 = 25,50%).
TCentavos ValorBdi(TCentavos direto, int bdi);
// Divisão arredondada metade para longe do zero; divisor positivo.
TCentavos DividirArredondando(TCentavos dividendo, TCentavos divisor);

// "1.234,56" (sem "R$"); negativo com "-" na frente.
QString FormatarCentavos(TCentavos valor);
// "R$ 1.234,56", como o resto do programa escreve dinheiro ("R$ -1,00" para negativos).
QString FormatarDinheiro(TCentavos valor);
// O preço unitário como as grades o mostram: "R$ 19,99" para 19,994999.
QString FormatarPreco(TPreco preco);
// O preço com até "casas" casas, ao menos "minimoCasas" ("19,995" para 19,994999 em 4 casas).
QString FormatarPrecoDecimal(TPreco preco, int casas, int minimoCasas);
// Ponto fixo com "casas" casas, escrito com vírgula e ao menos "minimoCasas" casas:
// 125000 com 4 casas e mínimo 2 → "12,50"; 486 → "0,0486".
QString FormatarDecimal(int64_t valor, int casas, int minimoCasas);
// Para as células numéricas das planilhas.
double CentavosEmReais(TCentavos valor);
double DecimalEmDouble(int64_t valor, int casas);
double PrecoEmDouble(TPreco preco);

// Um double (calculado ou lido de uma resposta) como texto de dinheiro: o arredondamento parte
// da menor escrita decimal que reproduz o double (2.675 vira 2,68, como quem digitou espera).
// "1.234,50"; não finito → "-". Os separadores são "," e "." qualquer que seja o locale, ou
// os que se passam (a janela de detalhe que segue o locale; milhar vazio: sem agrupamento).
QString FormatarValor(double valor, int casas = 2);
QString FormatarValor(double valor, int casas, QStringView decimal, QStringView milhar);
QString FormatarMoeda(double valor); // "R$ 1.234,50"; não finito → "-"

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

// Um preço de resposta, de arquivo ou de célula, nas casas de TPreco; de 0 ao máximo.
[[nodiscard]] bool LerPrecoPonto(std::string_view texto, TPreco& preco);
[[nodiscard]] bool LerPrecoJson(const Json& valor, TPreco& preco);
// Para o arquivo: "19.994999", "12.5", "20". Um leitor de 4 casas relê o arquivo arredondando.
std::string TextoPrecoPonto(TPreco preco);
Json PrecoParaJson(TPreco preco);

} // namespace velquin
