#include "ui/dialogs/sobre_janela.h"

#include "service/api_cliente.h"
#include "ui/comum/atalhos_teclado.h"
#include "ui/comum/logo.h"
#include "ui/comum/navegador.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>

namespace velquin {

namespace {

TfrmSobre* GJanelaSobre = nullptr;

const QColor COR_CINZA(128, 128, 128);
const QColor COR_LINK(0, 0, 255);

QLabel* CriarRotulo(QWidget* pai, const QString& nome, int x, int y, int largura, int altura,
                    const QString& familia, int pixels, bool negrito, const QColor& cor = {}) {
    auto* rotulo = new QLabel(pai);
    rotulo->setObjectName(nome);
    rotulo->setGeometry(x, y, largura, altura);
    rotulo->setAlignment(Qt::AlignCenter);
    QFont fonte(familia);
    fonte.setPixelSize(pixels);
    fonte.setBold(negrito);
    rotulo->setFont(fonte);
    if (cor.isValid()) {
        QPalette paleta = rotulo->palette();
        paleta.setColor(QPalette::WindowText, cor);
        rotulo->setPalette(paleta);
    }
    return rotulo;
}

} // namespace

TfrmSobre::TfrmSobre(QWidget* pai) : QDialog(pai) {
    setWindowTitle(QStringLiteral("Sobre o Velquin Consulta"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Abaixo dos direitos, a lista dos atalhos de teclado.
    setFixedSize(440, 660);
    MontarControles();
    FormCreate();
}

void TfrmSobre::MontarControles() {
    const QString segoe = QStringLiteral("Segoe UI");
    const QString segoeSemibold = QStringLiteral("Segoe UI Semibold");

    imgLogo = new QLabel(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setGeometry(170, 22, 100, 100);
    imgLogo->setAlignment(Qt::AlignCenter);

    lblNome =
        CriarRotulo(this, QStringLiteral("lblNome"), 20, 135, 400, 30, segoeSemibold, 21, true);
    lblVersao = CriarRotulo(this, QStringLiteral("lblVersao"), 20, 170, 400, 20, segoe, 12, false,
                            COR_CINZA);
    lblDescricao =
        CriarRotulo(this, QStringLiteral("lblDescricao"), 35, 210, 370, 42, segoe, 12, false);
    lblDescricao->setWordWrap(true);
    lblDesenvolvedor = CriarRotulo(this, QStringLiteral("lblDesenvolvedor"), 20, 270, 400, 20,
                                   segoeSemibold, 12, true);
    lblSite =
        CriarRotulo(this, QStringLiteral("lblSite"), 20, 294, 400, 20, segoe, 12, false, COR_LINK);
    lblDireitos = CriarRotulo(this, QStringLiteral("lblDireitos"), 20, 335, 400, 16, segoe, 10,
                              false, COR_CINZA);

    lblAtalhosTitulo = CriarRotulo(this, QStringLiteral("lblAtalhosTitulo"), 20, 362, 400, 20,
                                   segoeSemibold, 12, true);
    // A lista quebra as linhas na largura da janela; se uma fonte mais larga ainda passar da
    // altura, rola em vez de cortar.
    sbAtalhos = new QScrollArea(this);
    sbAtalhos->setObjectName(QStringLiteral("sbAtalhos"));
    sbAtalhos->setGeometry(20, 386, 400, 224);
    sbAtalhos->setFrameShape(QFrame::NoFrame);
    sbAtalhos->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sbAtalhos->setWidgetResizable(true);
    sbAtalhos->viewport()->setAutoFillBackground(false);
    lblAtalhos = new QLabel;
    lblAtalhos->setObjectName(QStringLiteral("lblAtalhos"));
    lblAtalhos->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblAtalhos->setTextFormat(Qt::RichText);
    lblAtalhos->setWordWrap(true);
    QFont fonteAtalhos(segoe);
    fonteAtalhos.setPixelSize(11);
    lblAtalhos->setFont(fonteAtalhos);
    sbAtalhos->setWidget(lblAtalhos);

    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnFechar->setGeometry(170, 616, 100, 30);
    btnFechar->setDefault(true);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmSobre::btnFecharClick);
}

void TfrmSobre::FormCreate() {
    lblNome->setText(QStringLiteral("Velquin Consulta"));
    lblVersao->setText(QStringLiteral("Versão ") + VERSAO_PROGRAMA);
    lblDescricao->setText(QStringLiteral(
        "Software para consulta de insumos e composições de custos da construção civil."));
    lblDesenvolvedor->setText(QStringLiteral("Desenvolvido por Velquin"));
    // O endereço do fabricante é a origem do próprio serviço.
    lblSite->setText(ConfiguracaoServico().Origem);
    lblDireitos->setText(QStringLiteral("© Velquin. Todos os direitos reservados."));
    lblAtalhosTitulo->setText(QStringLiteral("Atalhos de teclado"));
    QString linhas;
    for (const auto& [teclas, acao] : AtalhosTeclado())
        linhas +=
            QStringLiteral("<tr><td style=\"padding-right:12px\"><b>%1</b></td><td>%2</td></tr>")
                .arg(teclas.toHtmlEscaped(), acao.toHtmlEscaped());
    lblAtalhos->setText(QStringLiteral("<table>") + linhas + QStringLiteral("</table>"));

    // Logo lido uma vez; sem arquivo ou com arquivo ilegível a janela abre sem imagem.
    const QPixmap logo = LogoNoLugar(CaminhoLogo(), imgLogo->size());
    imgLogo->setPixmap(logo);
    imgLogo->setVisible(!logo.isNull());

    // Parece um link (azul, mão): o clique abre a página inicial do serviço.
    lblSite->setCursor(Qt::PointingHandCursor);
    lblSite->installEventFilter(this);
}

bool TfrmSobre::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == lblSite && evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton &&
        lblSite->rect().contains(static_cast<QMouseEvent*>(evento)->position().toPoint())) {
        lblSiteClick();
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

void TfrmSobre::btnFecharClick() {
    accept();
}

void TfrmSobre::lblSiteClick() {
    const QString origem = ConfiguracaoServico().Origem;
    if (origem.isEmpty())
        return;
    // O abridor só aceita http/https; o resultado não importa aqui.
    AbrirNavegador(origem + QLatin1Char('/'), this);
}

TfrmSobre* JanelaSobre() {
    return GJanelaSobre;
}
void DefinirJanelaSobre(TfrmSobre* janela) {
    GJanelaSobre = janela;
}

} // namespace velquin
