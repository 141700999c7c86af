#pragma once

// A quantidade com a sua memória de cálculo: o orçamentista digita a conta ("0,5*0,4*20",
// "2*(3,15+4,20)-0,9") e a linha guarda a conta e o valor. A conta é feita em frações exatas de
// inteiros (nenhum ponto flutuante binário); só o resultado final é arredondado a 4 casas,
// metade para longe do zero, como o resto do dinheiro do orçamento (dinheiro.h).
//
// Aceita: números no formato brasileiro (vírgula decimal, ponto de milhar em grupos de três,
// até 6 casas), + - − × * / ÷, parênteses, sinal na frente de um número ou de um parêntese,
// espaços e um "=" inicial (hábito de planilha). O resultado segue os limites da quantidade.

#include <QString>
#include <cstdint>

namespace velquin {

inline constexpr qsizetype TAMANHO_MAXIMO_EXPRESSAO = 1000;  // caracteres
inline constexpr int PROFUNDIDADE_MAXIMA_EXPRESSAO = 50;     // parênteses e sinais aninhados
inline constexpr qsizetype TAMANHO_MAXIMO_OBSERVACAO = 1000; // caracteres da observação

// O texto tem alguma operação (não é um número só, com ou sem sinal na frente).
bool EhExpressao(const QString& texto);

// Avalia a conta e devolve a quantidade (4 casas). Em falha, a mensagem diz por quê, em
// português, e "quantidade" fica em 0.
bool AvaliarExpressao(const QString& texto, int64_t& quantidade, QString& mensagem);

// O que se digita na célula da quantidade: um número (com as mensagens de LerQuantidade) ou
// uma conta. "expressao" volta com a conta aparada, ou vazia quando o texto é um número só.
bool LerQuantidadeOuExpressao(const QString& texto, int64_t& quantidade, QString& expressao,
                              QString& mensagem);

} // namespace velquin
