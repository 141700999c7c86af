#pragma once

// As listas de uma composição, cache primeiro (consulta_com_cache.h): a composição explodida
// (tipo "COMPOSICAO_EXPLODIDA", chave código|estado|regime|referência, com o código normalizado
// e o regime como vai na rede), que a aba do detalhe e a curva ABC leem sob a mesma chave; e a
// analítica do documento (tipo "COMPOSICAO_ANALITICA", chave código|estado|referência: a
// resposta traz todos os regimes). As portas do orçamento (explosoes_orcamento.h,
// analiticas_orcamento.h) têm a forma destas funções.

#include "domain/json.h"

#include <QString>

namespace velquin {

inline const QString TIPO_CACHE_EXPLOSAO = QStringLiteral("COMPOSICAO_EXPLODIDA");
inline const QString TIPO_CACHE_ANALITICA = QStringLiteral("COMPOSICAO_ANALITICA");

QString ChaveExplosao(const QString& codigo, const QString& estado, const QString& regime,
                      const QString& referencia);

// Do cache quando há resposta válida guardada; senão do serviço (e guarda). Em falha, a
// mensagem da operação, ou MENSAGEM_SEM_LISTA_INSUMOS para uma resposta sem a lista.
[[nodiscard]] bool ObterExplosao(const QString& codigo, const QString& estado,
                                 const QString& regime, const QString& referencia, Json& resposta,
                                 bool& doCache, QString& mensagem);
// O mesmo para a aba do detalhe, que não cria o banco por conta própria: guarda só no cache
// já aberto pela janela principal.
[[nodiscard]] bool ObterExplosaoDoDetalhe(const QString& codigo, const QString& estado,
                                          const QString& regime, const QString& referencia,
                                          Json& resposta, bool& doCache, QString& mensagem);

// A composição com os itens analíticos, no regime "TODOS". Uma resposta sem a lista "itens"
// volta assim mesmo e não é guardada; em falha, a mensagem da operação.
[[nodiscard]] bool ObterAnalitica(const QString& codigo, const QString& estado,
                                  const QString& referencia, Json& resposta, bool& doCache,
                                  QString& mensagem);

} // namespace velquin
