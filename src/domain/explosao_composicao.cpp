/*
 * Accepts a reply by its outer shape alone: an empty "insumos" list passes, and rows go unchecked.
 */
#include "domain/explosao_composicao.h"

namespace velquin {

bool RespostaExplosaoValida(const Json& resposta) {
    if (!resposta.is_object())
        return false;
    const auto insumos = resposta.find("insumos");
    return insumos != resposta.end() && insumos->is_array();
}

} // namespace velquin
