// A janela principal contra as respostas malformadas das páginas de insumos e de composições:
// cada caso é pedido ao serviço e de novo à mesma chave (do cache, quando foi gravado), e a
// janela é pintada (offscreen). Nada trava nem cai; a grade mostra a lista servida e nenhum
// preço sai de um membro que não era número: número vira exatamente o seu valor, o resto "-".
//
// VELQUIN_CASOS=N casos por aba (padrão 15); VELQUIN_SEMENTE=S.

#include "confiabilidade/apoio_janelas.h"
#include "domain/caminhos_api.h"
#include "domain/dinheiro.h"
#include "ui/main/principal_janela.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

using namespace velquin;
using namespace velquin::teste;

class TstGradesMalformadas : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { FAmbiente.Iniciar(); }
    void init() { FAmbiente.AbrirCaixas(); }
    void cleanup() { FAmbiente.FecharCaixas(); }
    void cleanupTestCase() { FAmbiente.Encerrar(); }

    void grades_data() {
        QTest::addColumn<QString>("aba");
        QTest::newRow("insumos") << QStringLiteral("insumos");
        QTest::newRow("composicoes") << QStringLiteral("composicoes");
    }
    void grades() {
        QFETCH(QString, aba);
        const bool insumos = aba == QStringLiteral("insumos");
        const std::string caminho = insumos ? CAMINHO_INSUMOS : CAMINHO_COMPOSICOES;
        const Json base = LerFixture(insumos ? "insumos.json" : "composicoes.json");
        TfrmPrincipal janela;
        janela.show();
        auto* edPesquisa = janela.findChild<QLineEdit*>(
            insumos ? QStringLiteral("edPesquisa") : QStringLiteral("edPesquisaComposicao"));
        auto* grade = janela.findChild<QTableView*>(insumos ? QStringLiteral("grdInsumos")
                                                            : QStringLiteral("grdComposicoes"));
        QVERIFY(edPesquisa && grade);

        auto rodar = [&](const TMutacao& caso, int n) {
            FAmbiente.RotaCorpo(caminho, caso.Corpo);
            edPesquisa->setText(QStringLiteral("caso %1 %2").arg(n).arg(SementeDoAmbiente()));
            // Primeiro do serviço; a mesma chave de novo vem do cache, se foi gravada.
            for (int vez = 0; vez < 2 && !QTest::currentTestFailed(); ++vez) {
                if (insumos)
                    janela.btnPesquisarClick();
                else
                    janela.btnPesquisarComposicaoClick();
                [[maybe_unused]] const QPixmap pintura = janela.grab();
                ConferirGrade(grade, caso, "preco_naodesonerado");
            }
        };

        // 100 000 linhas de um item real enxuto (código, descrição e preço): o item inteiro
        // passa por aqui com VELQUIN_CASOS >= 1000 e nos testes das operações. A grade é a
        // mesma nas duas abas; no CI, só na de insumos.
        const int casos = CasosDoAmbiente(CASOS_JANELAS);
        if (insumos || casos >= 1000) {
            Json enorme = base;
            Json item = Json::object();
            for (const char* m : {"codigo", insumos ? "nome" : "descricao", "preco_naodesonerado"})
                item[m] = base["dados"][0][m];
            enorme["dados"] = Json::array();
            for (int i = 0; i < 100000; ++i)
                enorme["dados"].push_back(item);
            rodar({"dados com 100000 itens enxutos", enorme.dump()}, 0);
        }
        TGeradorCasos gerador(base, casos, SementeDoAmbiente() ^ qHash(aba), casos >= 1000);
        TMutacao caso;
        int n = 1;
        while (gerador.Proximo(caso) && !QTest::currentTestFailed())
            rodar(caso, n++);
        qInfo("casos na aba %s: %d (cada um do serviço e do cache)", qPrintable(aba), n);
    }

    // Contadores no limite do int: a lista de páginas e a paginação não podem depender deles
    // para o tamanho do que montam (2^31 - 1 páginas esgotavam a memória).
    void contadoresHostis_data() {
        QTest::addColumn<QString>("membro");
        QTest::addColumn<qint64>("valor");
        for (const char* m : {"pagina", "total_paginas", "total_resultados"})
            for (qint64 v : {qint64(2147483647), qint64(-2147483647) - 1, qint64(100000000),
                             qint64(-1), qint64(0)})
                // newRow com o nome pronto: o addRow com "%s" dispara um falso format-overflow do
                // g++ no build otimizado.
                QTest::newRow((QByteArray(m) + '=' + QByteArray::number(v)).constData())
                    << QString::fromLatin1(m) << v;
    }
    void contadoresHostis() {
        QFETCH(QString, membro);
        QFETCH(qint64, valor);
        Json pagina = LerFixture("insumos.json");
        pagina[membro.toStdString()] = valor;
        FAmbiente.RotaCorpo(CAMINHO_INSUMOS, pagina.dump());
        TfrmPrincipal janela;
        janela.show();
        janela.findChild<QLineEdit*>(QStringLiteral("edPesquisa"))
            ->setText(QStringLiteral("contador %1 %2").arg(membro).arg(valor));
        janela.btnPesquisarClick();
        auto* paginas = janela.findChild<QComboBox*>(QStringLiteral("cbPaginaInsumos"));
        QVERIFY(paginas);
        QVERIFY2(paginas->count() <= 10000, qPrintable(QString::number(paginas->count())));
        janela.btnProximaClick();
        janela.btnAnteriorClick();
        [[maybe_unused]] const QPixmap pintura = janela.grab();
        QCOMPARE(janela.findChild<QTableView*>(QStringLiteral("grdInsumos"))->model()->rowCount(),
                 3);
    }

private:
    // A grade mostra a lista "dados" do que foi servido; preço só de número.
    static void ConferirGrade(QTableView* grade, const TMutacao& caso, const char* campo) {
        // Lido como o cliente lê (aninhamento limitado): o que ele recusa não chega à grade.
        Json lido;
        if (!InterpretarComoCliente(caso.Corpo, lido))
            return;
        const QAbstractItemModel* modelo = grade->model();
        const auto contexto = [&](int linha) {
            return QStringLiteral("%1 | linha %2 | semente %3")
                .arg(QString::fromStdString(caso.Descricao))
                .arg(linha)
                .arg(SementeDoAmbiente());
        };
        if (!(lido.is_object() && lido.contains("dados") && lido["dados"].is_array()))
            return; // a janela avisa e não mostra outra coisa
        const Json& dados = lido["dados"];
        QVERIFY2(modelo->rowCount() == int(dados.size()), qPrintable(contexto(-1)));
        const int conferir = std::min<int>(modelo->rowCount(), 2000);
        for (int i = 0; i < conferir; ++i) {
            const QString celula = modelo->index(i, 4).data().toString();
            double valor = 0;
            if (PareceNumero(dados[size_t(i)], campo, &valor)) {
                if (dados[size_t(i)][campo].is_number())
                    QVERIFY2(celula == FormatarMoeda(valor),
                             qPrintable(contexto(i) + QStringLiteral(" | ") + celula));
            } else {
                QVERIFY2(
                    celula == QStringLiteral("-"),
                    qPrintable(contexto(i) + QStringLiteral(" | preço de não-número: ") + celula));
            }
        }
    }

    TAmbienteJanelas FAmbiente;
};

QTEST_MAIN(TstGradesMalformadas)
#include "tst_grades_malformadas.moc"
