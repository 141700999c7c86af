// O orçamento que sai da janela: "Dados da obra..." guarda os dados num passo de desfazer e
// recusa uma data inválida com a mensagem exata (pela caixa comum); "Salvar PDF..." grava o
// documento lido de volta pelo pdftotext, com os dados da obra, o regime do orçamento e os
// anexos marcados nas opções (curva ABC; composições analíticas do serviço e depois do cache).

#include "domain/caminhos_api.h"
#include "domain/json.h"
#include "orcamento/arquivo_orcamento.h"
#include "ui/orcamento/apoio_orcamento.h"
#include "ui/orcamento/dados_obra_dialogo.h"
#include "ui/orcamento/opcoes_documento_dialogo.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QtTest>

using namespace velquin;
using namespace velquin::teste;

// Checks what leaves the window as work data and as a PDF, with modal dialogs answered by a
// handler given to FCaixas. A test registers that handler first, then triggers the window's action
// by name through Acionar(). Work data is checked in the budget held by FJanela; a PDF is written
// to the path placed beforehand in FProximoArquivo and turned into text by an external pdftotext,
// which must be installed. The server and the cache come into play only for the analytic
// compositions.
class TstDocumentoOrcamento : public TesteOrcamento {
    Q_OBJECT

private slots:
    void initTestCase() {
        DefinirSessao(QString(64, QLatin1Char('a')), QStringLiteral("ana@x.com"));
    }
    // Only the insumo is cached for every test. The composition is added by the one test that
    // needs it.
    void init() {
        Preparar();
        NoCache(TIPO_INSUMO, RegistroInsumo("1379", "CIMENTO", 0.57, 0.56));
        AbrirJanela();
    }
    void cleanup() { Desmontar(); }

    void dadosDaObra_data();
    void dadosDaObra();
    void salvarPdf();
    void composicoesAnaliticasDoServicoEDepoisDoCache();

private:
    // QVERIFY returns only from this helper: with a wrong name the test is marked as failed but
    // keeps running. Triggering a disabled action does nothing, which then shows up in the checks
    // that follow.
    void Acionar(const char* acao) {
        auto* a = FJanela->findChild<QAction*>(QLatin1String(acao));
        QVERIFY(a);
        a->trigger();
    }
};

void TstDocumentoOrcamento::dadosDaObra_data() {
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("mensagem"); // vazia: aceito
    // Day and month without leading zeros are accepted, and the day comes first: the expected date
    // is 6 March, not 3 June.
    QTest::newRow("data_valida") << QStringLiteral("6/3/2026") << QString();
    // The date is optional. Empty text is stored as a null QDate and raises no message.
    QTest::newRow("sem_data") << QString() << QString();
    // Well formed but nonexistent: February has no day 31, so checking the format alone would let
    // it through.
    QTest::newRow("data_invalida")
        << QStringLiteral("31/02/2026")
        << QStringLiteral("A data do orçamento \"31/02/2026\" não é uma data válida. Use "
                          "dia/mês/ano, por exemplo 05/03/2026.");
}

