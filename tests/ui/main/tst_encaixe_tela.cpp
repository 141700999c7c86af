// O orçamento encaixado na janela principal de verdade, numa tela de 1600×1000, com a principal
// no tamanho de partida e no mínimo: a principal nunca passa da tela, e abas e orçamento ficam
// inteiros lado a lado, cada um no seu mínimo ao menos. Quando o orçamento pede mais largura do
// que há, as abas cedem até o mínimo do que mostram; nem assim cabendo, ele vai para a janela
// própria, com o aviso.

#include "apoio_janela_principal.h"
#include "service/api_cliente.h"
#include "support_ui/controles.h"
#include "support_ui/tela_virtual.h"
#include "ui/orcamento/janela_orcamento.h"

#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>

using namespace velquin;
using namespace velquin::teste;

class TstEncaixeTela : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        DefinirSessao(QString(64, QLatin1Char('e')), QStringLiteral("orcamentista@exemplo.com.br"));
    }
    void init() {
        FBancada.Preparar();
        FBancada.ResponderConsultas(
            "2024-02-01", [](const char*) { return Lista(1, 0, 0, Json::array()).dump(); });
        FBancada.Abrir(TConfiguracoes());
    }
    void cleanup() { FBancada.Desmontar(); }

    void orcamentoMaisLargoQueATela_data();
    void orcamentoMaisLargoQueATela();

private:
    TfrmPrincipal* Principal() const { return FBancada.Janela.get(); }
    TfrmOrcamento* Orcamento() const {
        return qobject_cast<TfrmOrcamento*>(Principal()->JanelaOrcamentoAberta());
    }
    QString Descricao() const {
        const QRect p = Principal()->frameGeometry();
        const QRect o = Orcamento()->geometry();
        const QWidget* abas = ControleDe<QTabWidget>(Principal(), "pgPrincipal");
        return QStringLiteral("principal %1+%2, abas %3 (mínimo %4), orçamento %5+%6 (mínimo %7)")
            .arg(p.left())
            .arg(p.width())
            .arg(abas->width())
            .arg(abas->minimumSizeHint().width())
            .arg(o.left())
            .arg(o.width())
            .arg(Orcamento()->minimumWidth());
    }
    // Na tela, e encaixado: abas e orçamento inteiros, lado a lado, dentro do divisor.
    void ConferirNaTela(bool encaixado) {
        QCoreApplication::processEvents();
        const QRect area = Principal()->screen()->availableGeometry();
        QVERIFY2(area.contains(Principal()->frameGeometry()), qPrintable(Descricao()));
        QCOMPARE(!Orcamento()->isWindow(), encaixado);
        if (!encaixado) {
            QVERIFY2(area.contains(Orcamento()->frameGeometry().topLeft()),
                     qPrintable(Descricao()));
            return;
        }
        const auto* abas = ControleDe<QTabWidget>(Principal(), "pgPrincipal");
        const auto* divisao = ControleDe<QSplitter>(Principal(), "splOrcamento");
        QVERIFY2(abas->width() >= abas->minimumSizeHint().width(), qPrintable(Descricao()));
        QVERIFY2(Orcamento()->width() >= Orcamento()->minimumWidth(), qPrintable(Descricao()));
        QVERIFY2(abas->geometry().right() < Orcamento()->geometry().left(),
                 qPrintable(Descricao()));
        QVERIFY2(Orcamento()->geometry().right() < divisao->width(), qPrintable(Descricao()));
        QVERIFY2(divisao->mapTo(Principal(), QPoint(divisao->width(), 0)).x() <=
                     Principal()->width(),
                 qPrintable(Descricao()));
    }

    TBancadaPrincipal FBancada;
};

void TstEncaixeTela::orcamentoMaisLargoQueATela_data() {
    QTest::addColumn<QSize>("tamanho");
    QTest::newRow("tamanho de partida") << QSize();
    QTest::newRow("tamanho mínimo") << QSize(850, 550);
}

void TstEncaixeTela::orcamentoMaisLargoQueATela() {
    QFETCH(QSize, tamanho);
    const int minimaPrincipal = Principal()->minimumWidth();
    if (tamanho.isValid())
        Principal()->resize(tamanho);
    // No meio da tela: de nenhum lado cabe a janela do orçamento sem cobrir a principal.
    const QRect area = Principal()->screen()->availableGeometry();
    QRect lugar = Principal()->frameGeometry();
    lugar.moveCenter(area.center());
    Principal()->move(lugar.topLeft());
    ControleDe<QPushButton>(Principal(), "btnOrcamento")->click();
    QTRY_VERIFY(Orcamento()); // o divisor novo aparece com o laço de eventos
    ConferirNaTela(true);

    // Os totais maiores alargam o orçamento além do que sobra ao lado das abas na largura da
    // principal mínima: as abas cedem, tudo continua à vista.
    auto* totais = ControleDe<QWidget>(Orcamento(), "pnlTotais");
    const int sobra = area.width() - minimaPrincipal;
    totais->setMinimumWidth(sobra + 40);
    QTRY_VERIFY2(Orcamento()->minimumWidth() > sobra, qPrintable(Descricao()));
    ConferirNaTela(true);
    QCOMPARE(FBancada.Caixas->Quantidade(), 0);

    // Mais largo que a tela ao lado das abas no mínimo delas: vai para a janela própria.
    totais->setMinimumWidth(area.width() - 200);
    QTRY_VERIFY(Orcamento()->isWindow());
    ConferirNaTela(false);
    QCOMPARE(FBancada.Caixas->Textos(),
             QStringList{QStringLiteral("A tela não tem mais largura para o orçamento dentro da "
                                        "janela principal: ele passa para janela própria.")});
    QVERIFY(Orcamento()->isVisible());
}

VELQUIN_TESTE_COM_TELA(TstEncaixeTela, 1600, 1000)
#include "tst_encaixe_tela.moc"
