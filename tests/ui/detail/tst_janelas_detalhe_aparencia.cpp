// Teclado e aparência das duas janelas de detalhe contra o servidor HTTPS local: Enter e Esc,
// a linha de títulos das grades, as mensagens na grade e o cabeçalho que se lê inteiro.

#include "service/api_cliente.h"
#include "support/perfil_temporario.h"
#include "support/servidor_https_teste.h"
#include "support_ui/caixas_teste.h"
#include "ui/detail/apoio_detalhe.h"
#include "ui/detail/detalhe_composicao.h"
#include "ui/detail/detalhe_insumo.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>
#include <memory>

using namespace velquin;
using namespace velquin::teste;
using namespace Qt::StringLiterals;

namespace {

// A janela de detalhe de cada tipo, carregada como a abertura faria (sem o laço modal).
std::unique_ptr<QDialog> AbrirCarregada(bool composicao) {
    if (composicao) {
        auto janela = std::make_unique<TfrmDetalheComposicao>(nullptr, u"87878"_s, u"SP"_s,
                                                              u"DESONERADO"_s, u"2025-03-01"_s);
        janela->CarregarComposicao();
        return janela;
    }
    auto janela = std::make_unique<TfrmDetalheInsumo>(nullptr, u"1379"_s, u"SP"_s, u"DESONERADO"_s,
                                                      u"2025-03-01"_s);
    janela->CarregarInsumo();
    return janela;
}

} // namespace

class TesteJanelasDetalheAparencia : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        FPerfil = std::make_unique<PerfilTemporario>();
        FServidor = std::make_unique<ServidorHttpsTeste>();
        FServidor->Usar();
        LimparSessaoParaTestes();
        QVERIFY(DefinirSessao(QString(64, QLatin1Char('b')), u"ana@exemplo.com.br"_s));
    }
    void init() {
        FServidor->LimparRequisicoes();
        FServidor->ResponderPadrao(Bruta(404, "{}"));
        FServidor->Responder(kComposicao, Ok(ComposicaoExemplo()));
        FServidor->Responder(kInsumos, Ok(InsumoExemplo()));
        FCaixas = std::make_unique<CaixasDeTeste>();
    }
    void cleanup() { FCaixas.reset(); }
    void cleanupTestCase() {
        FServidor.reset();
        FPerfil.reset();
        LimparSessaoParaTestes();
    }

    void janelas_data() {
        QTest::addColumn<bool>("composicao");
        QTest::newRow("composição") << true;
        QTest::newRow("insumo") << false;
    }

    // Enter pertence à grade (ou a quem tem o foco): não fecha a janela; Esc fecha.
    void enterNaoFechaEscFecha_data() { janelas_data(); }
    void enterNaoFechaEscFecha() {
        QFETCH(bool, composicao);
        auto janela = AbrirCarregada(composicao);
        janela->show();
        QVERIFY(QTest::qWaitForWindowExposed(janela.get()));
        auto* fechar = Filho<QPushButton>(janela.get(), "btnFechar");
        QVERIFY(!fechar->isDefault());
        QVERIFY(!fechar->autoDefault());
        QWidget* alvo = composicao
                            ? static_cast<QWidget*>(Filho<QTableWidget>(janela.get(), "grdItens"))
                            : static_cast<QWidget*>(Filho<QTabWidget>(janela.get(), "pgDetalhe"));
        alvo->setFocus();
        for (Qt::Key tecla : {Qt::Key_Return, Qt::Key_Enter}) {
            QTest::keyClick(alvo, tecla);
            QVERIFY(janela->isVisible());
            QCOMPARE(janela->result(), 0);
        }
        QTest::keyClick(alvo, Qt::Key_Escape);
        QVERIFY(!janela->isVisible());
        QCOMPARE(janela->result(), int(QDialog::Rejected));
    }

private:
    std::unique_ptr<PerfilTemporario> FPerfil;
    std::unique_ptr<ServidorHttpsTeste> FServidor;
    std::unique_ptr<CaixasDeTeste> FCaixas;
};

QTEST_MAIN(TesteJanelasDetalheAparencia)
#include "tst_janelas_detalhe_aparencia.moc"
