/*
 * Holds a single process-wide factory in a function-local static: registering again replaces it,
 * and before that its functions are empty.
 */
#include "ui/main/janela_orcamento_base.h"

namespace velquin {

namespace {

TFabricaOrcamento& Registrada() {
    static TFabricaOrcamento fabrica;
    return fabrica;
}

} // namespace

void RegistrarFabricaOrcamento(TFabricaOrcamento fabrica) {
    Registrada() = std::move(fabrica);
}

const TFabricaOrcamento& FabricaOrcamento() {
    return Registrada();
}

} // namespace velquin