// Runs the same filling for each date and then splits on the expected message: refused rows must
// leave no trace, accepted ones must arrive whole and be undone in one step.
void TstDocumentoOrcamento::dadosDaObra() {
    QFETCH(QString, data);
    QFETCH(QString, mensagem);
    FCaixas->AoAbrirModal([&](QDialog* d) {
        auto* dialogo = qobject_cast<TdlgDadosObra*>(d);
        if (!dialogo)
            return int(QDialog::Rejected);
        // The surrounding spaces are deliberate: the stored name is expected without them.
        dialogo->findChild<QLineEdit*>(QStringLiteral("edObra"))
            ->setText(QStringLiteral("  Escola Municipal  "));
        dialogo->findChild<QLineEdit*>(QStringLiteral("edRegistro"))
            ->setText(QStringLiteral("CAU A12345-6"));
        dialogo->findChild<QLineEdit*>(QStringLiteral("edData"))->setText(data);
        dialogo->findChild<QPlainTextEdit*>(QStringLiteral("mmObservacoes"))
            ->setPlainText(QStringLiteral("Linha 1\nLinha 2"));
        // With an invalid date accept() leaves the result at Rejected, and returning that closes
        // the exchange, so the refused row does not hang on an open dialog.
        dialogo->accept();
        return dialogo->result();
    });
    Acionar("acDadosObra");
    const TDadosObra& obra = FJanela->Edicao().Orcamento().Obra;
    if (!mensagem.isEmpty()) {
        QCOMPARE(FCaixas->Quantidade(), 1);
        QCOMPARE(FCaixas->Ultima().Texto, mensagem);
        // The refusal covers the whole dialog: the name and the registration were valid, and still
        // nothing is stored and the budget is not marked as changed.
        QCOMPARE(obra, TDadosObra());
        QVERIFY(!FJanela->Alterado());
        return;
    }
    QCOMPARE(FCaixas->Quantidade(), 0);
    QCOMPARE(obra.Obra, QStringLiteral("Escola Municipal"));
    QCOMPARE(obra.RegistroProfissional, QStringLiteral("CAU A12345-6"));
    // One expectation serves both accepted rows: a null date when nothing was typed, 6 March 2026
    // otherwise.
    QCOMPARE(obra.DataOrcamento, data.isEmpty() ? QDate() : QDate(2026, 3, 6));
    QCOMPARE(obra.Observacoes, QStringLiteral("Linha 1\nLinha 2"));
    QVERIFY(FJanela->Alterado());
    Acionar("acDesfazer");
    // A single undo must revert all the fields together. The data is fetched again from the
    // window, so the check does not rely on the earlier reference outliving the undo.
    QCOMPARE(FJanela->Edicao().Orcamento().Obra, TDadosObra());
}

void TstDocumentoOrcamento::salvarPdf() {
    FJanela->AdicionarItens({{TIPO_INSUMO, RegistroInsumo("1379", "CIMENTO", 0.57, 0.56)}});
    TDadosObra obra;
    obra.Obra = QStringLiteral("Posto de Saúde");
    obra.ResponsavelTecnico = QStringLiteral("João Pereira");
    QVERIFY(FJanela->Edicao().Orcamento().Linhas.size() == 1);
    // One handler answers two different dialogs, told apart by type, because the test triggers two
    // actions in a row. Any other dialog is rejected.
    FCaixas->AoAbrirModal([&](QDialog* d) {
        if (auto* dados = qobject_cast<TdlgDadosObra*>(d)) {
            dados->findChild<QLineEdit*>(QStringLiteral("edObra"))->setText(obra.Obra);
            dados->findChild<QLineEdit*>(QStringLiteral("edResponsavel"))
                ->setText(obra.ResponsavelTecnico);
            dados->accept();
            return dados->result();
        }
        auto* opcoes = qobject_cast<TdlgOpcoesDocumento*>(d);
        if (!opcoes)
            return int(QDialog::Rejected);
        opcoes->findChild<QCheckBox*>(QStringLiteral("chkCurvaAbc"))->setChecked(true);
        // accept() is not called here: the returned code alone tells the window to go ahead with
        // the ticked option.
        return int(QDialog::Accepted);
    });
    // The work data has to be in the budget before saving, since the document's title and the name
    // of the technical lead come from it.
    Acionar("acDadosObra");
    // Set before the action runs: this is the path the window receives when it asks where to save.
    // The request itself is recorded in FPedidosArquivo, where the filter is checked.
    FProximoArquivo = FPerfil->Raiz() + QStringLiteral("/posto.pdf");
    Acionar("acSalvarPdf");
    QCOMPARE(FCaixas->Quantidade(), 0);
    QVERIFY(QFile::exists(FProximoArquivo));
    QCOMPARE(FPedidosArquivo.back().Filtro, QStringLiteral("Documento PDF (*.pdf)"));
    QProcess pdftotext;
    // "-layout" keeps the columns of a table row on the same text line, and the final "-" sends
    // the text to standard output instead of a file.
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), FProximoArquivo, QStringLiteral("-")});
    // Also false when the program could not start, so a missing pdftotext fails here and not as an
    // empty document.
    QVERIFY(pdftotext.waitForFinished(60000));
    const QString texto = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // On failure this prints all the extracted text, which shows whether the title is wrong or the
    // whole extraction is.
    QVERIFY2(texto.contains(QStringLiteral("Orçamento — Posto de Saúde")), qPrintable(texto));
    // A tabela e o fecho numa página; a curva ABC (pedida nas opções) na seguinte.
    QVERIFY(texto.contains(QStringLiteral("Página 1 de 2")));
    QVERIFY(texto.contains(QStringLiteral("Página 2 de 2")));
    QVERIFY(texto.contains(QStringLiteral("Curva ABC dos serviços")));
    QVERIFY(texto.contains(QStringLiteral("CIMENTO")));
    QVERIFY(texto.contains(QStringLiteral("João Pereira")));
    // The price source and the regime must be printed, since the same budget gives other totals in
    // another regime.
    QVERIFY(texto.contains(QStringLiteral("Preços: SINAPI PE 02/2024, Desonerado")));
}

