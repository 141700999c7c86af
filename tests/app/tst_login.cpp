// A janela de acesso dirigida de verdade, contra um servidor HTTPS local.

#include "app/login_janela.h"
#include "domain/arquivo_ini.h"
#include "domain/caminhos_api.h"
#include "domain/configuracoes.h"
#include "domain/json.h"
#include "service/api_cliente.h"
#include "support/pasta_execucao.h"
#include "support/perfil_temporario.h"
#include "support/servidor_https_teste.h"
#include "support_ui/caixas_teste.h"
#include "support_ui/tela_durante_espera.h"
#include "ui/comum/navegador.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>
#include <memory>
#include <optional>

using namespace velquin;
using velquin::teste::CaixasDeTeste;
using velquin::teste::PerfilTemporario;
using velquin::teste::ServidorHttpsTeste;

namespace {

// Antes de a aplicação existir, para o Qt não reclamar.
const bool GPastaExecucao = (velquin::teste::UsarPastaExecucaoTemporaria(), true);

// Sucesso sends this value and TokenSessao is compared with it, so the session must hold exactly
// what the server returned.
const QString TOKEN = QString(64, QLatin1Char('a'));
const QString CRLF = QStringLiteral("\r\n");

// Os controles da janela pelo nome, como o usuário os vê.
struct TControles {
    // findChild gives null for a name that is not there. The pointers belong to the window, so
    // this object must not be used after it is gone.
    explicit TControles(QWidget& janela)
        : edEmail(janela.findChild<QLineEdit*>(QStringLiteral("edEmail"))),
          edSenha(janela.findChild<QLineEdit*>(QStringLiteral("edSenha"))),
          chkLembrarEmail(janela.findChild<QCheckBox*>(QStringLiteral("chkLembrarEmail"))),
          btnEntrar(janela.findChild<QPushButton*>(QStringLiteral("btnEntrar"))),
          lblEsqueciSenha(janela.findChild<QLabel*>(QStringLiteral("lblEsqueciSenha"))),
          lblCadastro(janela.findChild<QLabel*>(QStringLiteral("lblCadastro"))) {}
    // camposVazios, the first test to run, checks this, so a renamed control shows up there as a
    // failed check.
    bool Completo() const {
        return edEmail && edSenha && chkLembrarEmail && btnEntrar && lblEsqueciSenha && lblCadastro;
    }
    QLineEdit* edEmail;
    QLineEdit* edSenha;
    QCheckBox* chkLembrarEmail;
    QPushButton* btnEntrar;
    QLabel* lblEsqueciSenha;
    QLabel* lblCadastro;
};

// Extras are applied last, so an extra with the same key replaces the default value.
std::string Sucesso(const Json& extras = Json::object()) {
    Json j = {{"success", true}, {"token", TOKEN.toStdString()}};
    for (const auto& [chave, valor] : extras.items())
        j[chave] = valor;
    return j.dump();
}

// Empty notes leave the key out of the reply, while the URL is sent even when empty. The version
// 1.2.0 is repeated in the text ofertaAtualizacao expects, so both change together.
std::string Oferta(const QString& notas, const QString& url) {
    Json extras = {{"atualizacao_disponivel", true}, {"versao_disponivel", "1.2.0"}};
    extras["download_url"] = url.toStdString();
    if (!notas.isEmpty())
        extras["release_notes"] = notas.toStdString();
    return Sucesso(extras);
}

} // namespace

// Drives the real login window against one HTTPS server that lasts for the whole run. The profile,
// the message box recorder and the list of opened URLs are renewed for each test row, and the
// session is cleared, so rows do not depend on their order. Most tests prepare the reply and the
// settings file, create the window, go through Entrar, then check the dialog result, the session,
// the boxes and the disk.
class TesteLogin : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void camposVazios_data();
    void camposVazios();
    void emailAparadoSenhaIntacta();
    void lembrarEmailAposSucesso_data();
    void lembrarEmailAposSucesso();
    void falhaNaoMudaArquivo();
    void preferenciaQueNaoGrava();
    void emailLembradoNaAbertura();
    void ofertaAtualizacao_data();
    void ofertaAtualizacao();
    void recusaComDownload_data();
    void recusaComDownload();
    void enterPressionaEntrar_data();
    void enterPressionaEntrar();
    void escNaoFecha();
    void linksAbremPaginas_data();
    void linksAbremPaginas();
    void navegadorQueFalha();
    void senhaMostradaComAsteriscos();
    void autenticandoNaTela_data();
    void autenticandoNaTela();

