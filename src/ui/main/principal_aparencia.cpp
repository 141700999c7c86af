// Cores, fontes e logo da janela principal. As fontes vêm em pixels; "Segoe UI" cai para a
// fonte sem serifa do sistema onde não existir.

#include "ui/comum/faixa.h"
#include "ui/comum/logo.h"
#include "ui/main/principal_janela.h"
#include "ui_principal_janela.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <algorithm>
#include <cmath>
#include <vector>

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

void Texto(QWidget* rotulo, const QFont& fonte, const QColor& cor) {
    rotulo->setFont(fonte);
    QPalette paleta = rotulo->palette();
    paleta.setColor(QPalette::WindowText, cor);
    paleta.setColor(QPalette::Text, cor);
    rotulo->setPalette(paleta);
}

// Os quatro filtros ficam nas posições de projeto enquanto cabem; numa janela mais estreita as
// larguras encolhem na mesma proporção, com os mesmos espaços entre eles, em vez de o último
// sair pela borda direita.
class TFiltrosElasticos : public QObject {
public:
    struct TFiltro {
        QWidget* Rotulo;
        QWidget* Seletor;
    };
    TFiltrosElasticos(QWidget* painel, std::vector<TFiltro> filtros)
        : QObject(painel), FPainel(painel), FFiltros(std::move(filtros)) {
        for (const auto& f : FFiltros)
            FProjeto.push_back(f.Seletor->geometry());
        painel->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (objeto == FPainel && evento->type() == QEvent::Resize)
            Posicionar();
        return QObject::eventFilter(objeto, evento);
    }

private:
    void Posicionar() {
        const int margem = FProjeto.front().x();
        int larguras = 0;
        for (const QRect& r : FProjeto)
            larguras += r.width();
        const int espacos = FProjeto.back().right() + 1 - margem - larguras;
        const int disponivel = FPainel->width() - 2 * margem - espacos;
        const double fator = std::clamp(double(disponivel) / larguras, 0.0, 1.0);
        int x = margem;
        for (std::size_t i = 0; i < FFiltros.size(); ++i) {
            const QRect& projeto = FProjeto[i];
            const int largura = int(std::lround(projeto.width() * fator));
            QWidget* rotulo = FFiltros[i].Rotulo;
            rotulo->setGeometry(x, rotulo->y(), largura, rotulo->height());
            FFiltros[i].Seletor->setGeometry(x, projeto.y(), largura, projeto.height());
            if (i + 1 < FFiltros.size())
                x += largura + (FProjeto[i + 1].x() - projeto.right() - 1);
        }
    }

    QWidget* FPainel;
    std::vector<TFiltro> FFiltros;
    std::vector<QRect> FProjeto;
};

const QColor CINZA_TITULO(68, 80, 82);
const QColor CINZA_CLARO(130, 130, 130);
const QString SEGOE = QStringLiteral("Segoe UI");
const QString SEGOE_SEMIBOLD = QStringLiteral("Segoe UI Semibold");

} // namespace

void TfrmPrincipal::AplicarAparencia() {
    resize(1160, 720);
    PintarFaixa(ui->pnlCabecalho, QColor(224, 224, 224));
    PintarFaixa(ui->pnlFiltros, QColor(246, 246, 246));
    PintarFaixa(ui->pnlRodape, QColor(246, 246, 246));

    Texto(ui->lblNomeAplicativo, Fonte(SEGOE, 18, true), CINZA_TITULO);
    Texto(ui->lblEmailUsuario, Fonte(SEGOE, 10, false), CINZA_CLARO);
    Texto(ui->lblVersao, Fonte(SEGOE, 10, false), CINZA_CLARO);
    Texto(ui->lblStatusConexao, Fonte(SEGOE, 10, false), CINZA_CLARO);
    for (auto* rotulo : {ui->lblBasededados, ui->lblReferencia, ui->lblEstado, ui->lblRegime})
        Texto(rotulo, Fonte(SEGOE, 11, true), CINZA_TITULO);

    new TFiltrosElasticos(ui->pnlFiltros, {{ui->lblBasededados, ui->cbBasededados},
                                           {ui->lblReferencia, ui->cbReferencia},
                                           {ui->lblEstado, ui->cbEstado},
                                           {ui->lblRegime, ui->cbRegime}});
    // O que cresce primeiro com a janela, até o máximo: a identidade do cabeçalho (640) e as
    // caixas de pesquisa (340); o resto fica com os espaços. No tamanho mínimo eles encolhem e
    // nada passa por cima do vizinho.
    ui->pnlCabecalhoLayout->setStretchFactor(ui->wdgIdentidade, 1);
    ui->Panel1Layout->setStretchFactor(ui->edPesquisa, 1);
    ui->Panel3Layout->setStretchFactor(ui->edPesquisaComposicao, 1);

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

void TfrmPrincipal::InserirBotaoCabecalho(QPushButton* botao, QWidget* vizinhoDireita) {
    botao->setFixedSize(ui->btnConfiguracoes->minimumSize());
    QHBoxLayout* linha = ui->pnlCabecalhoLayout;
    const int posicao = linha->indexOf(vizinhoDireita);
    linha->insertWidget(posicao, botao);
    linha->insertSpacing(posicao + 1, 5);
    // Na ordem do Tab, o botão vem logo antes do vizinho, como na tela.
    if (QWidget* antes = vizinhoDireita->previousInFocusChain())
        QWidget::setTabOrder(antes, botao);
}

void TfrmPrincipal::CarregarLogo() {
    const QPixmap logo = LogoNoLugar(CaminhoLogo(), ui->imgLogo->size());
    ui->imgLogo->setPixmap(logo);
    ui->imgLogo->setVisible(!logo.isNull());
}

} // namespace velquin