// O anexo pede cada composição ao serviço uma vez; o segundo PDF sai do cache, sem rede.
void TstDocumentoOrcamento::composicoesAnaliticasDoServicoEDepoisDoCache() {
    NoCache(TIPO_COMPOSICAO, RegistroComposicao("87886", "CHAPISCO", 19.0, 20.69));
    FJanela->AdicionarItens({{TIPO_COMPOSICAO, RegistroComposicao("87886", "CHAPISCO", 1, 1)}});
    // Has to be in place before the first save. The answer carries one item with both prices, so
    // the printed cost reveals which regime the annex used.
    FServidor->Responder(
        CAMINHO_COMPOSICAO,
        ServidorHttpsTeste::Resposta::Com(
            200, Json{{"success", true},
                      {"codigo", "87886"},
                      {"nome", "CHAPISCO APLICADO EM ALVENARIA"},
                      {"unidade", "M2"},
                      {"itens", Json::array({{{"tipo", "INSUMO"},
                                              {"codigo", "1379"},
                                              {"nome", "CIMENTO PORTLAND COMPOSTO CP II-32"},
                                              {"unidade", "KG"},
                                              {"quantidade", 2.4262},
                                              {"preco_desonerado", 0.57},
                                              {"preco_naodesonerado", 0.56}}})}}
                     .dump()));
    // Registered once and used in both rounds, so the second PDF asks for the same annex as the
    // first.
    FCaixas->AoAbrirModal([](QDialog* d) {
        auto* opcoes = qobject_cast<TdlgOpcoesDocumento*>(d);
        if (!opcoes)
            return int(QDialog::Rejected);
        opcoes->findChild<QCheckBox*>(QStringLiteral("chkAnaliticas"))->setChecked(true);
        return int(QDialog::Accepted);
    });
    for (int vez = 0; vez < 2; ++vez) {
        // Each round has its own file name, so the second one cannot pass by reading the PDF left
        // by the first.
        FProximoArquivo = FPerfil->Raiz() + QStringLiteral("/analiticas%1.pdf").arg(vez);
        Acionar("acSalvarPdf");
        QCOMPARE(FCaixas->Quantidade(), 0);
        // The count is cumulative: round 0 makes the only request and round 1 must add none, while
        // its PDF still has to contain the same annex.
        QCOMPARE(Pedidos(CAMINHO_COMPOSICAO), size_t(1));
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"),
                        {QStringLiteral("-layout"), FProximoArquivo, QStringLiteral("-")});
        QVERIFY(pdftotext.waitForFinished(60000));
        const QString texto = QString::fromUtf8(pdftotext.readAllStandardOutput());
        QVERIFY2(texto.contains(QStringLiteral("Composições analíticas")), qPrintable(texto));
        QVERIFY(texto.contains(QStringLiteral("CIMENTO PORTLAND COMPOSTO CP II-32")));
        // The quantity keeps its four decimals. Rounded to two it would print 2,43 and no longer
        // explain the cost.
        QVERIFY(texto.contains(QStringLiteral("2,4262")));
        // 2,4262 × 0,57 = 1,3829, printed as 1,38. The não desonerado price would give 1,3587,
        // that is 1,36, so this also confirms the regime.
        QVERIFY(texto.contains(QStringLiteral("1,38"))); // 2,4262 × 0,57 (desonerado)
    }
}

QTEST_MAIN(TstDocumentoOrcamento)
#include "tst_documento_orcamento.moc"