private:
    // Preenche, clica em Entrar e devolve o corpo da requisição de login (se houve).
    std::optional<Json> Entrar(TfrmLogin& janela, const QString& email, const QString& senha);

    // Kept across tests; init restores its default reply and empties its request log.
    std::unique_ptr<ServidorHttpsTeste> FServidor;
    std::unique_ptr<PerfilTemporario> FPerfil;
    std::unique_ptr<CaixasDeTeste> FCaixas;
    // URLs handed to the fake browser opener, in order.
    QList<QUrl> FAbertas;
    // What the fake opener answers; false simulates a browser that does not start.
    bool FAbridorFunciona = true;
};

void TesteLogin::initTestCase() {
    FServidor = std::make_unique<ServidorHttpsTeste>();
    FServidor->Usar();
    // No real browser is started. The URL is recorded before the answer is given, so a failed
    // opening still counts as an attempt, which navegadorQueFalha relies on.
    DefinirAbridorUrlParaTestes([this](const QUrl& url) {
        FAbertas << url;
        return FAbridorFunciona;
    });
}

void TesteLogin::init() {
    // The profile must exist before a window does, because the window reads the remembered e-mail
    // when it is constructed.
    FPerfil = std::make_unique<PerfilTemporario>();
    FCaixas = std::make_unique<CaixasDeTeste>();
    // With the log emptied, tests can compare request counts with fixed numbers such as 0 and 1.
    FServidor->LimparRequisicoes();
    // Undoes whatever reply the previous test had set, so tests that set none get an accepted
    // login.
    FServidor->Responder(CAMINHO_LOGIN, ServidorHttpsTeste::Resposta::Com(200, Sucesso()));
    FAbertas.clear();
    FAbridorFunciona = true;
    // The session belongs to the process: without this, the token of an accepted login would still
    // be there when a later test expects none.
    LimparSessaoParaTestes();
}

void TesteLogin::cleanup() {
    // Released in the reverse order of init.
    FCaixas.reset();
    FPerfil.reset();
    LimparSessaoParaTestes();
}

// The login call blocks inside click(), so when it returns the request has been answered and its
// effects can be checked at once. An empty result means that the window sent nothing; a refused
// login still returns the body.
std::optional<Json> TesteLogin::Entrar(TfrmLogin& janela, const QString& email,
                                       const QString& senha) {
    TControles c(janela);
    c.edEmail->setText(email);
    c.edSenha->setText(senha);
    // Compared as a difference, so the helper also works when requests were made earlier.
    const size_t antes = FServidor->QuantidadeRequisicoes();
    c.btnEntrar->click();
    if (FServidor->QuantidadeRequisicoes() == antes)
        return std::nullopt;
    return Json::parse(FServidor->UltimaRequisicao().Corpo);
}

void TesteLogin::camposVazios_data() {
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("senha");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("foco");
    QTest::newRow("e-mail vazio") << QString() << "x"
                                  << "Informe seu e-mail."
                                  << "edEmail";
    // Tab, carriage return and line feed are there to show that trimming goes beyond plain spaces.
    QTest::newRow("e-mail só brancos") << " \t\r\n "
                                       << "x"
                                       << "Informe seu e-mail."
                                       << "edEmail";
    // The e-mail is valid here, so the password is the only possible complaint.
    QTest::newRow("senha vazia") << "a@b.com" << QString() << "Informe sua senha."
                                 << "edSenha";
}

void TesteLogin::camposVazios() {
    QFETCH(QString, email);
    QFETCH(QString, senha);
    QFETCH(QString, mensagem);
    QFETCH(QString, foco);
    TfrmLogin janela;
    TControles c(janela);
    QVERIFY(c.Completo());
    janela.show();
    // Focus starts on a control that no row expects, so the later check shows that the window
    // moved it.
    c.chkLembrarEmail->setFocus();

    QVERIFY(!Entrar(janela, email, senha));
    QCOMPARE(FCaixas->Textos(), QStringList{mensagem});
    // The window's own focusWidget answers even when the desktop has not made the window active.
    QCOMPARE(janela.focusWidget()->objectName(), foco);
    QVERIFY(c.btnEntrar->isEnabled());
    QCOMPARE(c.btnEntrar->text(), QStringLiteral("Entrar"));
    // Validation comes before the network: an empty field costs no request.
    QCOMPARE(FServidor->QuantidadeRequisicoes(), size_t(0));
}

