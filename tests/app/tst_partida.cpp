// Partida do programa: o laço do login decide se a janela principal existe, e a tradução do
// Qt deixa as caixas reais em português.

#include "app/inicializacao.h"
#include "app/login_janela.h"
#include "app/tradutor.h"
#include "cache/cache_consultas.h"
#include "domain/caminhos_api.h"
#include "service/api_cliente.h"
#include "support/pasta_execucao.h"
#include "support/perfil_temporario.h"
#include "support/servidor_https_teste.h"
#include "support_ui/caixas_teste.h"
#include "ui/comum/caixa_mensagem.h"
#include "ui/detail/detalhe_composicao.h"
#include "ui/detail/detalhe_insumo.h"
#include "ui/dialogs/configuracoes_dialogo.h"
#include "ui/dialogs/sobre_janela.h"
#include "ui/main/principal_janela.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace velquin;
using velquin::teste::CaixasDeTeste;
using velquin::teste::PerfilTemporario;
using velquin::teste::ServidorHttpsTeste;

namespace {

// Antes de a aplicação existir, para o Qt não reclamar.
const bool GPastaExecucao = (velquin::teste::UsarPastaExecucaoTemporaria(), true);

// Responde a próxima caixa real (modal) com o botão pedido e guarda os textos dos botões.
struct TCaixaReal {
    // Both texts stay empty when the real box has no such button, and they keep the "&" that marks
    // the keyboard shortcut, so comparisons must include it.
    QString Sim;
    QString Nao;
    // Remains false when no modal QMessageBox was active as the timer fired, so the tests check it
    // before comparing the button texts.
    bool Vista = false;
};

// Call this before the blocking call that shows the box: the zero-delay timer fires once the box
// runs its own event loop, when the box is the active modal widget. The caixa is captured by
// reference and must outlive that loop, which is why the callers keep it in a local declared
// first.
void ResponderCaixaReal(TCaixaReal& caixa, QMessageBox::StandardButton botao) {
    QTimer::singleShot(0, [&caixa, botao] {
        auto* real = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // No modal at all and a modal of another class both end here, with nothing clicked.
        if (!real)
            return;
        caixa.Vista = true;
        if (auto* sim = real->button(QMessageBox::Yes))
            caixa.Sim = sim->text();
        if (auto* nao = real->button(QMessageBox::No))
            caixa.Nao = nao->text();
        // The texts were copied above because the click ends the box's loop. If the requested
        // button is missing, reject() still closes the box, so the test doesn't wait forever.
        if (auto* escolhido = real->button(botao))
            escolhido->click();
        else
            real->reject();
    });
}

} // namespace

// Qt Test calls initTestCase once, then init, the slot and cleanup for each test and each data
// row. The HTTPS server is therefore shared by the whole class, while the profile and the session
// start afresh each time.
class TestePartida : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void janelaFechadaTerminaSemPrincipal();
    void temporariosAbandonadosSaemNaPartida();
    void loginAceitoAbrePrincipal();
    void catalogoAusenteFicaEmIngles();
    void caixaRealEmPortugues();
    void legendasDasJanelas_data();
    void legendasDasJanelas();

private:
    std::unique_ptr<ServidorHttpsTeste> FServidor;
    std::unique_ptr<PerfilTemporario> FPerfil;
};

void TestePartida::initTestCase() {
    FServidor = std::make_unique<ServidorHttpsTeste>();
    FServidor->Usar();
    // Registered once for the class. The token is 64 letters b, the value loginAceitoAbrePrincipal
    // later compares with TokenSessao().
    FServidor->Responder(CAMINHO_LOGIN,
                         ServidorHttpsTeste::Resposta::Com(
                             200, R"({"success":true,"token":")" + std::string(64, 'b') + R"("})"));
}

void TestePartida::init() {
    FPerfil = std::make_unique<PerfilTemporario>();
    LimparSessaoParaTestes();
}

void TestePartida::cleanup() {
    // Resetting here destroys the old profile before the next one is constructed; the assignment
    // in init() alone would build the new profile while the old one still existed.
    FPerfil.reset();
    LimparSessaoParaTestes();
}

