/*
 * Answers for exploded and analytic compositions, going through the shared cache-first read. The
 * functions build a key and a service lambda, and ConsultarComCache decides which source is used.
 * The parsed answer does not come back as a return value: the recognizer writes it into a local
 * Json captured by reference, which is moved to the caller afterwards.
 */
#include "cache/composicoes_com_cache.h"

#include "cache/consulta_com_cache.h"
#include "domain/codigos.h"
#include "domain/explosao_composicao.h"
#include "service/api_cliente.h"

#include <QStringList>

namespace velquin {

namespace {

// A code that normalizes to nothing keeps its trimmed text, so such codes do not all share a key
// with an empty first field.
QString CodigoDaChave(const QString& codigo) {
    const QString normalizado = NormalizarCodigo(codigo);
    return normalizado.isEmpty() ? codigo.trimmed() : normalizado;
}

bool Explosao(const QString& codigo, const QString& estado, const QString& regime,
              const QString& referencia, bool soCacheAberto, Json& resposta, bool& doCache,
              QString& mensagem) {
    Json lida;
    const auto servico = [&](Json& r, QString& m) {
        return ConsultarComposicaoExplodida(codigo, estado, regime, referencia, r, m);
    };
    TLeituraComCache leitura{TIPO_CACHE_EXPLOSAO,
                             ChaveExplosao(codigo, estado, regime, referencia)};
    // When true, an answer from the service is stored only if the cache is already open; when
    // false, storing may open it.
    leitura.SoCacheAberto = soCacheAberto;
    EOrigemResposta origem = EOrigemResposta::Servico;
    bool valida = false;
    resposta = Json();
    const bool respondeu = ConsultarComCache(leitura, ReconhecerJson(lida, RespostaExplosaoValida),
                                             servico, origem, valida, mensagem);
    doCache = origem == EOrigemResposta::Cache;
    if (!respondeu)
        return false;
    // Only a service answer can arrive here unrecognized, because a refused cached text counts as
    // a miss. The refusal becomes a failure, and "resposta" stays null from the reset above.
    if (!valida) {
        mensagem = MENSAGEM_SEM_LISTA_INSUMOS;
        return false;
    }
    resposta = std::move(lida);
    return true;
}

// The order of the tests matters: a discarded parse stops at is_object, and contains must precede
// the const operator[], which requires the key to exist.
bool AnaliticaValida(const Json& r) {
    return r.is_object() && r.contains("itens") && r["itens"].is_array();
}

} // namespace

QString ChaveExplosao(const QString& codigo, const QString& estado, const QString& regime,
                      const QString& referencia) {
    return QStringList{CodigoDaChave(codigo), estado, regime.toUpper(), referencia}.join(
        QLatin1Char('|'));
}

bool ObterExplosao(const QString& codigo, const QString& estado, const QString& regime,
                   const QString& referencia, Json& resposta, bool& doCache, QString& mensagem) {
    return Explosao(codigo, estado, regime, referencia, false, resposta, doCache, mensagem);
}

bool ObterExplosaoDoDetalhe(const QString& codigo, const QString& estado, const QString& regime,
                            const QString& referencia, Json& resposta, bool& doCache,
                            QString& mensagem) {
    return Explosao(codigo, estado, regime, referencia, true, resposta, doCache, mensagem);
}

bool ObterAnalitica(const QString& codigo, const QString& estado, const QString& referencia,
                    Json& resposta, bool& doCache, QString& mensagem) {
    Json lida;
    const auto servico = [&](Json& r, QString& m) {
        return ConsultarComposicao(codigo, estado, REGIME_TODOS, referencia, r, m);
    };
    const QString chave = QStringList{codigo, estado, referencia}.join(QLatin1Char('|'));
    EOrigemResposta origem = EOrigemResposta::Servico;
    bool valida = false;
    const bool respondeu =
        ConsultarComCache({TIPO_CACHE_ANALITICA, chave}, ReconhecerJson(lida, AnaliticaValida),
                          servico, origem, valida, mensagem);
    doCache = origem == EOrigemResposta::Cache;
    // "valida" is deliberately not consulted: success here means the service answered, so callers
    // must still check for "itens".
    resposta = respondeu ? std::move(lida) : Json();
    return respondeu;
}

} // namespace velquin
