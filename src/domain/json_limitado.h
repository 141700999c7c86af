#pragma once

// Texto JSON lido com limites conferidos enquanto a árvore é montada (json_limitado.cpp): o
// aninhamento sempre; o resto, quem lê decide por um vigia que vê cada chave e cada valor antes
// de entrarem na árvore e pode recusar. Depois de uma recusa nada mais é montado (o texto só é
// lido até o fim, para saber se é JSON): a memória fica com o que os limites deixam entrar.

#include "domain/json.h"

#include <QByteArray>
#include <string>

namespace velquin {

// O parser do nlohmann aguenta qualquer profundidade, mas cópia, dump e comparação são
// recursivos: um texto hostil com milhares de "[" estouraria a pilha depois.
inline constexpr int PROFUNDIDADE_MAXIMA_JSON = 256;

enum class ETipoValorJson { Simples, Texto, Lista, Objeto };

class IVigiaJson {
public:
    virtual ~IVigiaJson() = default;
    // "nivel" conta as listas e objetos em volta: 0 é o valor da raiz, 1 um membro dela. O texto
    // só vem com os valores de texto. false recusa: dali em diante nada entra na árvore.
    virtual bool Chave(int nivel, const std::string& chave) = 0;
    virtual bool Valor(int nivel, ETipoValorJson tipo, const std::string* texto) = 0;
};

enum class EResultadoJson {
    Lido,
    Invalido,    // não é JSON (ou não é UTF-8 válido); "erro" diz onde
    FundoDemais, // mais de PROFUNDIDADE_MAXIMA_JSON níveis
    Recusado,    // JSON, mas o vigia recusou algum valor
};

// Fora de Lido, "destino" fica com o que já tinha sido montado até a recusa ou o erro.
EResultadoJson LerJsonLimitado(const QByteArray& texto, Json& destino, IVigiaJson* vigia = nullptr,
                               std::string* erro = nullptr);

} // namespace velquin
