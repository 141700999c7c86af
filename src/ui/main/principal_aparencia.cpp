// Cores, fontes e logo da janela principal. As fontes vêm em pixels; "Segoe UI" cai para a
// fonte sem serifa do sistema onde não existir.

#include "ui/comum/logo.h"
#include "ui/main/principal_janela.h"
#include "ui_principal_janela.h"

#include <QStyle>
#include <QTabBar>

namespace velquin {

namespace {

QFont Fonte(const QString& familia, int pixels, bool negrito) {
    QFont fonte;
    fonte.setFamilies({familia, QStringLiteral("Segoe UI"), QStringLiteral("DejaVu Sans")});
    fonte.setStyleHint(QFont::SansSerif);
    fonte.setPixelSize(pixels);
    fonte.setBold(negrito);
    return fonte;
}

void Fundo(QWidget* painel, const QColor& cor) {
    QPalette paleta = painel->palette();
    paleta.setColor(QPalette::Window, cor);
    painel->setPalette(paleta);
    painel->setAutoFillBackground(true);
}

void Texto(QWidget* rotulo, const QFont& fonte, const QColor& cor) {
    rotulo->setFont(fonte);
    QPalette paleta = rotulo->palette();
    paleta.setColor(QPalette::WindowText, cor);
    paleta.setColor(QPalette::Text, cor);
    rotulo->setPalette(paleta);
}

const QColor CINZA_TITULO(68, 80, 82);
const QColor CINZA_CLARO(130, 130, 130);
const QString SEGOE = QStringLiteral("Segoe UI");
const QString SEGOE_SEMIBOLD = QStringLiteral("Segoe UI Semibold");

} // namespace

void TfrmPrincipal::AplicarAparencia() {
    resize(1160, 720);
    Fundo(ui->pnlCabecalho, QColor(224, 224, 224));
    Fundo(ui->pnlFiltros, QColor(246, 246, 246));
    Fundo(ui->pnlRodape, QColor(246, 246, 246));

    Texto(ui->lblNomeAplicativo, Fonte(SEGOE, 18, true), CINZA_TITULO);
    Texto(ui->lblEmailUsuario, Fonte(SEGOE, 10, false), CINZA_CLARO);
    Texto(ui->lblVersao, Fonte(SEGOE, 10, false), CINZA_CLARO);
    Texto(ui->lblStatusConexao, Fonte(SEGOE, 10, false), CINZA_CLARO);
    for (auto* rotulo : {ui->lblBasededados, ui->lblReferencia, ui->lblEstado, ui->lblRegime})
        Texto(rotulo, Fonte(SEGOE, 11, true), CINZA_TITULO);

    ui->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    ui->cbBasededados->addItem(QStringLiteral("SINAPI"));
    ui->cbBasededados->setCurrentIndex(0);
    ui->cbRegime->addItems({QStringLiteral("Desonerado"), QStringLiteral("Não desonerado")});
    ui->cbRegime->setCurrentIndex(-1);

    // Abas 160 × 32 (mais largas só se a fonte substituta não couber); a folha de estilo fica só
    // na barra, para não pesar na pintura das grades.
    ui->pgPrincipal->tabBar()->setStyleSheet(QStringLiteral(
        "QTabBar::tab { min-width: 144px; height: 24px; padding: 4px 8px;"
        " font-family: \"Segoe UI Semibold\", \"Segoe UI\", sans-serif; font-size: 13px;"
        " font-weight: bold; color: rgb(110,110,110); }"
        "QTabBar::tab:selected { color: rgb(68,80,82); }"));

    const QColor cinzaDica(130, 130, 130);
    for (auto* edicao : {ui->edPesquisa, ui->edPesquisaComposicao})
        Texto(edicao, Fonte(SEGOE_SEMIBOLD, 13, true), Qt::black);
    for (auto* rotulo : {ui->lblCacheInsumos, ui->lblCacheComposicoes})
        Texto(rotulo, Fonte(SEGOE_SEMIBOLD, 11, true), cinzaDica);
    for (auto* rotulo : {ui->Label1, ui->Label2})
        Texto(rotulo, Fonte(SEGOE, 12, false), cinzaDica);
}

void TfrmPrincipal::CarregarLogo() {
    const QPixmap logo = LogoNoLugar(CaminhoLogo(), ui->imgLogo->size());
    ui->imgLogo->setPixmap(logo);
    ui->imgLogo->setVisible(!logo.isNull());
}

} // namespace velquin
