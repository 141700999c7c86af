/*
 * Lays out a fixed-size dialog by hand, fills it with the program's name, version, service address
 * and logo, and handles its few actions. The constructor creates the controls and then fills them,
 * so texts and logo are read once per window. Clicks on the address arrive through an event
 * filter. A module-level pointer gives other code access to the registered window.
 */
#include "ui/dialogs/sobre_janela.h"

#include "service/api_cliente.h"
#include "ui/comum/logo.h"
#include "ui/comum/navegador.h"
#include "ui/dialogs/atalhos_janela.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QShortcut>

namespace velquin {

namespace {

// Not owned: the window is neither created nor deleted through this pointer, which just holds the
// last value registered.
TfrmSobre* GJanelaSobre = nullptr;

const QColor COR_CINZA(128, 128, 128);
const QColor COR_LINK(0, 0, 255);

// The font size is in pixels to match the fixed pixel geometry. Leaving out cor passes an invalid
// QColor, which keeps the inherited text colour. The parent owns the returned label.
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
    // CustomizeWindowHint turns off the default title-bar hints, so just the title, system menu
    // and close button listed here are requested.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(440, 410);
    // Order matters: FormCreate writes through the label pointers that MontarControles assigns.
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

    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnFechar->setGeometry(170, 355, 100, 30);
    btnFechar->setDefault(true);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmSobre::btnFecharClick);

    // A lista dos atalhos tem a sua janela; o botão fica à direita do "Fechar", alinhado à margem
    // dos textos, e cresce para a esquerda quando a fonte substituta é mais larga.
    btnAtalhos = new QPushButton(TITULO_ATALHOS, this);
    btnAtalhos->setObjectName(QStringLiteral("btnAtalhos"));
    // Buttons in a QDialog are auto-default and would take Enter when focused; switching that off
    // leaves Enter with the default button, Fechar.
    btnAtalhos->setAutoDefault(false);
    // The right edge stays at 420, where the 400-wide labels also end. At the minimum width of 130
    // the button starts at 290, 20 pixels after Fechar ends; a size hint of 145 moves the start to
    // 275.
    const int largura = qMax(130, btnAtalhos->sizeHint().width());
    btnAtalhos->setGeometry(420 - largura, 355, largura, 30);
    connect(btnAtalhos, &QPushButton::clicked, this, &TfrmSobre::btnAtalhosClick);
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, &TfrmSobre::btnAtalhosClick);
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

    // Logo lido uma vez; sem arquivo ou com arquivo ilegível a janela abre sem imagem.
    const QPixmap logo = LogoNoLugar(CaminhoLogo(), imgLogo->size());
    imgLogo->setPixmap(logo);
    imgLogo->setVisible(!logo.isNull());

    // Parece um link (azul, mão): o clique abre a página inicial do serviço.
    lblSite->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal, so the dialog watches the label's events and eventFilter
    // recognises the click.
    lblSite->installEventFilter(this);
}

// Acts on release while the pointer is still inside the label, so dragging off before letting go
// cancels the click. The type test must come before the casts, which are valid for mouse events
// alone. Returning true keeps the handled release from the label.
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

void TfrmSobre::btnAtalhosClick() {
    MostrarAtalhosTeclado(this);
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
