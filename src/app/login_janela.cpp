#include "app/login_janela.h"

#include "domain/caminhos_api.h"
#include "domain/configuracoes.h"
#include "service/api_cliente.h"
#include "ui/comum/caixa_mensagem.h"
#include "ui/comum/navegador.h"
#include "ui_login_janela.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QProxyStyle>
#include <functional>

namespace velquin {

namespace {

const QString SECAO_LOGIN = QStringLiteral("Login");
const QString CHAVE_EMAIL = QStringLiteral("Email");
const QString CHAVE_LEMBRAR = QStringLiteral("LembrarEmail");
const QString TEXTO_ENTRAR = QStringLiteral("Entrar");
const QString CRLF = QStringLiteral("\r\n");

// Tira brancos e caracteres de controle das pontas (a senha nunca passa por aqui).
bool EhBrancoOuControle(QChar c) {
    return c.unicode() <= 0x20 || c.unicode() == 0x7F || c.isSpace() ||
           c.category() == QChar::Other_Control;
}

QString Aparar(const QString& texto) {
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && EhBrancoOuControle(texto.at(inicio)))
        ++inicio;
    while (fim > inicio && EhBrancoOuControle(texto.at(fim - 1)))
        --fim;
    return texto.mid(inicio, fim - inicio);
}

// Restaura o botão ao sair do tratador, por qualquer caminho.
class GuardaBotao {
public:
    explicit GuardaBotao(std::function<void()> acao) : FAcao(std::move(acao)) {}
    ~GuardaBotao() { FAcao(); }
    GuardaBotao(const GuardaBotao&) = delete;
    GuardaBotao& operator=(const GuardaBotao&) = delete;

private:
    std::function<void()> FAcao;
};

// Borda fixa, só o botão de fechar; centralizada na tela pelo próprio QDialog. Dados já na
// construção: trocados depois de montada a janela, eles refaziam estilo e fontes de cada filho.
constexpr Qt::WindowFlags BORDA_LOGIN = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                        Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                        Qt::MSWindowsFixedSizeDialogHint;

// O logo ao lado do executável, decodificado fora da thread da janela (o PNG de 16 bits por
// canal leva alguns milissegundos); nulo quando não há arquivo ou ele não se lê.
std::future<QImage> LerLogo() {
    const QString caminho =
        QCoreApplication::applicationDirPath() + QStringLiteral("/logo-velquin.png");
    return std::async(std::launch::async | std::launch::deferred, [caminho] {
        if (!QFileInfo::exists(caminho))
            return QImage();
        QImageReader leitor(caminho);
        return leitor.read();
    });
}

// O caractere que esconde a senha vem do estilo ("●" no Fusion); a folha de estilo da caixa
// não o troca, porque a caixa o lê do estilo na criação, antes de a folha valer. Um estilo
// próprio da caixa dá "*" em qualquer plataforma.
class TEstiloSenha : public QProxyStyle {
public:
    int styleHint(StyleHint dica, const QStyleOption* opcao, const QWidget* controle,
                  QStyleHintReturn* retorno) const override {
        if (dica == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(dica, opcao, controle, retorno);
    }
};

} // namespace

QString TextoOfertaAtualizacao(const QString& versaoDisponivel, const QString& notasVersao) {
    QString texto = QStringLiteral("Uma nova versão do Velquin Consulta está disponível.") + CRLF +
                    CRLF + QStringLiteral("Versão instalada: ") + VERSAO_PROGRAMA + CRLF +
                    QStringLiteral("Nova versão: ") + versaoDisponivel;
    if (!notasVersao.isEmpty())
        texto += CRLF + CRLF + QStringLiteral("Principais novidades:") + CRLF + notasVersao;
    texto += CRLF + CRLF + QStringLiteral("Deseja acessar a página de download agora?") + CRLF +
             CRLF + QStringLiteral("Se escolher Não, poderá continuar utilizando a versão atual.");
    return texto;
}

TfrmLogin::TfrmLogin(QWidget* pai)
    : QDialog(pai, BORDA_LOGIN), FLogo(LerLogo()), ui(std::make_unique<Ui::TfrmLogin>()) {
    ui->setupUi(this);
    setFixedSize(449, 522);
    auto* estiloSenha = new TEstiloSenha;
    estiloSenha->setParent(ui->edSenha);
    ui->edSenha->setStyle(estiloSenha);
    ui->lblEsqueciSenha->installEventFilter(this);
    ui->lblCadastro->installEventFilter(this);
    connect(ui->btnEntrar, &QPushButton::clicked, this, &TfrmLogin::btnEntrarClick);
    FormCreate();
}

TfrmLogin::~TfrmLogin() = default;

void TfrmLogin::AjustarTextosLongos() {
    // Sem a fonte Segoe UI a substituta é mais larga: a caixa cresce para a direita e o link
    // para a esquerda (alinhado à direita), em vez de cortar o texto.
    QCheckBox* caixa = ui->chkLembrarEmail;
    if (caixa->sizeHint().width() > caixa->width())
        caixa->resize(caixa->sizeHint().width(), caixa->height());
    QLabel* link = ui->lblEsqueciSenha;
    const int largura = link->sizeHint().width();
    if (largura > link->width())
        link->setGeometry(link->geometry().right() + 1 - largura, link->y(), largura,
                          link->height());
}

void TfrmLogin::FormCreate() {
    AjustarTextosLongos();
    CarregarLogo();
    CarregarEmailLembrado();
}

void TfrmLogin::CarregarLogo() {
    // Como QPixmap::load: a figura lida vira pixmap no formato da tela.
    const QPixmap logo = QPixmap::fromImage(FLogo.get());
    if (logo.isNull()) {
        ui->imgLogo->hide();
        return;
    }
    // Proporcional, ajustado à caixa e suavizado.
    ui->imgLogo->setPixmap(
        logo.scaled(ui->imgLogo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TfrmLogin::CarregarEmailLembrado() {
    ui->edEmail->setText(LerChave(SECAO_LOGIN, CHAVE_EMAIL));
    ui->chkLembrarEmail->setChecked(LerChaveBooleana(SECAO_LOGIN, CHAVE_LEMBRAR, false));
}

void TfrmLogin::SalvarEmailLembrado() {
    // Uma gravação só: o arquivo nunca fica com "LembrarEmail" sem o e-mail que ele lembra.
    const bool lembrar = ui->chkLembrarEmail->isChecked();
    GravarChaves({lembrar
                      ? TMudancaChave::Texto(SECAO_LOGIN, CHAVE_EMAIL, Aparar(ui->edEmail->text()))
                      : TMudancaChave::Apagar(SECAO_LOGIN, CHAVE_EMAIL),
                  TMudancaChave::Booleana(SECAO_LOGIN, CHAVE_LEMBRAR, lembrar)});
}

void TfrmLogin::RestaurarBotaoEntrar() {
    if (result() == QDialog::Accepted)
        return;
    ui->btnEntrar->setEnabled(true);
    ui->btnEntrar->setText(TEXTO_ENTRAR);
}

void TfrmLogin::btnEntrarClick() {
    const QString email = Aparar(ui->edEmail->text());
    if (email.isEmpty()) {
        MostrarMensagem(this, QStringLiteral("Informe seu e-mail."));
        ui->edEmail->setFocus();
        return;
    }
    const QString senha = ui->edSenha->text();
    if (senha.isEmpty()) {
        MostrarMensagem(this, QStringLiteral("Informe sua senha."));
        ui->edSenha->setFocus();
        return;
    }

    ui->btnEntrar->setEnabled(false);
    ui->btnEntrar->setText(QStringLiteral("Autenticando..."));
    // A janela fica bloqueada na chamada: o botão ocupado é pintado antes, sem rodar o laço
    // de eventos.
    ui->btnEntrar->repaint();
    const GuardaBotao guarda([this] { RestaurarBotaoEntrar(); });

    TResultadoLogin resultado;
    if (!AutenticarUsuario(email, senha, resultado)) {
        InformarRecusa(resultado);
        return;
    }
    if (resultado.AtualizacaoDisponivel && OferecerAtualizacao(resultado))
        return;

    try {
        SalvarEmailLembrado();
    } catch (const ErroConfiguracoes& erro) {
        // Sem gravar a preferência o acesso não se completa; a janela continua aberta.
        MostrarAviso(this, erro.Mensagem(), QMessageBox::Critical);
        return;
    }
    DefinirSessao(resultado.Token, email, resultado.Origem);
    accept();
}

bool TfrmLogin::OferecerAtualizacao(const TResultadoLogin& resultado) {
    const QString texto = TextoOfertaAtualizacao(resultado.VersaoDisponivel, resultado.NotasVersao);
    if (!Perguntar(this, texto, QStringLiteral("Nova versão disponível"), QMessageBox::Information))
        return false;
    if (!resultado.UrlDownload.isEmpty())
        AbrirNavegador(resultado.UrlDownload, this);
    return true;
}

void TfrmLogin::InformarRecusa(const TResultadoLogin& resultado) {
    if (resultado.UrlDownload.isEmpty()) {
        MostrarMensagem(this, resultado.Mensagem);
        return;
    }
    const QString texto =
        resultado.Mensagem + CRLF + CRLF + QStringLiteral("Deseja acessar a página de download?");
    if (Perguntar(this, texto, QString(), QMessageBox::Warning))
        AbrirNavegador(resultado.UrlDownload, this);
}

void TfrmLogin::lblEsqueciSenhaClick() {
    AbrirNavegador(ConfiguracaoServico().Origem + QLatin1String(CAMINHO_ESQUECI_SENHA), this);
}

void TfrmLogin::lblCadastroClick() {
    AbrirNavegador(ConfiguracaoServico().Origem + QLatin1String(CAMINHO_NOVA_CONTA), this);
}

bool TfrmLogin::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(evento)->button() == Qt::LeftButton) {
        if (objeto == ui->lblEsqueciSenha) {
            lblEsqueciSenhaClick();
            return true;
        }
        if (objeto == ui->lblCadastro) {
            lblCadastroClick();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void TfrmLogin::keyPressEvent(QKeyEvent* evento) {
    // A janela só fecha pelo botão da barra de título: Esc encerraria o programa.
    if (evento->matches(QKeySequence::Cancel)) {
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

} // namespace velquin