void TestePartida::janelaFechadaTerminaSemPrincipal() {
    CaixasDeTeste caixas;
    QString titulo;
    // The handler runs the dialog's real exec(). The close is queued beforehand because exec()
    // blocks until the dialog ends.
    caixas.AoAbrirModal([&titulo](QDialog* login) {
        titulo = login->windowTitle();
        // O usuário fecha a janela pelo botão de fechar.
        QTimer::singleShot(0, login, [login] { login->close(); });
        return login->exec();
    });
    bool principalCriada = false;
    // The callback takes the place of the main window. Its result becomes the exit code, as the 7
    // in loginAceitoAbrePrincipal shows, so 0 instead of 5 below confirms that it was skipped.
    const int saida = ExecutarSessao(*qApp, [&principalCriada](QApplication&) {
        principalCriada = true;
        return 5;
    });
    QCOMPARE(caixas.ModaisAbertos(), 1);
    QCOMPARE(titulo, QStringLiteral("Velquin | Acesso"));
    QCOMPARE(saida, 0);
    QVERIFY(!principalCriada);
    QVERIFY(TokenSessao().isEmpty());
    // This slot is declared first and so runs first on the shared server; no earlier login can
    // have added to the count.
    QCOMPARE(FServidor->QuantidadeRequisicoes(), size_t(0));
}

void TestePartida::temporariosAbandonadosSaemNaPartida() {
    // Gravações mortas entre escrever e trocar de nome; ao lado, o que não é delas.
    const QString pasta = FPerfil->PastaPrograma();
    const QByteArray configuracoes = "[Login]\nLembrarEmail=0\n";
    PerfilTemporario::EscreverArquivo(FPerfil->ArquivoConfiguracoes(), configuracoes);
    // Only the program's file name followed by a six-character alphanumeric suffix counts as a
    // leftover: aB3xYz and 000000 go, while bak (three characters), abcdefg (seven), the other
    // base name and notas.txt stay.
    for (const char* nome :
         {"VelquinConsulta.cfg.aB3xYz", "VelquinConsulta.cfg.000000", "VelquinConsulta.cfg.bak",
          "VelquinConsulta.cfg.abcdefg", "Outro.cfg.aB3xYz", "notas.txt"})
        PerfilTemporario::EscreverArquivo(pasta + QLatin1Char('/') + QLatin1String(nome), "x");
    // The suffix pastaa also has six letters, so this entry survives only because it is a
    // directory.
    QVERIFY(QDir().mkpath(pasta + QStringLiteral("/VelquinConsulta.cfg.pastaa")));

    CaixasDeTeste caixas;
    caixas.AoAbrirModal([](QDialog* login) {
        QTimer::singleShot(0, login, [login] { login->close(); });
        return login->exec();
    });
    ExecutarSessao(*qApp, [](QApplication&) { return 0; });

    QStringList restantes =
        QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // The sort is case-sensitive and puts capitals first, which is why notas.txt closes the
    // expected string.
    restantes.sort();
    QCOMPARE(restantes.join(QLatin1Char(' ')),
             QStringLiteral("Outro.cfg.aB3xYz VelquinConsulta.cfg VelquinConsulta.cfg.abcdefg "
                            "VelquinConsulta.cfg.bak VelquinConsulta.cfg.pastaa notas.txt"));
    QCOMPARE(PerfilTemporario::LerArquivo(FPerfil->ArquivoConfiguracoes()), configuracoes);
}

void TestePartida::loginAceitoAbrePrincipal() {
    CaixasDeTeste caixas;
    // QPointer becomes null when the dialog is destroyed, so the session callback can ask whether
    // the login window still exists without touching freed memory.
    QPointer<QDialog> janelaLogin;
    caixas.AoAbrirModal([&janelaLogin](QDialog* login) {
        janelaLogin = login;
        QTimer::singleShot(0, login, [login] {
            // These object names are a contract with the login window: if a widget is renamed
            // there, findChild returns null here.
            login->findChild<QLineEdit*>(QStringLiteral("edEmail"))
                ->setText(QStringLiteral("a@b.com"));
            login->findChild<QLineEdit*>(QStringLiteral("edSenha"))->setText(QStringLiteral("x"));
            login->findChild<QPushButton*>(QStringLiteral("btnEntrar"))->click();
        });
        return login->exec();
    });
    bool loginAindaExistia = true;
    const int saida = ExecutarSessao(*qApp, [&](QApplication&) {
        loginAindaExistia = !janelaLogin.isNull();
        return 7;
    });
    QCOMPARE(saida, 7);
    // A janela de login já foi destruída quando a principal começa.
    QVERIFY(!loginAindaExistia);
    QCOMPARE(TokenSessao(), QString(64, QLatin1Char('b')));
    QCOMPARE(caixas.Quantidade(), 0);
}

