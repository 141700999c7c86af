// O orçamento encaixado ao lado das abas quando não cabe ao lado da janela principal sem
// cobri-la: a principal alarga dentro da tela, as abas guardam a largura mínima delas, as
// colunas da grade do orçamento ficam à vista, a tecla comum (F5) vale para quem tem o foco, e
// "Em janela própria" / "Na janela principal" trocam de lugar e ficam lembrados.

#include "ui/main/encaixe_orcamento.h"
#include "ui/orcamento/apoio_orcamento.h"
#include "ui/orcamento/modelo_orcamento.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace velquin;
using namespace velquin::teste;

class TstEncaixeOrcamento : public TesteOrcamento {
    Q_OBJECT

private slots:
    void initTestCase() {
        // A tela do modo offscreen tem 800 pixels: numa fonte menor, o orçamento e as abas
        // cabem juntos nela, como numa tela de 1600 na fonte de sempre.
        QFont fonte = QApplication::font();
        fonte.setPointSize(6);
        QApplication::setFont(fonte);
    }
    void init() {
        Preparar();
        // Uma principal estreita no meio da tela: não sobra, de nenhum lado, o mínimo do
        // orçamento.
        FPrincipal = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(FPrincipal.get());
        layout->setContentsMargins(0, 0, 0, 0);
        FAbas = new QTabWidget(FPrincipal.get());
        FAbas->setObjectName(QStringLiteral("pgPrincipal"));
        FPesquisa = new QLineEdit;
        FAbas->addTab(FPesquisa, QStringLiteral("Insumos"));
        layout->addWidget(FAbas);
        FAtualizar = new QShortcut(QKeySequence(Qt::Key_F5), FPrincipal.get());
        FAtualizar->setContext(Qt::WindowShortcut);
        const QRect area = FPrincipal->screen()->availableGeometry();
        FPrincipal->setGeometry(area.center().x() - 60, area.top() + 40, 120, 420);
        FPrincipal->show();
        QVERIFY(QTest::qWaitForWindowExposed(FPrincipal.get()));
        FEncaixe = new TEncaixeOrcamento(FPrincipal.get(), FAbas);
        FOrcamento = new TfrmOrcamento(FPrincipal.get());
        FOrcamento->DefinirReferencias({FEVEREIRO});
    }
    void cleanup() {
        FPrincipal.reset();
        Desmontar();
    }

    void semEspacoAoLadoAbreEncaixado();
    void trocaDeLugarELembra();

private:
    QToolButton* Botao(const char* nome) const {
        return ControleDe<QToolButton>(FOrcamento.data(), nome);
    }
    void ConferirEncaixado() {
        QVERIFY(!FOrcamento->isWindow());
        auto* divisao = FPrincipal->findChild<QSplitter*>(QStringLiteral("splOrcamento"));
        QVERIFY(divisao);
        QCOMPARE(FOrcamento->parentWidget(), divisao);
        QCOMPARE(FAbas->parentWidget(), divisao);
        QCoreApplication::processEvents();
        QVERIFY(FOrcamento->isVisible() && FAbas->isVisible());
        // A principal alargou dentro da tela; nem as abas nem o orçamento abaixo do mínimo.
        const QRect area = FPrincipal->screen()->availableGeometry();
        QVERIFY2(area.contains(FPrincipal->frameGeometry()),
                 qPrintable(QStringLiteral("%1 px a partir de %2")
                                .arg(FPrincipal->frameGeometry().width())
                                .arg(FPrincipal->frameGeometry().left())));
        QVERIFY(FAbas->width() >= FAbas->minimumSizeHint().width());
        QVERIFY(FOrcamento->width() >= FOrcamento->minimumWidth());
        auto* grade = ControleDe<QTableView>(FOrcamento.data(), "grdOrcamento");
        const QHeaderView* cabecalho = grade->horizontalHeader();
        for (const int c : {COL_ORC_ITEM, COL_ORC_CODIGO, COL_ORC_DESCRICAO, COL_ORC_UNIDADE,
                            COL_ORC_QUANTIDADE, COL_ORC_PRECO, COL_ORC_TOTAL})
            QVERIFY(!cabecalho->isSectionHidden(c) &&
                    cabecalho->sectionViewportPosition(c) + cabecalho->sectionSize(c) <=
                        grade->viewport()->width());
        QVERIFY(!grade->horizontalScrollBar()->isVisible());
        QCOMPARE(Botao("btnEncaixe")->text(), QStringLiteral("Em janela própria"));
        QVERIFY(Botao("btnFechar")->isVisible());
    }

    std::unique_ptr<QWidget> FPrincipal;
    QTabWidget* FAbas = nullptr;
    QLineEdit* FPesquisa = nullptr;
    QShortcut* FAtualizar = nullptr;
    TEncaixeOrcamento* FEncaixe = nullptr;
    QPointer<TfrmOrcamento> FOrcamento;
};

void TstEncaixeOrcamento::semEspacoAoLadoAbreEncaixado() {
    const QSize minimo = FPrincipal->minimumSize();
    QVERIFY(!FOrcamento->CabeAoLadoDaPrincipal());
    FEncaixe->Mostrar(FOrcamento, true);
    ConferirEncaixado();
    // Nada escolhido ainda: o encaixe foi pela falta de espaço, não fica lembrado.
    QVERIFY(LerChave(QStringLiteral("Orcamento"), QStringLiteral("Encaixado")).isEmpty());

    // F5: com o foco no orçamento, atualiza os preços dele; na pesquisa, a da principal.
    ControleDe<QTableView>(FOrcamento.data(), "grdOrcamento")->setFocus();
    QCoreApplication::processEvents();
    QVERIFY(!FAtualizar->isEnabled());
    FPesquisa->setFocus();
    QCoreApplication::processEvents();
    QVERIFY(FAtualizar->isEnabled());

    // "Fechar" fecha o orçamento sem alterações; as abas ficam, e a principal volta a poder
    // estreitar até o mínimo dela.
    FOrcamento->setAttribute(Qt::WA_DeleteOnClose);
    Botao("btnFechar")->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(FOrcamento.isNull());
    QVERIFY(FAbas->isVisible());
    QCOMPARE(FPrincipal->minimumWidth(), minimo.width());
    QCOMPARE(FCaixas->Quantidade(), 0);
}

void TstEncaixeOrcamento::trocaDeLugarELembra() {
    const QRect antes = FPrincipal->geometry();
    FEncaixe->Mostrar(FOrcamento, true);
    ConferirEncaixado();
    Botao("btnEncaixe")->click();
    // Fora dela, a principal volta ao tamanho de antes.
    QCOMPARE(FPrincipal->geometry(), antes);
    QVERIFY(FOrcamento->isWindow());
    QVERIFY(FOrcamento->isVisible());
    QCOMPARE(Botao("btnEncaixe")->text(), QStringLiteral("Na janela principal"));
    QVERIFY(!Botao("btnFechar")->isVisible());
    QCOMPARE(LerChave(QStringLiteral("Orcamento"), QStringLiteral("Encaixado")),
             QStringLiteral("0"));
    QVERIFY(FAtualizar->isEnabled());

    Botao("btnEncaixe")->click();
    ConferirEncaixado();
    QCOMPARE(LerChave(QStringLiteral("Orcamento"), QStringLiteral("Encaixado")),
             QStringLiteral("1"));
}

QTEST_MAIN(TstEncaixeOrcamento)
#include "tst_encaixe_orcamento.moc"
