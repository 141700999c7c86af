// O cache local danificado ou inalcançável quando a janela principal abre: arquivo truncado,
// bytes aleatórios, arquivo travado por outro processo com transação de escrita aberta, pasta
// no lugar do arquivo e arquivo no lugar da pasta (como root, chmod não tira a escrita; um
// arquivo no caminho da pasta tira). Em todos: a janela abre, as buscas vão ao serviço e
// mostram a página, nenhuma caixa aparece por causa do cache, e, quando o cache não abriu, o
// motivo fica à vista no rodapé.

#include "cache/cache_consultas.h"
#include "confiabilidade/apoio_janelas.h"
#include "domain/caminhos_api.h"
#include "ui/main/principal_janela.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>
#include <random>

using namespace velquin;
using namespace velquin::teste;

namespace {

const QString INDISPONIVEL = QStringLiteral("Cache local indisponível");

QString ArquivoCache() {
    return PastaCache() + QStringLiteral("/cache_consultas.db");
}

// Um cache de verdade, com uma página gravada, para depois estragar.
QByteArray CacheValido() {
    QString motivo;
    if (!AbrirCache(motivo))
        qFatal("cache: %s", qPrintable(motivo));
    for (int i = 0; i < 200; ++i)
        if (!GravarCache(QStringLiteral("INSUMO"), QStringLiteral("chave %1").arg(i),
                         LerFixture("insumos.json").dump(), motivo))
            qFatal("cache: %s", qPrintable(motivo));
    FecharCache();
    QFile f(ArquivoCache());
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void Escrever(const QString& caminho, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
}

} // namespace

class TstCacheDanificado : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        FAmbiente.Iniciar();
        FAmbiente.RotaReal(CAMINHO_INSUMOS, "insumos.json");
        FAmbiente.RotaReal(CAMINHO_FAVORITOS_REFERENCIAS, "favoritos_referencias.json");
    }
    void init() {
        FecharCache();
        QDir(PastaCache()).removeRecursively();
        QFile::remove(PastaCache());
        FAmbiente.AbrirCaixas();
    }
    void cleanup() {
        FecharCache();
        if (FTrava) {
            FTrava->closeWriteChannel();
            FTrava->waitForFinished(5000);
            FTrava.reset();
        }
        FAmbiente.FecharCaixas();
    }
    void cleanupTestCase() {
        FecharCache();
        FAmbiente.Encerrar();
    }

    void janelaAbreEBuscaNoServico_data() {
        QTest::addColumn<QString>("dano");
        QTest::addColumn<bool>("motivoVisivel");
        QTest::newRow("truncado na metade") << QStringLiteral("truncado") << false;
        QTest::newRow("truncado no cabeçalho") << QStringLiteral("cabecalho") << true;
        QTest::newRow("bytes aleatórios") << QStringLiteral("aleatorio") << true;
        QTest::newRow("páginas trocadas por lixo") << QStringLiteral("paginas") << false;
        QTest::newRow("travado por outro processo") << QStringLiteral("travado") << true;
        QTest::newRow("pasta no lugar do arquivo") << QStringLiteral("pasta") << true;
        QTest::newRow("arquivo no lugar da pasta") << QStringLiteral("semPasta") << true;
    }
    void janelaAbreEBuscaNoServico() {
        QFETCH(QString, dano);
        QFETCH(bool, motivoVisivel);
        QByteArray antes;
        if (!Danificar(dano, antes))
            return;

        TfrmPrincipal janela;
        janela.show();
        auto* status = janela.findChild<QLabel*>(QStringLiteral("lblStatusConexao"));
        QVERIFY(status);
        if (motivoVisivel)
            QCOMPARE(status->text(), INDISPONIVEL);

        // Duas buscas (a mesma chave duas vezes): ambas mostram a página; com o cache fora,
        // ambas vêm do serviço.
        auto* grade = janela.findChild<QTableView*>(QStringLiteral("grdInsumos"));
        auto* origem = janela.findChild<QLabel*>(QStringLiteral("lblCacheInsumos"));
        janela.findChild<QLineEdit*>(QStringLiteral("edPesquisa"))
            ->setText(QStringLiteral("cimento"));
        for (int vez = 0; vez < 2; ++vez) {
            janela.btnPesquisarClick();
            QCOMPARE(grade->model()->rowCount(), 3);
            QCOMPARE(grade->model()->index(1, 0).data().toString(), QStringLiteral("1379"));
            if (motivoVisivel)
                QCOMPARE(origem->text(), QStringLiteral("Origem: API (consulta online)"));
        }
        [[maybe_unused]] const QPixmap pintura = janela.grab();
        // Nenhuma caixa por causa do cache.
        QVERIFY2(FAmbiente.Caixas()->Quantidade() == 0,
                 qPrintable(FAmbiente.Caixas()->Textos().join(QStringLiteral(" / "))));
        // Um arquivo que não é banco do usuário não é sobrescrito.
        if (dano == QStringLiteral("aleatorio")) {
            QFile f(ArquivoCache());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), antes);
        }
    }

