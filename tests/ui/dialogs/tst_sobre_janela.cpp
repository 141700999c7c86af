// Janela "Sobre": textos, logo ao lado do executável, link do site e fechamento.

#include "service/api_cliente.h"
#include "support_ui/caixas_teste.h"
#include "support_ui/figuras_teste.h"
#include "support_ui/legibilidade.h"
#include "ui/comum/aplicacao.h"
#include "ui/comum/atalhos_teclado.h"
#include "ui/comum/logo.h"
#include "ui/comum/navegador.h"
#include "ui/dialogs/atalhos_janela.h"
#include "ui/dialogs/sobre_janela.h"

#include <QAbstractScrollArea>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <memory>

using namespace velquin;
using namespace Qt::StringLiterals;

namespace {

// Has no trailing slash: lblSite shows it exactly like this, while the click test expects the
// opened URL to end in one.
const QString ORIGEM = QStringLiteral("https://127.0.0.1:4443");

// Logo numa pasta temporária (nunca o que fica ao lado do executável); vazio = sem arquivo.
class LogoDeTeste {
public:
    // Redirects the logo path even when no file is written, so a null array means "path set, file
    // absent". The test is isNull, not isEmpty: an empty but non-null array would still create a
    // zero-byte file. Build this object before the TfrmSobre that should see the logo.
    explicit LogoDeTeste(const QByteArray& conteudo = {}) {
        const QString caminho = FPasta.filePath(QStringLiteral("logo-velquin.png"));
        DefinirCaminhoLogoParaTestes(caminho);
        if (conteudo.isNull())
            return;
        QFile f(caminho);
        if (f.open(QIODevice::WriteOnly))
            f.write(conteudo);
    }
    // The body runs before FPasta is destroyed, so the path override is changed before the
    // temporary folder is removed.
    ~LogoDeTeste() { DefinirCaminhoLogoParaTestes({}); }
    // Deletes whatever CaminhoLogo currently returns, so it relies on the redirection made in the
    // constructor still being in force.
    void Apagar() { QFile::remove(CaminhoLogo()); }

private:
    QTemporaryDir FPasta;
};

// Twice as wide as it is tall, so fitting it into the 100 × 100 box must give 100 × 50, the size
// the "PNG válido" row expects.
QByteArray PngValido() {
    return teste::PngDeCor(QSize(200, 100), Qt::darkGreen);
}

} // namespace

class TstSobreJanela : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void textosEJanela();
    void logo_data();
    void logo();
    void logoLidoUmaVez();
    void textosInteiros();
    void fechar_data();
    void fechar();
    void cliqueNoSiteAbreAOrigem();
    void instanciaUnica();
    void atalhosNaJanelaPropria_data();
    void atalhosNaJanelaPropria();
    void janelaDosAtalhosInteira();

private:
    // Its address is handed out in initTestCase, so it is a member that outlives each test, and
    // cleanupTestCase withdraws the pointer.
    TConfiguracaoServico FServico;
};

// Runs before the first test, so each TfrmSobre is created with ORIGEM already configured;
// textosEJanela compares lblSite with it.
void TstSobreJanela::initTestCase() {
    FServico.Origem = ORIGEM;
    DefinirConfiguracaoServicoParaTestes(&FServico);
}

// Also clears the URL opener, because a failed check in cliqueNoSiteAbreAOrigem returns before
// that test reaches its own reset.
void TstSobreJanela::cleanupTestCase() {
    DefinirConfiguracaoServicoParaTestes(nullptr);
    DefinirAbridorUrlParaTestes(nullptr);
}