// Declared before caixaRealEmPortugues on purpose of order: that test installs the translation on
// the same qApp, after which "&Yes" could no longer be expected.
void TestePartida::catalogoAusenteFicaEmIngles() {
    QTemporaryDir vazia;
    // Covers both ways of finding nothing: a folder that exists but is empty, and one that doesn't
    // exist.
    QVERIFY(!InstalarTraducao(*qApp, {vazia.path(), vazia.path() + QStringLiteral("/nada")}));
    TCaixaReal caixa;
    ResponderCaixaReal(caixa, QMessageBox::No);
    QVERIFY(!Perguntar(nullptr, QStringLiteral("Continuar?")));
    QVERIFY(caixa.Vista);
    QCOMPARE(caixa.Sim, QStringLiteral("&Yes"));
}

void TestePartida::caixaRealEmPortugues() {
    // A pasta "languages" ao lado do executável vem antes; aqui ela não existe.
    QCOMPARE(PastasCatalogoQt().first(),
             QCoreApplication::applicationDirPath() + QStringLiteral("/languages"));
    // Since the first folder is absent, success here means the search went on to a later entry of
    // the list.
    QVERIFY(InstalarTraducao(*qApp));

    TCaixaReal caixa;
    ResponderCaixaReal(caixa, QMessageBox::Yes);
    QVERIFY(Perguntar(nullptr, QStringLiteral("Deseja continuar?")));
    QVERIFY(caixa.Vista);
    QCOMPARE(caixa.Sim, QStringLiteral("&Sim"));
    QCOMPARE(caixa.Nao, QStringLiteral("&Não"));
}

// Cada janela e a caixa simples com a legenda exata; a aplicação não tem nome de exibição, que
// a plataforma acrescentaria a cada legenda no Linux ("Configurações — Velquin Consulta").
void TestePartida::legendasDasJanelas_data() {
    // The number selects the case in legendasDasJanelas. Row 6 has no case of its own and reaches
    // default, so a new row without a new case would be tested as the simple box.
    QTest::addColumn<int>("janela");
    QTest::addColumn<QString>("legenda");
    QTest::newRow("acesso") << 0 << QStringLiteral("Velquin | Acesso");
    QTest::newRow("principal") << 1 << QStringLiteral("Velquin Consulta");
    QTest::newRow("detalhe da composição")
        << 2 << QStringLiteral("Detalhamento da composição SINAPI");
    QTest::newRow("detalhe do insumo") << 3 << QStringLiteral("Detalhamento do insumo SINAPI");
    QTest::newRow("configurações") << 4 << QStringLiteral("Configurações");
    QTest::newRow("sobre") << 5 << QStringLiteral("Sobre o Velquin Consulta");
    QTest::newRow("caixa simples") << 6 << QStringLiteral("Velquin Consulta");
}

void TestePartida::legendasDasJanelas() {
    QFETCH(int, janela);
    QFETCH(QString, legenda);
    ConfigurarAplicacao(*qApp);
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("VelquinConsulta"));
    // Qt returns the application name when no display name is set, so equality is the expected
    // state.
    QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());

    CaixasDeTeste caixas; // as respostas de erro do serviço de teste viram caixas registradas
    // The windows are constructed directly, without ExecutarSessao, so the session that a login
    // would leave behind is set by hand.
    DefinirSessao(QString(64, QLatin1Char('b')), QStringLiteral("a@b.com"));
    const QString codigo = QStringLiteral("1"), uf = QStringLiteral("SP"),
                  regime = QStringLiteral("DESONERADO"), data = QStringLiteral("2025-03-01");
    std::unique_ptr<QWidget> w;
    switch (janela) {
    case 0:
        w = std::make_unique<TfrmLogin>();
        break;
    case 1:
        w = std::make_unique<TfrmPrincipal>();
        break;
    case 2:
        w = std::make_unique<TfrmDetalheComposicao>(nullptr, codigo, uf, regime, data);
        break;
    case 3:
        w = std::make_unique<TfrmDetalheInsumo>(nullptr, codigo, uf, regime, data);
        break;
    case 4:
        w = std::make_unique<TfrmConfiguracoes>();
        break;
    case 5:
        w = std::make_unique<TfrmSobre>();
        break;
    default:
        MostrarMensagem(nullptr, QStringLiteral("Informe seu e-mail."));
        // The simple box leaves no widget to inspect, so its title comes from the record kept by
        // caixas.
        QCOMPARE(caixas.Ultima().Titulo, legenda);
        return;
    }
    QCOMPARE(w->windowTitle(), legenda);
    // The window goes first, then the cache it opened, and both before cleanup() releases the
    // profile that holds the cache file.
    w.reset();
    FecharCache(); // a janela principal abriu o cache do perfil temporário
}

// QTEST_MAIN creates the QApplication that the tests reach through qApp. The .moc include below is
// needed because a Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestePartida)
#include "tst_partida.moc"
