#pragma once

// A composição explodida de uma composição num contexto, lida do cache de consultas antes de
// ir ao serviço. Tipo "COMPOSICAO_EXPLODIDA", chave código|estado|regime|referência com o
// código normalizado e o regime como vai na rede: a aba "Composição explodida" do detalhe
// guarda o que consultou sob a mesma chave, e a curva ABC o encontra ali sem pedir de novo.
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

inline const QString TIPO_CACHE_EXPLOSAO = QStringLiteral("COMPOSICAO_EXPLODIDA");
inline const QString MENSAGEM_SEM_LISTA_INSUMOS =
    QStringLiteral("A API não retornou a lista de insumos.");

// Coeficientes com as 10 casas que o serviço manda.
inline constexpr int CASAS_COEFICIENTE = 10;
inline constexpr int64_t UNIDADE_COEFICIENTE = 10'000'000'000LL;
inline constexpr int64_t COEFICIENTE_MAXIMO = 100'000 * UNIDADE_COEFICIENTE;

QString ChaveExplosao(const QString& codigo, const QString& estado, const QString& regime,
                      const QString& referencia);
// Objeto com a lista "insumos".
bool RespostaExplosaoValida(const Json& resposta);

// Guarda a resposta válida consultada pelo detalhe. Só com o cache já aberto pela janela
// principal: o detalhe não cria banco por conta própria.
void GuardarExplosao(const QString& codigo, const QString& estado, const QString& regime,
                     const QString& referencia, const Json& resposta);

enum class EOrigemExplosao { Cache, Servico };
// Do cache quando há resposta válida guardada; senão do serviço (e guarda). Em falha, a
// mensagem da operação, ou MENSAGEM_SEM_LISTA_INSUMOS para uma resposta sem a lista.
bool ObterExplosao(const QString& codigo, const QString& estado, const QString& regime,
                   const QString& referencia, Json& resposta, QString& mensagem,
                   EOrigemExplosao& origem);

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

// A resposta já validada, linha a linha.
TExplosao LerExplosao(const Json& resposta);

} // namespace velquin