void TesteLogin::emailAparadoSenhaIntacta() {
    TfrmLogin janela;
    TControles c(janela);
    c.chkLembrarEmail->setChecked(true);

    // Three blanks are a valid password and must arrive as three blanks, while the blanks and the
    // tab around the e-mail must go.
    const auto corpo =
        Entrar(janela, QStringLiteral(" \t fulano@obra.com.br  "), QStringLiteral("   "));
    QVERIFY(corpo);
    QCOMPARE((*corpo)["email"].get<std::string>(), std::string("fulano@obra.com.br"));
    QCOMPARE((*corpo)["senha"].get<std::string>(), std::string("   "));
    QCOMPARE(FCaixas->Quantidade(), 0);
    QCOMPARE(janela.result(), int(QDialog::Accepted));
    QCOMPARE(TokenSessao(), TOKEN);
    // The trimmed form is also the one kept in the session and in the settings file, not just the
    // one sent.
    QCOMPARE(EmailUsuario(), QStringLiteral("fulano@obra.com.br"));
    QCOMPARE(LerChave(QStringLiteral("Login"), QStringLiteral("Email")),
             QStringLiteral("fulano@obra.com.br"));
    // Ao fechar com sucesso o botão fica desabilitado.
    QVERIFY(!c.btnEntrar->isEnabled());
}

void TesteLogin::lembrarEmailAposSucesso_data() {
    QTest::addColumn<bool>("lembrar");
    QTest::newRow("marcado") << true;
    QTest::newRow("desmarcado") << false;
}

void TesteLogin::lembrarEmailAposSucesso() {
    QFETCH(bool, lembrar);
    const QString arquivo = FPerfil->ArquivoConfiguracoes();
    // Written before the window is created, because that is when it is read. The Consulta section
    // is there to show that saving the login leaves other sections alone.
    PerfilTemporario::EscreverArquivo(
        arquivo, "[Consulta]\nEstado=SP\n\n[Login]\nEmail=antigo@obra.com.br\nLembrarEmail=1\n");
    TfrmLogin janela;
    TControles c(janela);
    QCOMPARE(c.edEmail->text(), QStringLiteral("antigo@obra.com.br"));
    c.chkLembrarEmail->setChecked(lembrar);

    // The counter covers the whole process, so only the difference across the login counts.
    const int gravacoes = GravacoesIniParaTestes();
    QVERIFY(Entrar(janela, QStringLiteral("  novo@obra.com.br "), QStringLiteral("segredo")));
    QCOMPARE(janela.result(), int(QDialog::Accepted));
    // Uma gravação só: nenhum estado intermediário ("LembrarEmail" sem o e-mail) chega ao disco.
    QCOMPARE(GravacoesIniParaTestes() - gravacoes, 1);

    const QString texto = QString::fromUtf8(PerfilTemporario::LerArquivo(arquivo));
    // Multiline mode makes ^ match at each line start. "LembrarEmail=1" is therefore not taken for
    // the e-mail, since its line does not begin with "Email=".
    const QRegularExpression linhaEmail(QStringLiteral("^Email=(.*)$"),
                                        QRegularExpression::MultilineOption);
    const auto achado = linhaEmail.match(texto);
    if (lembrar) {
        QCOMPARE(achado.captured(1).trimmed(), QStringLiteral("novo@obra.com.br"));
        QVERIFY(texto.contains(QStringLiteral("LembrarEmail=1")));
    } else {
        // Clearing the box must remove the old address from the file, not merely switch the flag
        // to 0.
        QVERIFY2(!achado.hasMatch(), qPrintable(texto));
        QVERIFY(texto.contains(QStringLiteral("LembrarEmail=0")));
    }
    // A senha nunca vai para o disco.
    QVERIFY(!texto.contains(QStringLiteral("segredo")));
    // O resto do arquivo continua.
    QVERIFY(texto.contains(QStringLiteral("Estado=SP")));
}

