// Relatório geral de erros: o que escapa de um tratador de evento vira uma caixa de erro com a
// mensagem em português, e a aplicação segue respondendo.

#include "domain/configuracoes.h"
#include "support_ui/caixas_teste.h"
#include "ui/comum/aplicacao.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <stdexcept>

using namespace velquin;

namespace {

// How Lancar fails. The first three kinds can be caught as std::exception; Desconhecido is a plain
// int that only a catch-all sees, so it is absent from the relatarErro rows, where it would escape
// the try.
enum class TipoErro { Padrao, Configuracoes, SemTexto, Desconhecido };

// Leaves by throwing for any value. The throw after the switch covers a value outside the four
// enumerators, since running off the end of a [[noreturn]] function is undefined behaviour.
[[noreturn]] void Lancar(TipoErro tipo) {
    switch (tipo) {
    case TipoErro::Padrao:
        throw std::runtime_error("Falha de gravação: disco cheio.");
    case TipoErro::Configuracoes:
        throw ErroConfiguracoes(QStringLiteral("Não foi possível gravar as configurações."));
    case TipoErro::SemTexto:
        throw std::runtime_error("");
    case TipoErro::Desconhecido:
        throw 42;
    }
    throw 0;
}

} // namespace

// Lets QTest keep the enum as a typed column value that QFETCH can read back. The macro has to
// stand at global scope, outside the namespace above.
Q_DECLARE_METATYPE(TipoErro)

class TstRelatorioErros : public QObject {
    Q_OBJECT
private slots:
    void relatarErro_data();
    void relatarErro();
    void erroEscapadoDeEvento_data();
    void erroEscapadoDeEvento();
    void erroEscapadoDeTemporizador();
};

void TstRelatorioErros::relatarErro_data() {
    QTest::addColumn<TipoErro>("tipo");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("std::exception")
        << TipoErro::Padrao << QStringLiteral("Falha de gravação: disco cheio.");
    QTest::newRow("ErroConfiguracoes")
        << TipoErro::Configuracoes << QStringLiteral("Não foi possível gravar as configurações.");
    // An exception whose what() is empty has to produce the generic sentence, not a box with no
    // text.
    QTest::newRow("sem texto") << TipoErro::SemTexto
                               << QStringLiteral("Ocorreu um erro inesperado.");
}

void TstRelatorioErros::relatarErro() {
    QFETCH(TipoErro, tipo);
    QFETCH(QString, esperado);
    // Has to exist before RelatarErro runs, because the checks below read the box it recorded.
    teste::CaixasDeTeste caixas;
    try {
        Lancar(tipo);
    } catch (const std::exception& erro) {
        QCOMPARE(MensagemDoErro(erro), esperado);
        RelatarErro(nullptr, erro);
    }
    // This also fails when Lancar did not throw, as the count would then be 0.
    QCOMPARE(caixas.Quantidade(), 1);
    QCOMPARE(caixas.Ultima().Texto, esperado);
    QCOMPARE(caixas.Ultima().Icone, QMessageBox::Critical);
    QCOMPARE(caixas.Ultima().Titulo, QStringLiteral("Erro"));
    QCOMPARE(caixas.Ultima().Botoes, QMessageBox::StandardButtons(QMessageBox::Ok));
}

void TstRelatorioErros::erroEscapadoDeEvento_data() {
    QTest::addColumn<TipoErro>("tipo");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("std::exception")
        << TipoErro::Padrao << QStringLiteral("Falha de gravação: disco cheio.");
    QTest::newRow("ErroConfiguracoes")
        << TipoErro::Configuracoes << QStringLiteral("Não foi possível gravar as configurações.");
    // Throws the int 42, which carries no message, hence the generic sentence.
    QTest::newRow("...") << TipoErro::Desconhecido << QStringLiteral("Ocorreu um erro inesperado.");
}

void TstRelatorioErros::erroEscapadoDeEvento() {
    QFETCH(TipoErro, tipo);
    QFETCH(QString, esperado);
    teste::CaixasDeTeste caixas;
    QWidget janela;
    auto* botao = new QPushButton(QStringLiteral("Falhar"), &janela);
    int cliques = 0;
    QObject::connect(botao, &QPushButton::clicked, [&] {
        // The count goes up before the throw, so the failing first click still leaves cliques at
        // 1; later clicks do not throw.
        ++cliques;
        if (cliques == 1)
            Lancar(tipo);
    });
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));

    QTest::mouseClick(botao, Qt::LeftButton);
    QCOMPARE(cliques, 1);
    QCOMPARE(caixas.Quantidade(), 1);
    QCOMPARE(caixas.Ultima().Texto, esperado);
    QCOMPARE(caixas.Ultima().Icone, QMessageBox::Critical);

    // O programa segue vivo: o mesmo botão volta a responder, sem nova caixa.
    QTest::mouseClick(botao, Qt::LeftButton);
    QCOMPARE(cliques, 2);
    QCOMPARE(caixas.Quantidade(), 1);
    QVERIFY(janela.isVisible());
}

void TstRelatorioErros::erroEscapadoDeTemporizador() {
    teste::CaixasDeTeste caixas;
    bool rodou = false;
    // A zero delay only queues the lambda; it runs once QTRY_VERIFY below spins the event loop.
    // rodou is set before the throw, which tells a timer that did not fire from an error that was
    // not reported.
    QTimer::singleShot(0, [&] {
        rodou = true;
        Lancar(TipoErro::Configuracoes);
    });
    QTRY_VERIFY(rodou);
    QTRY_COMPARE(caixas.Quantidade(), 1);
    QCOMPARE(caixas.Ultima().Texto, QStringLiteral("Não foi possível gravar as configurações."));
}

// Aplicação própria em vez de QTEST_MAIN: os eventos do teste passam por TAplicacao::notify.
int main(int argc, char** argv) {
    TAplicacao app(argc, argv);
    TstRelatorioErros t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_relatorio_erros.moc"