private:
    bool Danificar(const QString& dano, QByteArray& antes) {
        const QByteArray valido = CacheValido();
        if (dano == QStringLiteral("truncado")) {
            antes = valido.left(valido.size() / 2);
        } else if (dano == QStringLiteral("cabecalho")) {
            antes = valido.left(50);
        } else if (dano == QStringLiteral("aleatorio")) {
            std::mt19937 g(11);
            antes.resize(64 * 1024);
            for (char& b : antes)
                b = char(g());
        } else if (dano == QStringLiteral("paginas")) {
            antes = valido;
            std::mt19937 g(13);
            for (qsizetype i = 4096; i < antes.size(); ++i)
                antes[i] = char(g());
        } else if (dano == QStringLiteral("travado")) {
            return Travar();
        } else if (dano == QStringLiteral("pasta")) {
            FecharCache();
            QFile::remove(ArquivoCache());
            QDir().mkpath(ArquivoCache() + QStringLiteral("/dentro"));
            return true;
        } else if (dano == QStringLiteral("semPasta")) {
            QDir(PastaCache()).removeRecursively();
            Escrever(PastaCache(), "não é uma pasta");
            return true;
        }
        Escrever(ArquivoCache(), antes);
        return true;
    }

    // Outro processo (o sqlite3 de linha de comando) abre o banco e fica com uma transação
    // exclusiva aberta até o fim do teste.
    bool Travar() {
        const QString sqlite = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
        if (sqlite.isEmpty()) {
            QTest::qSkip("sqlite3 ausente (scripts/instalar-dependencias.sh o instala)", __FILE__,
                         __LINE__);
            return false;
        }
        FTrava = std::make_unique<QProcess>();
        FTrava->start(sqlite, {ArquivoCache()});
        if (!FTrava->waitForStarted(5000))
            qFatal("sqlite3 não partiu");
        FTrava->write("BEGIN EXCLUSIVE;\nINSERT INTO consultas_cache (tipo, chave, resposta, "
                      "atualizado_em) VALUES ('X', 'trava', 'x', 'agora');\n"
                      "SELECT 'travado';\n");
        // Espera a confirmação de que a trava foi tomada.
        QByteArray saida;
        for (int i = 0; i < 100 && !saida.contains("travado"); ++i) {
            FTrava->waitForReadyRead(100);
            saida += FTrava->readAllStandardOutput();
        }
        if (!saida.contains("travado"))
            qFatal("sqlite3 não tomou a trava: %s", FTrava->readAllStandardError().constData());
        return true;
    }

    TAmbienteJanelas FAmbiente;
    std::unique_ptr<QProcess> FTrava;
};

QTEST_MAIN(TstCacheDanificado)
#include "tst_cache_danificado.moc"