void TesteLogin::falhaNaoMudaArquivo() {
    const QString arquivo = FPerfil->ArquivoConfiguracoes();
    const QByteArray antes = "[Login]\nEmail=antigo@obra.com.br\nLembrarEmail=1\n";
    PerfilTemporario::EscreverArquivo(arquivo, antes);
    FServidor->Responder(CAMINHO_LOGIN,
                         ServidorHttpsTeste::Resposta::Com(
                             401, R"({"success":false,"message":"E-mail ou senha inválidos."})"));
    TfrmLogin janela;
    TControles c(janela);
    // Differs from the file on purpose: if the preference were saved before the reply, the flag
    // would become 0 and the byte comparison below would fail.
    c.chkLembrarEmail->setChecked(false);
    // Enquanto a mensagem está na tela o botão continua ocupado; só volta ao fim do tratador.
    QStringList textos;
    QString legendaDuranteCaixa;
    // Starts with the value that fails the check, so a handler that is not called cannot pass.
    bool habilitadoDuranteCaixa = true;
    // Takes over the answering of boxes so the button can be observed while the message is up. It
    // captures locals by reference, which works because the box appears within the Entrar call
    // below.
    DefinirManipuladorCaixa([&](const TCaixa& caixa) {
        textos << caixa.Texto;
        legendaDuranteCaixa = c.btnEntrar->text();
        habilitadoDuranteCaixa = c.btnEntrar->isEnabled();
        return QMessageBox::Ok;
    });

    QVERIFY(Entrar(janela, QStringLiteral("outro@obra.com.br"), QStringLiteral("errada")));
    QCOMPARE(textos, QStringList{QStringLiteral("E-mail ou senha inválidos.")});
    QCOMPARE(legendaDuranteCaixa, QStringLiteral("Autenticando..."));
    QVERIFY(!habilitadoDuranteCaixa);
    // Compared byte by byte, so even a rewrite with equivalent contents would be noticed.
    QCOMPARE(PerfilTemporario::LerArquivo(arquivo), antes);
    QVERIFY(TokenSessao().isEmpty());
    QVERIFY(janela.result() != QDialog::Accepted);
    QVERIFY(c.btnEntrar->isEnabled());
    QCOMPARE(c.btnEntrar->text(), QStringLiteral("Entrar"));
}

void TesteLogin::preferenciaQueNaoGrava() {
    // Um arquivo no lugar da pasta do programa: a preferência não pode ser gravada.
    PerfilTemporario::EscreverArquivo(FPerfil->PastaPrograma(), "não é pasta");
    TfrmLogin janela;
    TControles c(janela);
    c.chkLembrarEmail->setChecked(true);

    // The server accepts this login, so the failure checked below comes from the disk alone.
    QVERIFY(Entrar(janela, QStringLiteral("a@b.com"), QStringLiteral("x")));
    QCOMPARE(FCaixas->Quantidade(), 1);
    QCOMPARE(FCaixas->Ultima().Icone, QMessageBox::Critical);
    QVERIFY(!FCaixas->Ultima().Texto.isEmpty());
    // A preference that cannot be saved prevents the entry: no token remains, the dialog is not
    // accepted and the button is ready for another try.
    QVERIFY(TokenSessao().isEmpty());
    QVERIFY(janela.result() != QDialog::Accepted);
    QVERIFY(c.btnEntrar->isEnabled());
}

void TesteLogin::emailLembradoNaAbertura() {
    // Sem arquivo: caixa vazia e desmarcada; o arquivo não é criado pela abertura.
    {
        // The inner scope destroys this window before the second one is created.
        TfrmLogin janela;
        TControles c(janela);
        QVERIFY(c.edEmail->text().isEmpty());
        QVERIFY(!c.chkLembrarEmail->isChecked());
        QVERIFY(!QFile::exists(FPerfil->ArquivoConfiguracoes()));
    }
    // A caixa de edição da senha mostra asteriscos.
    TfrmLogin janela;
    TControles c(janela);
    QCOMPARE(c.edSenha->echoMode(), QLineEdit::Password);
    // The property takes a character code, and 42 is "*".
    QVERIFY(c.edSenha->styleSheet().contains(QStringLiteral("lineedit-password-character: 42")));
}

