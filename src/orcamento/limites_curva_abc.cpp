#include "orcamento/limites_curva_abc.h"

#include "domain/configuracoes.h"

namespace velquin {

namespace {

// Só um número decimal inteiro, como o resto do arquivo; qualquer outra coisa: -1.
int LerInteiro(const QString& chave) {
    const QString texto = LerChave(SECAO_CURVA_ABC, chave);
    bool ok = false;
    const int valor = texto.toInt(&ok, 10);
    return ok ? valor : -1;
}

} // namespace

TLimitesAbc CarregarLimitesAbc() {
    const TLimitesAbc lidos{LerInteiro(CHAVE_LIMITE_A), LerInteiro(CHAVE_LIMITE_B)};
    return LimitesAbcValidos(lidos) ? lidos : TLimitesAbc{};
}

void SalvarLimitesAbc(const TLimitesAbc& limites) {
    GravarChave(SECAO_CURVA_ABC, CHAVE_LIMITE_A, QString::number(limites.A));
    GravarChave(SECAO_CURVA_ABC, CHAVE_LIMITE_B, QString::number(limites.B));
}

} // namespace velquin