void TstSobreJanela::textosEJanela() {
    // Checked before LogoDeTeste exists, since from then on CaminhoLogo points to the temporary
    // folder.
    QCOMPARE(CaminhoLogo(),
             QCoreApplication::applicationDirPath() + QStringLiteral("/logo-velquin.png"));
    LogoDeTeste semLogo;
    TfrmSobre janela;
    QCOMPARE(janela.windowTitle(), QStringLiteral("Sobre o Velquin Consulta"));
    QCOMPARE(janela.size(), QSize(440, 410));
    // Equal minimum and maximum sizes mean the user cannot resize the window, which the fixed
    // geometries checked in this class depend on.
    QCOMPARE(janela.minimumSize(), janela.maximumSize());
    QVERIFY(!(janela.windowFlags() & Qt::WindowContextHelpButtonHint));

    auto texto = [&](const char* nome) {
        return janela.findChild<QLabel*>(QString::fromLatin1(nome))->text();
    };
    QCOMPARE(texto("lblNome"), QStringLiteral("Velquin Consulta"));
    QCOMPARE(texto("lblVersao"), QStringLiteral("Versão 1.1.4"));
    QCOMPARE(texto("lblDescricao"),
             QStringLiteral("Software para consulta de insumos e composições de custos da "
                            "construção civil."));
    QCOMPARE(texto("lblDesenvolvedor"), QStringLiteral("Desenvolvido por Velquin"));
    QCOMPARE(texto("lblSite"), ORIGEM);
    QVERIFY(texto("lblDireitos").contains(QStringLiteral("Velquin")));
    QVERIFY(janela.findChild<QLabel*>(u"lblDescricao"_s)->wordWrap());
    QCOMPARE(janela.findChild<QLabel*>(u"lblSite"_s)->cursor().shape(), Qt::PointingHandCursor);
    for (const char* nome :
         {"lblNome", "lblVersao", "lblDescricao", "lblDesenvolvedor", "lblSite", "lblDireitos"})
        QCOMPARE(janela.findChild<QLabel*>(QString::fromLatin1(nome))->alignment(),
                 Qt::AlignCenter);
    auto* fechar = janela.findChild<QPushButton*>(u"btnFechar"_s);
    QCOMPARE(fechar->text(), QStringLiteral("Fechar"));
    // As the default button, btnFechar is what Enter presses; the "Enter" row of fechar depends on
    // it, so btnAtalhos must not take that role.
    QVERIFY(fechar->isDefault());
    QCOMPARE(fechar->geometry(), QRect(170, 355, 100, 30));
    auto* atalhos = janela.findChild<QPushButton*>(u"btnAtalhos"_s);
    QVERIFY(atalhos);
    QCOMPARE(atalhos->text(), QStringLiteral("Atalhos de teclado"));
    QVERIFY(!atalhos->isDefault());
}

void TstSobreJanela::logo_data() {
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<bool>("visivel");
    QTest::addColumn<QSize>("figura");
    QTest::addColumn<bool>("marcaQuadrada");
    // A null array makes LogoDeTeste write no file, unlike the unreadable row, where a file exists
    // but does not decode. Both must end with the logo hidden.
    QTest::newRow("sem arquivo") << QByteArray() << false << QSize() << false;
    QTest::newRow("PNG válido") << PngValido() << true << QSize(100, 50) << false;
    QTest::newRow("arquivo ilegível") << QByteArray("não é PNG") << false << QSize() << false;
    // A marca em palavra (472 × 96) viraria uma faixa de 100 × 20: vai a marca quadrada.
    QTest::newRow("marca em palavra")
        << teste::PngDeCor(QSize(472, 96), Qt::blue) << true << QSize(100, 100) << true;
}

void TstSobreJanela::logo() {
    QFETCH(QByteArray, conteudo);
    QFETCH(bool, visivel);
    QFETCH(QSize, figura);
    QFETCH(bool, marcaQuadrada);
    LogoDeTeste arquivo(conteudo);
    teste::CaixasDeTeste caixas;
    TfrmSobre janela;
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    auto* logo = janela.findChild<QLabel*>(u"imgLogo"_s);
    QCOMPARE(logo->isVisible(), visivel);
    // The box is the same in each row, even when the label is hidden: a missing logo does not move
    // the layout.
    QCOMPARE(logo->geometry(), QRect(170, 22, 100, 100));
    if (visivel) {
        // Proporção mantida dentro da caixa de 100 × 100.
        QCOMPARE(logo->pixmap().size(), figura);
        // A marca quadrada é verde e branca, sem a cor lisa do arquivo.
        const QImage imagem = logo->pixmap().toImage();
        // The test images are one flat colour, so pixel (0, 0) stands for the whole file. The
        // valid PNG gives a 100 × 50 pixmap sampled at (50, 12), which must match that colour; the
        // wordmark gives 100 × 100 sampled at (50, 25), which must differ.
        const QColor cor = QImage::fromData(conteudo).pixelColor(0, 0);
        QCOMPARE(imagem.pixelColor(imagem.width() / 2, imagem.height() / 4) == cor, !marcaQuadrada);
    }
    // Sem logo, os textos continuam nos seus lugares e nenhuma caixa aparece.
    QCOMPARE(janela.findChild<QLabel*>(u"lblNome"_s)->geometry(), QRect(20, 135, 400, 30));
    QCOMPARE(caixas.Quantidade(), 0);
}

