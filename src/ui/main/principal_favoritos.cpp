// Abas "Insumos favoritos" e "Composições favoritas" da janela principal: as duas são a mesma
// construção (TAbaFavoritos) sobre os registros FFavInsumos e FFavComposicoes.

#include "ui/main/aba_favoritos.h"
#include "ui/main/principal_janela.h"
#include "ui_principal_janela.h"

namespace velquin {

void TfrmPrincipal::CriarAbasFavoritos() {
    FAbaFavInsumos = new TAbaFavoritos(FFavInsumos, QStringLiteral("Insumos favoritos"),
                                       QStringLiteral("insumo"), ui->pgPrincipal, *this);
    FAbaFavComposicoes = new TAbaFavoritos(FFavComposicoes, QStringLiteral("Composições favoritas"),
                                           QStringLiteral("composicao"), ui->pgPrincipal, *this);
}

void TfrmPrincipal::pgPrincipalChange(int pagina) {
    QWidget* mostrada = ui->pgPrincipal->widget(pagina);
    if (!mostrada)
        return;
    if (FAbaFavInsumos && mostrada == FFavInsumos.tabFavoritos)
        FAbaFavInsumos->Mostrada();
    else if (FAbaFavComposicoes && mostrada == FFavComposicoes.tabFavoritos)
        FAbaFavComposicoes->Mostrada();
}

void TfrmPrincipal::CarregarContextosFavoritos() {
    if (FAbaFavInsumos && FAbaFavComposicoes)
        velquin::CarregarContextosFavoritos(*FAbaFavInsumos, *FAbaFavComposicoes, this);
}

} // namespace velquin