// Answering No goes on with the login; answering Yes gives it up, whether or not the browser
// opens. The rows vary the notes, the answer and the kind of URL.
void TesteLogin::ofertaAtualizacao_data() {
    QTest::addColumn<QString>("notas");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QMessageBox::StandardButton>("resposta");
    QTest::addColumn<bool>("abreNavegador");
    const QString pagina = QStringLiteral("https://consulta.velquin.com.br/download");
    QTest::newRow("com notas, Não")
        << "Novo gráfico.\nMais rápido." << pagina << QMessageBox::No << false;
    QTest::newRow("sem notas, Sim") << QString() << pagina << QMessageBox::Yes << true;
    // With no URL there is nothing to open; the login is still given up.
    QTest::newRow("Sim sem URL") << QString() << QString() << QMessageBox::Yes << false;
    // A scheme other than http or https must not reach the opener.
    QTest::newRow("Sim com URL file:")
        << QString() << "file:///etc/passwd" << QMessageBox::Yes << false;
}

void TesteLogin::ofertaAtualizacao() {
    QFETCH(QString, notas);
    QFETCH(QString, url);
    QFETCH(QMessageBox::StandardButton, resposta);
    QFETCH(bool, abreNavegador);
    FServidor->Responder(CAMINHO_LOGIN, ServidorHttpsTeste::Resposta::Com(200, Oferta(notas, url)));
    FCaixas->Responder(resposta);
    TfrmLogin janela;
    TControles c(janela);
    // With the box checked, an accepted login writes the settings file, so the file's existence
    // later tells whether the login went through.
    c.chkLembrarEmail->setChecked(true);

    QVERIFY(Entrar(janela, QStringLiteral("a@b.com"), QStringLiteral("x")));
    // Holds the installed version, so this text has to follow the program's version number.
    QString esperado = QStringLiteral("Uma nova versão do Velquin Consulta está disponível.\r\n\r\n"
                                      "Versão instalada: 1.1.4\r\nNova versão: 1.2.0");
    if (!notas.isEmpty())
        esperado += QStringLiteral("\r\n\r\nPrincipais novidades:\r\n") + notas;
    esperado += QStringLiteral("\r\n\r\nDeseja acessar a página de download agora?\r\n\r\n"
                               "Se escolher Não, poderá continuar utilizando a versão atual.");
    // Checked before first(), which is not valid on an empty list. A later box may exist when the
    // browser cannot be opened, so the offer is taken from the front.
    QVERIFY(FCaixas->Quantidade() >= 1);
    const TCaixa oferta = FCaixas->Caixas().first();
    QCOMPARE(oferta.Texto.toUtf8(), esperado.toUtf8());
    QCOMPARE(oferta.Titulo, QStringLiteral("Nova versão disponível"));
    QCOMPARE(oferta.Icone, QMessageBox::Information);
    QCOMPARE(oferta.Botoes, QMessageBox::Yes | QMessageBox::No);

    // Traced for "Sim sem URL": abandonado is true and abreNavegador false, so no URL is recorded,
    // the dialog is not accepted, the token is empty, no file exists and the button reads "Entrar"
    // again.
    const bool abandonado = resposta == QMessageBox::Yes;
    QCOMPARE(FAbertas.size(), abreNavegador ? 1 : 0);
    if (abreNavegador)
        QCOMPARE(FAbertas.first().toString(), url);
    // URL que não é http(s): não abre e avisa.
    if (abandonado && !url.isEmpty() && !abreNavegador)
        QCOMPARE(FCaixas->Ultima().Texto, QStringLiteral("Não foi possível abrir o navegador."));
    QCOMPARE(janela.result() == QDialog::Accepted, !abandonado);
    QCOMPARE(TokenSessao().isEmpty(), abandonado);
    QCOMPARE(QFile::exists(FPerfil->ArquivoConfiguracoes()), !abandonado);
    QCOMPARE(c.btnEntrar->isEnabled(), abandonado);
    if (abandonado)
        QCOMPARE(c.btnEntrar->text(), QStringLiteral("Entrar"));
}

// Here the service refuses the version itself, so the answer decides only whether the page opens;
// no row ends with a session.
void TesteLogin::recusaComDownload_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<QMessageBox::StandardButton>("resposta");
    QTest::addColumn<bool>("abreNavegador");
    const QString pagina = QStringLiteral("https://consulta.velquin.com.br/baixar");
    QTest::newRow("Sim") << pagina << QMessageBox::Yes << true;
    QTest::newRow("Não") << pagina << QMessageBox::No << false;
    QTest::newRow("Sim com javascript:") << "javascript:alert(1)" << QMessageBox::Yes << false;
}

