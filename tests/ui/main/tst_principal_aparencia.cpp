// Aparência da janela principal de verdade contra um servidor HTTPS local: as caixas simples
// das mensagens, o logo do cabeçalho e a disposição dos controles do tamanho mínimo para cima.

#include "cache/cache_consultas.h"
#include "domain/caminhos_api.h"
#include "domain/configuracoes.h"
#include "service/api_cliente.h"
#include "support/perfil_temporario.h"
#include "support/servidor_https_teste.h"
#include "support_ui/caixas_teste.h"
#include "support_ui/controles.h"
#include "support_ui/figuras_teste.h"
#include "support_ui/legibilidade.h"
#include "ui/comum/logo.h"
#include "ui/main/principal_janela.h"

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace velquin;
using namespace Qt::StringLiterals;
using velquin::teste::CaixasDeTeste;
using velquin::teste::ControlesSobrepostos;
using velquin::teste::PerfilTemporario;
using velquin::teste::PngDeCor;
using velquin::teste::ServidorHttpsTeste;
using velquin::teste::TextoInteiroVisivel;
using Resposta = ServidorHttpsTeste::Resposta;

namespace {

// Uma página de dois insumos, como o serviço a manda.
const char* PAGINA_INSUMOS = R"({"success": true, "pagina": 1, "total_paginas": 1,
    "total_resultados": 2, "dados": [
    {"codigo": "1379", "nome": "CIMENTO PORTLAND COMPOSTO CP II-32", "unidade": "KG",
     "tipo": "Material", "data_referencia": "2025-03-01", "preco_desonerado": 0.85},
    {"codigo": "370", "nome": "AREIA MEDIA", "unidade": "M3", "tipo": "Material",
     "data_referencia": "2025-03-01", "preco_desonerado": 120.5}]})";

// The message in this body is the text that cases 2, 4 and 5 of caixasSimples expect in the box,
// so what is checked is the service's own wording and not the 500 status.
const Resposta FALHA_500 = Resposta::Com(500, R"({"success":false,"message":"Em manutenção."})");

} // namespace

