// Abas "Insumos favoritos" e "Composições favoritas" da janela principal.

#include "ui/main/principal_janela.h"

namespace velquin {

void TfrmPrincipal::CriarAbasFavoritos() {
    // As abas de favoritos entram aqui, depois das abas de pesquisa.
    FFavInsumos.Tipo = QStringLiteral("insumo");
    FFavComposicoes.Tipo = QStringLiteral("composicao");
}

void TfrmPrincipal::pgPrincipalChange(int) {}

void TfrmPrincipal::CarregarContextosFavoritos() {}

} // namespace velquin