void TesteLogin::recusaComDownload() {
    QFETCH(QString, url);
    QFETCH(QMessageBox::StandardButton, resposta);
    QFETCH(bool, abreNavegador);
    Json corpo = {{"success", false}, {"message", "Esta versão não é mais suportada."}};
    corpo["download_url"] = url.toStdString();
    // A refusal that carries a download_url is shown as a question instead of a plain error.
    FServidor->Responder(CAMINHO_LOGIN, ServidorHttpsTeste::Resposta::Com(403, corpo.dump()));
    FCaixas->Responder(resposta);
    TfrmLogin janela;
    TControles c(janela);

    QVERIFY(Entrar(janela, QStringLiteral("a@b.com"), QStringLiteral("x")));
    // The first box is the question; when Yes cannot open the page, a second one follows with the
    // browser message.
    const TCaixa pergunta = FCaixas->Caixas().first();
    QCOMPARE(pergunta.Texto, QStringLiteral("Esta versão não é mais suportada.\r\n\r\n"
                                            "Deseja acessar a página de download?"));
    QCOMPARE(pergunta.Icone, QMessageBox::Warning);
    QCOMPARE(pergunta.Titulo, TituloPadrao(QMessageBox::Warning));
    QCOMPARE(pergunta.Botoes, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(FAbertas.size(), abreNavegador ? 1 : 0);
    if (resposta == QMessageBox::Yes && !abreNavegador)
        QCOMPARE(FCaixas->Ultima().Texto, QStringLiteral("Não foi possível abrir o navegador."));
    // Unlike the update offer, answering No does not let the user in.
    QVERIFY(TokenSessao().isEmpty());
    QVERIFY(c.btnEntrar->isEnabled());
}

void TesteLogin::enterPressionaEntrar_data() {
    QTest::addColumn<QString>("caixa");
    QTest::newRow("edEmail") << "edEmail";
    QTest::newRow("edSenha") << "edSenha";
}

void TesteLogin::enterPressionaEntrar() {
    QFETCH(QString, caixa);
    TfrmLogin janela;
    TControles c(janela);
    c.edEmail->setText(QStringLiteral("a@b.com"));
    c.edSenha->setText(QStringLiteral("x"));
    janela.show();
    // Focus and key events need a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    auto* edicao = janela.findChild<QLineEdit*>(caixa);
    edicao->setFocus();

    QTest::keyClick(edicao, Qt::Key_Return);
    // Exactly one request: Enter must not be handled both by the edit box and by the button.
    QCOMPARE(FServidor->QuantidadeRequisicoes(), size_t(1));
    QCOMPARE(janela.result(), int(QDialog::Accepted));
}

// A janela tem só o fechar da barra de título: Esc não a fecha (fechá-la encerra o programa).
void TesteLogin::escNaoFecha() {
    TfrmLogin janela;
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    // Tried from both edit boxes, because the key goes first to the focused control and then up to
    // the dialog.
    for (const char* nome : {"edEmail", "edSenha"}) {
        auto* edicao = janela.findChild<QLineEdit*>(QString::fromLatin1(nome));
        edicao->setFocus();
        QTest::keyClick(edicao, Qt::Key_Escape);
        // Visibility is the check that counts, since QDialog::Rejected is 0, the same as the
        // result of a dialog still open.
        QVERIFY2(janela.isVisible(), nome);
        QCOMPARE(janela.result(), 0);
    }
    QCOMPARE(FCaixas->Quantidade(), 0);
    // The normal close still works after the ignored Esc, and ends as a rejection.
    QVERIFY(janela.close());
    QCOMPARE(janela.result(), int(QDialog::Rejected));
}

void TesteLogin::linksAbremPaginas_data() {
    QTest::addColumn<QString>("rotulo");
    QTest::addColumn<QString>("caminho");
    QTest::newRow("esqueci") << "lblEsqueciSenha" << CAMINHO_ESQUECI_SENHA;
    QTest::newRow("cadastro") << "lblCadastro" << CAMINHO_NOVA_CONTA;
}

void TesteLogin::linksAbremPaginas() {
    QFETCH(QString, rotulo);
    QFETCH(QString, caminho);
    TfrmLogin janela;
    janela.show();
    auto* link = janela.findChild<QLabel*>(rotulo);
    QVERIFY(link);
    // The links are plain labels, so the hand cursor is what tells the user they can be clicked.
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);

    QTest::mouseClick(link, Qt::LeftButton);
    QCOMPARE(FAbertas.size(), 1);
    // The address is built from the server in use plus the path, not from a fixed host.
    QCOMPARE(FAbertas.first().toString(), FServidor->Origem() + caminho);
    QCOMPARE(FCaixas->Quantidade(), 0);
    // The page is left to the browser; the window itself asks the service for nothing.
    QCOMPARE(FServidor->QuantidadeRequisicoes(), size_t(0));
}