// Each test case gets a fresh profile, server and box recorder from init and builds its window
// itself, after adjusting the settings and server replies that the window meets while it is
// created.
class TstPrincipalAparencia : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before the first init; cleanup does not touch the session, so it serves the whole
    // run.
    void initTestCase() {
        DefinirSessao(QString(64, QLatin1Char('a')), u"orcamentista@exemplo.com.br"_s);
    }
    void init() {
        FPerfil = std::make_unique<PerfilTemporario>();
        FServidor = std::make_unique<ServidorHttpsTeste>();
        FServidor->Usar();
        FServidor->Responder(
            CAMINHO_REFERENCIAS,
            Resposta::Com(200, R"({"success":true,"referencias":["2025-03-01"]})"));
        FServidor->Responder(CAMINHO_INSUMOS, Resposta::Com(200, PAGINA_INSUMOS));
        // Here "referencias" is an empty object, while the reply for CAMINHO_REFERENCIAS carries
        // an array of dates. Tests that need other replies override them by path with Responder.
        FServidor->ResponderPadrao(Resposta::Com(200, R"({"success":true,"referencias":{}})"));
        FCaixas = std::make_unique<CaixasDeTeste>();
    }
    // Tears down in dependency order: the window goes while the recorder and the server still
    // exist, and the cache is closed before the temporary profile is removed.
    void cleanup() {
        FJanela.reset();
        FCaixas.reset();
        FServidor.reset();
        FecharCache();
        FPerfil.reset();
    }

    // As mensagens da janela, das grades, dos filtros e dos favoritos são caixas simples: sem
    // ícone, com OK e o nome do programa no título.
    void caixasSimples_data() {
        // "caso" selects the branch of the switch in caixasSimples; 4, 5 and 6 also change the
        // server or the settings before the window is created.
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("texto");
        QTest::newRow("pesquisa vazia") << 0 << u"Informe um código ou descrição para pesquisar."_s;
        QTest::newRow("composições na média nacional")
            << 1
            << u"Média nacional não disponível para composições. Por favor, selecione um estado."_s;
        QTest::newRow("página que falha") << 2 << u"Em manutenção."_s;
        QTest::newRow("nada para atualizar")
            << 3 << u"Não há uma consulta de insumos para atualizar."_s;
        QTest::newRow("referências que falham") << 4 << u"Em manutenção."_s;
        QTest::newRow("contextos dos favoritos que falham") << 5 << u"Em manutenção."_s;
        QTest::newRow("menu da linha sem estado")
            << 6 << u"Selecione um estado e uma referência antes de favoritar."_s;
        QTest::newRow("nada para exportar")
            << 7 << u"Não há uma consulta de insumos para exportar."_s;
    }
    void caixasSimples() {
        QFETCH(int, caso);
        QFETCH(QString, texto);
        TConfiguracoes c;
        c.Estado = u"BR"_s;
        // Case 6 needs a grid row to open the menu on, so only it loads at start. Cases 3 and 7
        // need the opposite: with no query made, there is nothing to update or export.
        c.CarregarInsumosAoIniciar = caso == 6;
        // These failures must be in place before CriarJanela, because the boxes of cases 4 and 5
        // appear while the window is being built.
        if (caso == 4)
            FServidor->Responder(CAMINHO_REFERENCIAS, FALHA_500);
        if (caso == 5)
            FServidor->Responder(CAMINHO_FAVORITOS_REFERENCIAS, FALHA_500);
        FJanela = CriarJanela(c);
        switch (caso) {
        case 0:
            Controle<QPushButton>("btnPesquisar")->click();
            break;
        case 1:
            // With a search text filled in, the box has to come from the BR state and not from an
            // empty search as in case 0.
            Controle<QLineEdit>("edPesquisaComposicao")->setText(u"concreto"_s);
            Controle<QPushButton>("btnPesquisarComposicao")->click();
            break;
        case 2:
            // The failure is installed after the window exists, so it is the button's own request
            // that meets it.
            FServidor->Responder(CAMINHO_INSUMOS, FALHA_500);
            Controle<QPushButton>("btnCarregarTodosInsumos")->click();
            break;
        case 3:
            Controle<QPushButton>("btnAtualizar")->click();
            break;
        case 6: {
            auto* grade = Controle<QTableView>("grdInsumos");
            // The menu is opened for the current row, so one must be chosen first. index(0, 0) is
            // valid only if the start-up load has already put rows in the model.
            grade->setCurrentIndex(grade->model()->index(0, 0));
            FJanela->AbrirMenuLinhaCorrente(grade);
            break;
        }
        case 7:
            FJanela->btnExportarInsumosClick();
            break;
        default:
            break; // 4 e 5: a caixa vem da criação da janela
        }
        // There is no waiting here: the box must already be recorded when the action above
        // returns. Only the last one is examined, so earlier boxes would go unnoticed.
        QVERIFY(FCaixas->Quantidade() > 0);
        const TCaixa& caixa = FCaixas->Ultima();
        QCOMPARE(caixa.Texto, texto);
        QCOMPARE(caixa.Icone, QMessageBox::NoIcon);
        QCOMPARE(caixa.Titulo, u"Velquin Consulta"_s);
        // The whole set of buttons is compared, so an extra button beside OK fails too.
        QCOMPARE(caixa.Botoes, QMessageBox::StandardButtons(QMessageBox::Ok));
    }

    // O logo do cabeçalho (46 × 47): a marca em palavra vira a marca quadrada do programa; uma
    // figura que cabe aparece como é; sem arquivo ou ilegível, o cabeçalho fica sem imagem.
    void logoDoCabecalho_data() {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::addColumn<QSize>("figura"); // vazio: escondido
        QTest::addColumn<bool>("marcaQuadrada");
        // Scaled to fit 46 × 47, this figure would be only about 46 × 9 (46 × 96 / 472). The
        // expected 46 × 46 therefore shows that it was replaced and not shrunk.
        QTest::newRow("marca em palavra 472 × 96")
            << PngDeCor(QSize(472, 96), Qt::blue) << QSize(46, 46) << true;
        QTest::newRow("figura quadrada")
            << PngDeCor(QSize(64, 64), Qt::red) << QSize(46, 46) << false;
        // A null QByteArray means that no file is written; the unreadable row has content, so its
        // file exists but does not decode.
        QTest::newRow("sem arquivo") << QByteArray() << QSize() << false;
        QTest::newRow("ilegível") << QByteArray("não é PNG") << QSize() << false;
    }
    void logoDoCabecalho() {
        QFETCH(QByteArray, conteudo);
        QFETCH(QSize, figura);
        QFETCH(bool, marcaQuadrada);
        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(u"logo-velquin.png"_s);
        if (!conteudo.isNull()) {
            QFile f(arquivo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(conteudo);
        }
        // The path is set just before the window is created and cleared right after, ahead of any
        // check that could return early, so it does not leak into the next row. This relies on the
        // logo being read during construction.
        DefinirCaminhoLogoParaTestes(arquivo);
        TConfiguracoes c;
        c.CarregarInsumosAoIniciar = false;
        FJanela = CriarJanela(c);
        DefinirCaminhoLogoParaTestes({});
        FJanela->show();
        QVERIFY(QTest::qWaitForWindowExposed(FJanela.get()));
        auto* logo = Controle<QLabel>("imgLogo");
        QCOMPARE(logo->geometry(), QRect(18, 9, 46, 47));
        // isVisible is true only when the parents are shown as well, hence the show and the wait
        // above. QSize() is -1 × -1 and so invalid, which stands for a hidden logo.
        QCOMPARE(logo->isVisible(), figura.isValid());
        if (!figura.isValid())
            return;
        const QImage imagem = logo->pixmap().toImage();
        QCOMPARE(imagem.size(), figura);
        // The source's corner colour is compared with a point in the upper half of the shown
        // image, (23, 11) for 46 × 46. The plain figure must keep that colour there and the square
        // mark must differ from it.
        const QColor cor = QImage::fromData(conteudo).pixelColor(0, 0);
        QCOMPARE(imagem.pixelColor(imagem.width() / 2, imagem.height() / 4) == cor, !marcaQuadrada);
    }

    // Do tamanho mínimo (850 × 550) para cima, em cada aba: nenhum controle sobre outro, cada
    // rótulo e cada seletor com o texto inteiro à vista, "Atualizar" na borda direita e
    // "Exportar..." e "Orçamento" no cabeçalho, à esquerda de "Configurações...".
    void nadaSeSobrepoe_data() {
        QTest::addColumn<QSize>("tamanho");
        QTest::addColumn<QString>("estado");
        QTest::newRow("mínimo, SP") << QSize(850, 550) << u"SP"_s;
        QTest::newRow("mínimo, média nacional") << QSize(850, 550) << u"BR"_s;
        QTest::newRow("intermediário") << QSize(990, 620) << u"SP"_s;
        QTest::newRow("padrão") << QSize(1160, 720) << u"SP"_s;
        QTest::newRow("largo") << QSize(1600, 1000) << u"SP"_s;
    }
    void nadaSeSobrepoe() {
        QFETCH(QSize, tamanho);
        QFETCH(QString, estado);
        // The compositions query gets the same two-row page; only the layout matters here, not
        // what the rows say.
        FServidor->Responder(CAMINHO_COMPOSICOES, Resposta::Com(200, PAGINA_INSUMOS));
        TConfiguracoes c;
        c.Estado = estado;
        FJanela = CriarJanela(c);
        FJanela->resize(tamanho);
        FJanela->show();
        QVERIFY(QTest::qWaitForWindowExposed(FJanela.get()));
        // A window whose minimum were larger than the requested size would be enlarged by resize,
        // so this also proves that 850 × 550 is accepted.
        QCOMPARE(FJanela->size(), tamanho);
        // O texto mais longo da origem, o da página que veio do serviço.
        QCOMPARE(Controle<QLabel>("lblCacheInsumos")->text(), u"Origem: API (consulta online)"_s);

        auto* abas = Controle<QTabWidget>("pgPrincipal");
        for (int aba = 0; aba < abas->count(); ++aba) {
            // The events are processed so that the page just shown is laid out before it is
            // measured. Controls of the other tabs are not visible and are skipped until their
            // turn.
            abas->setCurrentIndex(aba);
            QCoreApplication::processEvents();
            const QString nomeAba = abas->tabText(aba);
            // Joining the list makes a failure print the overlapping controls instead of just a
            // count.
            QCOMPARE(ControlesSobrepostos(FJanela.get()).join(u"; "_s), QString());
            for (const QLabel* rotulo : FJanela->findChildren<QLabel*>()) {
                if (!rotulo->isVisible() || rotulo->text().isEmpty())
                    continue;
                QString motivo;
                QVERIFY2(TextoInteiroVisivel(rotulo, &motivo),
                         qPrintable(nomeAba + u": "_s + motivo));
            }
            for (const QComboBox* seletor : FJanela->findChildren<QComboBox*>()) {
                if (!seletor->isVisible())
                    continue;
                // The edit field leaves out the arrow and the frame, so the text is measured
                // against the room it really has and not the full width of the control.
                QStyleOptionComboBox opcao;
                opcao.initFrom(seletor);
                const QRect campo = seletor->style()->subControlRect(
                    QStyle::CC_ComboBox, &opcao, QStyle::SC_ComboBoxEditField, seletor);
                QVERIFY2(seletor->fontMetrics().horizontalAdvance(seletor->currentText()) <=
                             campo.width(),
                         qPrintable(seletor->objectName() + u": "_s + seletor->currentText()));
            }
        }
        for (const char* linha : {"Panel1", "Panel3"}) {
            auto* painel = Controle<QWidget>(linha);
            // QByteArrayView compares the characters; == between two const char* would compare
            // addresses.
            auto* atualizar = painel->findChild<QPushButton*>(QString::fromLatin1(
                linha == QByteArrayView("Panel1") ? "btnAtualizar" : "btnAtualizarComposicoes"));
            // QRect::right() is x + width - 1, hence the extra 1. In a panel 850 wide the button's
            // last pixel is 837, leaving 12 free.
            QCOMPARE(atualizar->geometry().right(), painel->width() - 12 - 1);
        }
        // Da direita para a esquerda: a ajuda no canto, "Configurações..." 5 pixels à esquerda
        // dela, "Orçamento" 5 pixels à esquerda de "Configurações..." e "Exportar..." à esquerda
        // de "Orçamento", todos na mesma linha do cabeçalho.
        auto* ajuda = Controle<QPushButton>("BitBtn1");
        auto* configuracoes = Controle<QPushButton>("btnConfiguracoes");
        auto* orcamento = Controle<QPushButton>("btnOrcamento");
        auto* exportar = Controle<QPushButton>("btnExportar");
        QCOMPARE(exportar->text(), u"Exportar..."_s);
        QCOMPARE(orcamento->text(), u"Orçamento"_s);
        QCOMPARE(ajuda->geometry().right(), ajuda->parentWidget()->width() - 10 - 1);
        // The gap excludes both edge pixels: a right edge at 99 and a neighbour starting at 105
        // give 5.
        QCOMPARE(ajuda->x() - configuracoes->geometry().right() - 1, 5);
        // Moves left on each turn, so "Orçamento" is measured from "Configurações..." and
        // "Exportar..." from "Orçamento".
        const QPushButton* direita = configuracoes;
        for (const QPushButton* botao : {orcamento, exportar}) {
            // Positions are relative to the parent, so the comparisons below mean something only
            // if the parent is the same.
            QCOMPARE(botao->parentWidget(), configuracoes->parentWidget());
            QCOMPARE(direita->x() - botao->geometry().right() - 1, 5);
            QCOMPARE(botao->y(), configuracoes->y());
            QCOMPARE(botao->size(), configuracoes->size());
            QVERIFY2(botao->fontMetrics().horizontalAdvance(botao->text()) + 12 <= botao->width(),
                     qPrintable(botao->text()));
            direita = botao;
        }
    }

private:
    // The constructor takes no settings: they reach the window through what is saved here, so
    // saving must come first and init must already have set up the temporary profile.
    std::unique_ptr<TfrmPrincipal> CriarJanela(const TConfiguracoes& configuracoes) {
        SalvarConfiguracoes(configuracoes);
        return std::make_unique<TfrmPrincipal>();
    }
    // Usable only after the test has assigned FJanela; the pointers returned die with that window.
    template <typename T> T* Controle(const char* nome) const {
        return teste::ControleDe<T>(FJanela.get(), nome);
    }

    // Members are destroyed in reverse order of declaration, so the window would still go first
    // and the profile last if cleanup had not emptied them.
    std::unique_ptr<PerfilTemporario> FPerfil;
    std::unique_ptr<ServidorHttpsTeste> FServidor;
    std::unique_ptr<CaixasDeTeste> FCaixas;
    std::unique_ptr<TfrmPrincipal> FJanela;
};

QTEST_MAIN(TstPrincipalAparencia)
#include "tst_principal_aparencia.moc"