void TstSobreJanela::logoLidoUmaVez() {
    LogoDeTeste arquivo(PngValido());
    TfrmSobre janela;
    // With the file gone, the logo can only come from what the constructor loaded; reading it
    // again on show would hide it. The second pass repeats this after the window has been closed
    // and reopened.
    arquivo.Apagar(); // o arquivo some depois da criação
    for (int vez = 0; vez < 2; ++vez) {
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        QVERIFY(janela.findChild<QLabel*>(u"imgLogo"_s)->isVisible());
        QCOMPARE(janela.findChild<QLabel*>(u"lblVersao"_s)->text(), QStringLiteral("Versão 1.1.4"));
        QTest::mouseClick(janela.findChild<QPushButton*>(u"btnFechar"_s), Qt::LeftButton);
        QVERIFY(janela.isHidden());
    }
}

// Cada texto da janela se lê inteiro no tamanho dela, e nada fica por cima de outro.
void TstSobreJanela::textosInteiros() {
    LogoDeTeste arquivo(PngValido());
    TfrmSobre janela;
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    const auto rotulos = janela.findChildren<QLabel*>();
    QVERIFY(rotulos.size() >= 7); // logo e seis textos; a lista dos atalhos tem a sua janela
    for (const QLabel* rotulo : rotulos) {
        // A label holding only a picture has no text to measure.
        if (rotulo->text().isEmpty())
            continue;
        QString motivo;
        QVERIFY2(teste::TextoInteiroVisivel(rotulo, &motivo), qPrintable(motivo));
    }
    QCOMPARE(teste::ControlesSobrepostos(&janela), QStringList());
    for (const QPushButton* botao : janela.findChildren<QPushButton*>()) {
        // geometry() is relative to the button's parent, so the comparison with the window's own
        // rectangle holds for buttons placed directly in it.
        QVERIFY2(QRect(QPoint(0, 0), janela.size()).contains(botao->geometry()),
                 qPrintable(botao->objectName()));
        // A button narrower than its size hint could cut its caption.
        QVERIFY2(botao->width() >= botao->sizeHint().width(), qPrintable(botao->objectName()));
    }
}

void TstSobreJanela::fechar_data() {
    // Selects the branch in fechar: 0 clicks the button, 1 sends Enter, and any other value calls
    // close().
    QTest::addColumn<int>("como");
    QTest::newRow("botão Fechar") << 0;
    QTest::newRow("Enter") << 1;
    QTest::newRow("fechar da barra de título") << 2;
}

void TstSobreJanela::fechar() {
    QFETCH(int, como);
    TfrmSobre janela;
    // QPointer turns null when the object is destroyed, which is how the last check notices a
    // window that deletes itself on closing.
    QPointer<TfrmSobre> guarda(&janela);
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    if (como == 0)
        QTest::mouseClick(janela.findChild<QPushButton*>(u"btnFechar"_s), Qt::LeftButton);
    else if (como == 1)
        QTest::keyClick(&janela, Qt::Key_Return);
    else
        janela.close();
    QTRY_VERIFY(janela.isHidden());
    // Closing from the title bar goes through QDialog's reject, so Accepted is expected only from
    // the button and Enter.
    if (como != 2)
        QCOMPARE(janela.result(), int(QDialog::Accepted));
    // Fechar só esconde: a instância continua viva para a próxima vez.
    QVERIFY(!guarda.isNull());
}

void TstSobreJanela::cliqueNoSiteAbreAOrigem() {
    QList<QUrl> abertas;
    // The opener captures the local list by reference, so it has to be removed before this
    // function ends.
    DefinirAbridorUrlParaTestes([&](const QUrl& url) {
        abertas << url;
        return true;
    });
    TfrmSobre janela;
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    auto* site = janela.findChild<QLabel*>(u"lblSite"_s);
    // The right click comes first: if it opened the site too, the list would not be empty here.
    QTest::mouseClick(site, Qt::RightButton);
    QVERIFY(abertas.isEmpty());
    QTest::mouseClick(site, Qt::LeftButton);
    QCOMPARE(abertas, QList<QUrl>({QUrl(ORIGEM + QStringLiteral("/"))}));
    QVERIFY(janela.isVisible());
    DefinirAbridorUrlParaTestes(nullptr);
}

