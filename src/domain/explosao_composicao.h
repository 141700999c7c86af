#pragma once

// A composição explodida de uma composição, como dado: a resposta aceita (objeto com a lista
// "insumos") e as suas linhas. A leitura cache primeiro está em cache/composicoes_com_cache.h, a
// leitura das linhas com as regras de dinheiro em domain/leitura_explosao.h.
//
// A resposta do serviço já vem achatada: uma linha por insumo com a quantidade por unidade da
// composição (os coeficientes multiplicados nível a nível e somados onde o insumo se repete).
// Uma linha "COMPOSICAO" é uma subcomposição que o serviço não abriu (sem itens analíticos,
// ou um ciclo nos dados); quem agrega decide o que fazer com ela.

#include "domain/dinheiro.h"
#include "domain/json.h"

#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace velquin {

inline const QString MENSAGEM_SEM_LISTA_INSUMOS =
    QStringLiteral("A API não retornou a lista de insumos.");

// Coeficientes com as 10 casas que o serviço manda.
inline constexpr int CASAS_COEFICIENTE = 10;
inline constexpr int64_t UNIDADE_COEFICIENTE = 10'000'000'000LL;
inline constexpr int64_t COEFICIENTE_MAXIMO = 100'000 * UNIDADE_COEFICIENTE;

// Objeto com a lista "insumos".
bool RespostaExplosaoValida(const Json& resposta);

// Uma linha da composição explodida, lida com as regras de dinheiro do orçamento.
struct TComponenteExplosao {
    QString Tipo; // TIPO_INSUMO ou TIPO_COMPOSICAO
    QString Codigo;
    QString Descricao;
    QString Unidade;
    int64_t Coeficiente = 0;     // 10 casas, por unidade da composição
    std::optional<TPreco> Preco; // como veio; vazio: sem preço no contexto
    QString Problema;            // não vazio: a linha não pode entrar na conta

    bool operator==(const TComponenteExplosao&) const = default;
};

struct TExplosao {
    bool Obtida = false;
    QString Mensagem; // por que não foi obtida
    std::vector<TComponenteExplosao> Componentes;
};

// Por código de composição.
using TExplosoes = std::map<QString, TExplosao>;

} // namespace velquin
