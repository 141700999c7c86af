#pragma once

// Os limites das classes da curva ABC ficam no arquivo de configurações, seção "CurvaAbc",
// chaves "LimiteA" e "LimiteB" (porcentagens inteiras). Um par que não vale (texto, fora de
// 1 a 99, A não menor que B) volta inteiro ao padrão 80/95.

#include "orcamento/curva_abc.h"

namespace velquin {

inline const QString SECAO_CURVA_ABC = QStringLiteral("CurvaAbc");
inline const QString CHAVE_LIMITE_A = QStringLiteral("LimiteA");
inline const QString CHAVE_LIMITE_B = QStringLiteral("LimiteB");

// Nunca falha; não cria o arquivo.
TLimitesAbc CarregarLimitesAbc();
// Lança ErroConfiguracoes (configuracoes.h) se não conseguir gravar.
void SalvarLimitesAbc(const TLimitesAbc& limites);

} // namespace velquin