void TesteLogin::navegadorQueFalha() {
    FAbridorFunciona = false;
    // Called directly, without a window, because the message belongs to the function and not to
    // the login.
    QVERIFY(!AbrirNavegador(QStringLiteral("https://consulta.velquin.com.br/")));
    QCOMPARE(FCaixas->Textos(), QStringList{QStringLiteral("Não foi possível abrir o navegador.")});
    // The URL did reach the opener, which then failed; with a refused scheme this count would be
    // 0.
    QCOMPARE(FAbertas.size(), 1);
}

// Cada caractere da senha aparece como "*", mostrada ou não a janela.
void TesteLogin::senhaMostradaComAsteriscos() {
    TfrmLogin janela;
    TControles c(janela);
    c.edSenha->setText(QStringLiteral("s3nh@"));
    QCOMPARE(c.edSenha->displayText(), QStringLiteral("*****"));
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    c.edSenha->clear();
    // Typing follows another route than setText: a platform may keep the last typed character
    // readable for a moment, and here it must be masked at once.
    QTest::keyClicks(c.edSenha, QStringLiteral("abc"));
    QCOMPARE(c.edSenha->displayText(), QStringLiteral("***"));
}

// Both outcomes are covered because the waiting look must be the same whatever the reply turns out
// to be.
void TesteLogin::autenticandoNaTela_data() {
    QTest::addColumn<bool>("aceito");
    QTest::newRow("acesso aceito") << true;
    QTest::newRow("acesso recusado") << false;
}

// Enquanto o serviço não responde, a tela mostra "Autenticando..." no botão desabilitado (a
// janela está bloqueada na chamada: a captura vem do servidor, durante a espera).
void TesteLogin::autenticandoNaTela() {
    QFETCH(bool, aceito);
    if (!aceito)
        FServidor->Responder(
            CAMINHO_LOGIN, ServidorHttpsTeste::Resposta::Com(
                               200, R"({"success":false,"message":"E-mail ou senha inválidos."})"));
    TfrmLogin janela;
    TControles c(janela);
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    c.edEmail->setText(QStringLiteral("a@b.com"));
    c.edSenha->setText(QStringLiteral("x"));
    QTest::qWait(20); // o que a janela nova deixou para pintar
    // The idle look, kept to prove later that the busy look differs from it.
    const QImage antes = teste::ComoSePinta(c.btnEntrar);
    {
        // Must exist before the click, since the capture happens while the request is being
        // served; the scope ends it before the window.
        teste::TTelaDuranteEspera tela(*FServidor, CAMINHO_LOGIN, &janela);
        c.btnEntrar->click();
        // Without a capture the image comparison below would have nothing to compare.
        QVERIFY(tela.Capturada());
        // O botão posto à mão como estava durante a espera, pintado agora.
        const QString legenda = c.btnEntrar->text();
        const bool habilitado = c.btnEntrar->isEnabled();
        // The expected image is painted by the same button in the same state, so fonts and themes
        // of the machine do not matter.
        c.btnEntrar->setText(QStringLiteral("Autenticando..."));
        c.btnEntrar->setEnabled(false);
        const QImage esperado = teste::ComoSePinta(c.btnEntrar);
        // If busy and idle looked alike, the next comparison would prove nothing.
        QVERIFY(esperado != antes);
        QVERIFY(tela.Parte(c.btnEntrar) == esperado);
        // Puts back what the login left, so the fake state does not outlive the comparison.
        c.btnEntrar->setText(legenda);
        c.btnEntrar->setEnabled(habilitado);
    }
    QCOMPARE(janela.result(), aceito ? int(QDialog::Accepted) : 0);
}

// Creates the application and runs the slots in the order they are declared. The moc file is
// included below because the Q_OBJECT class is defined in this source, and it must come after that
// definition.
QTEST_MAIN(TesteLogin)
#include "tst_login.moc"
