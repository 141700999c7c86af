// Abridor do navegador contra um xdg-open falso, posto no PATH numa pasta temporária (nunca um
// navegador de verdade): código de saída, ausência, morte por sinal e a janela que não espera.

#include "support_ui/caixas_teste.h"
#include "ui/comum/navegador.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace velquin;
using namespace Qt::StringLiterals;

namespace {

const QString FALHA = u"Não foi possível abrir o navegador."_s;
// The ? and & are special to a shell, so the address only arrives whole if it is passed as one
// untouched argument.
const QString URL = u"https://127.0.0.1:4443/esqueci_senha.php?a=1&b=2"_s;

} // namespace

// Each test gets its own folder as the whole PATH and its own box interceptor. The fake opener
// leaves its arguments in a file there, so a test can tell whether it ran and with what, while
// failures are read from the intercepted boxes.
class TstNavegador : public QObject {
    Q_OBJECT
private slots:
    void init() {
        FPasta = std::make_unique<QTemporaryDir>();
        FPathOriginal = qgetenv("PATH");
        // Só a pasta do teste: um xdg-open de verdade nunca é encontrado.
        qputenv("PATH", QFile::encodeName(FPasta->path()));
        FCaixas = std::make_unique<teste::CaixasDeTeste>();
    }
    void cleanup() {
        // Openers still running must finish first: a late failure would otherwise show its box
        // with no interceptor installed, and the folder would vanish under the script.
        QTRY_COMPARE(AbridoresEmAndamento(), 0);
        FCaixas.reset();
        qputenv("PATH", FPathOriginal);
        FPasta.reset();
    }

    void resultadoDoAbridor_data() {
        QTest::addColumn<QByteArray>("roteiro"); // corpo do xdg-open falso; vazio: não existe
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("falha");
        QTest::addColumn<bool>("executou");
        QTest::newRow("abre") << QByteArray("exit 0") << URL << false << true;
        QTest::newRow("sem navegador (código 3)") << QByteArray("exit 3") << URL << true << true;
        QTest::newRow("morto por sinal") << QByteArray("kill -9 $$") << URL << true << true;
        QTest::newRow("sem abridor no PATH") << QByteArray() << URL << true << false;
        // The fake opener exists here and would succeed, so the missing arguments file shows that
        // the address was refused before anything was launched.
        QTest::newRow("esquema recusado")
            << QByteArray("exit 0") << u"file:///etc/passwd"_s << true << false;
    }
    void resultadoDoAbridor() {
        QFETCH(QByteArray, roteiro);
        QFETCH(QString, url);
        QFETCH(bool, falha);
        QFETCH(bool, executou);
        // The arguments are written before the row's own command, so even the script that kills
        // itself leaves the file behind. An empty script creates no opener at all.
        if (!roteiro.isEmpty())
            CriarAbridor("printf '%s\\n' \"$@\" > \"" + Caminho("argumentos") + "\"\n" + roteiro);

        AbrirNavegador(url);
        // Waiting runs the event loop, which lets the end of the process be noticed; the boxes are
        // compared only after that.
        QTRY_COMPARE(AbridoresEmAndamento(), 0);
        QCOMPARE(FCaixas->Textos(), falha ? QStringList{FALHA} : QStringList{});
        if (falha)
            QCOMPARE(FCaixas->Ultima().Icone, QMessageBox::NoIcon);
        QCOMPARE(QFile::exists(QString::fromUtf8(Caminho("argumentos"))), executou);
        if (executou) {
            QFile argumentos(QString::fromUtf8(Caminho("argumentos")));
            QVERIFY(argumentos.open(QIODevice::ReadOnly));
            // Um argumento só, a URL inteira.
            QCOMPARE(argumentos.readAll(), url.toUtf8() + '\n');
        }
    }

    // A janela segue enquanto o abridor roda; a falha aparece quando ele termina.
    void naoEsperaPeloAbridor() {
        // The script loops until the file "liberar" appears, so the test decides when it ends, and
        // then exits with 4 to cause a failure.
        CriarAbridor("while [ ! -e \"" + Caminho("liberar") + "\" ]; do sleep 0.02; done\nexit 4");
        QVERIFY(AbrirNavegador(URL));
        QCOMPARE(AbridoresEmAndamento(), 1);
        QCOMPARE(FCaixas->Quantidade(), 0);
        QFile liberar(QString::fromUtf8(Caminho("liberar")));
        QVERIFY(liberar.open(QIODevice::WriteOnly));
        liberar.close();
        QTRY_COMPARE(FCaixas->Textos(), QStringList{FALHA});
    }

private:
    QByteArray Caminho(const char* nome) const {
        return QFile::encodeName(QDir(FPasta->path()).filePath(QString::fromLatin1(nome)));
    }
    void CriarAbridor(const QByteArray& corpo) {
        QFile abridor(QString::fromUtf8(Caminho("xdg-open")));
        QVERIFY(abridor.open(QIODevice::WriteOnly));
        // The script inherits a PATH holding only the test folder, so it sets its own to find
        // commands such as sleep.
        abridor.write("#!/bin/sh\nPATH=/usr/bin:/bin\n" + corpo + "\n");
        abridor.close();
        abridor.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    std::unique_ptr<QTemporaryDir> FPasta;
    QByteArray FPathOriginal;
    std::unique_ptr<teste::CaixasDeTeste> FCaixas;
};

QTEST_MAIN(TstNavegador)
#include "tst_navegador.moc"