void TstSobreJanela::instanciaUnica() {
    QCOMPARE(JanelaSobre(), nullptr);
    TfrmSobre janela;
    DefinirJanelaSobre(&janela);
    QCOMPARE(JanelaSobre(), &janela);
    // Clears the global pointer before janela, a local object, goes out of scope.
    DefinirJanelaSobre(nullptr);
}

void TstSobreJanela::atalhosNaJanelaPropria_data() {
    QTest::addColumn<bool>("pelaTecla");
    QTest::newRow("botão Atalhos de teclado") << false;
    QTest::newRow("F1") << true;
}

// O botão e a tecla F1 abrem, modal sobre a "Sobre", a janela dos atalhos; a "Sobre" continua.
void TstSobreJanela::atalhosNaJanelaPropria() {
    QFETCH(bool, pelaTecla);
    teste::CaixasDeTeste caixas;
    QStringList abertas;
    QWidget* dono = nullptr;
    // Stands in for the user while the modal dialog is open. Title and parent are copied out here
    // because the dialog may be gone when the checks run.
    caixas.AoAbrirModal([&](QDialog* dialogo) {
        abertas << dialogo->windowTitle();
        dono = dialogo->parentWidget();
        return int(QDialog::Accepted);
    });
    TfrmSobre janela;
    janela.show();
    // Waits for activation, not just exposure, because Qt matches keyboard shortcuts against the
    // active window.
    QVERIFY(QTest::qWaitForWindowActive(&janela));
    if (pelaTecla)
        QTest::keyClick(&janela, Qt::Key_F1);
    else
        QTest::mouseClick(janela.findChild<QPushButton*>(u"btnAtalhos"_s), Qt::LeftButton);
    QCOMPARE(abertas, QStringList{u"Atalhos de teclado"_s});
    QCOMPARE(dono, &janela);
    QVERIFY(janela.isVisible());
}

// Cada atalho do programa numa linha da janela, teclas e ação inteiras à vista, sem rolagem.
void TstSobreJanela::janelaDosAtalhosInteira() {
    TfrmAtalhos janela;
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    QCOMPARE(janela.windowTitle(), u"Atalhos de teclado"_s);
    QCOMPARE(janela.minimumSize(), janela.maximumSize());
    // Without a scroll area no line can be hidden out of view, so the visibility checks below
    // cover the full list.
    QVERIFY(janela.findChildren<QAbstractScrollArea*>().isEmpty());
    int linha = 0;
    // linha numbers the labels from 0 in the order of AtalhosTeclado: the first entry must be in
    // lblTeclas0 and lblAcao0, the next in lblTeclas1 and lblAcao1.
    for (const auto& [teclas, acao] : AtalhosTeclado()) {
        for (const auto& [nome, texto] :
             {std::pair{u"lblTeclas%1"_s, teclas}, {u"lblAcao%1"_s, acao}}) {
            const auto* rotulo = janela.findChild<QLabel*>(nome.arg(linha));
            QVERIFY2(rotulo, qPrintable(nome.arg(linha)));
            QCOMPARE(rotulo->text(), texto);
            QString motivo;
            QVERIFY2(teste::TextoInteiroVisivel(rotulo, &motivo), qPrintable(motivo));
        }
        ++linha;
    }
    // Keeps the loop from passing on an empty or shortened list: at least 11 shortcuts are
    // required.
    QVERIFY(linha > 10);
    QCOMPARE(teste::ControlesSobrepostos(&janela), QStringList());
    auto* fechar = janela.findChild<QPushButton*>(u"btnFechar"_s);
    QVERIFY(fechar->isDefault());
    QTest::keyClick(&janela, Qt::Key_Return);
    QTRY_VERIFY(janela.isHidden());
    QCOMPARE(janela.result(), int(QDialog::Accepted));
}

// The application object comes first because widgets need one, and it is destroyed last, after the
// test object. The exit code is the one qExec returns, nonzero when a test fails.
int main(int argc, char** argv) {
    TAplicacao app(argc, argv);
    TstSobreJanela t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_sobre_janela.moc"
