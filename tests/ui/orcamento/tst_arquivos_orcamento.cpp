// Arquivos da janela do orçamento: salvar, fechar com a pergunta (Salvar, Descartar,
// Cancelar), reabrir sem rede com os preços gravados, arquivo danificado ou de versão mais
// nova que não custa o orçamento aberto nem é sobrescrito, recentes, autossalvo oferecido na
// partida seguinte, colagem de planilha e exportação (a de trabalho e a da obra) relida pelo
// Python do sistema.

#include "orcamento/arquivo_orcamento.h"
#include "orcamento/autossalvo_orcamento.h"
#include "support/leitor_planilha.h"
#include "ui/orcamento/apoio_orcamento.h"
#include "ui/orcamento/modelo_orcamento.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

using namespace velquin;
using namespace velquin::teste;

// Each test drives the real budget window through the fixture state inherited from TesteOrcamento.
// The path the next file dialog will return goes into FProximoArquivo, and the answer to the next
// message box is queued in FCaixas, both before the action that needs them. Afterwards the test
// reads what was asked from FPedidosArquivo and FCaixas, and what was written from the profile
// folder. Several tests destroy FJanela and open another one, so pointers to its controls must not
// be kept across that step.
class TstArquivosOrcamento : public TesteOrcamento {
    Q_OBJECT

private slots:
    // Qt Test calls this once, before the first init(). The session is therefore set a single time
    // for the whole class and init() does not repeat it.
    void initTestCase() {
        DefinirSessao(QString(64, QLatin1Char('a')), QStringLiteral("ana@x.com"));
    }
    // Seeds the two records that the tests count on: 1379 at 0,57 and 87886 at 19,00 in the
    // Desonerado regime. Changing these prices moves the expected totals of the export tests, such
    // as 19,57.
    void init() {
        Preparar();
        NoCache(TIPO_INSUMO, RegistroInsumo("1379", "CIMENTO", 0.57, 0.56));
        NoCache(TIPO_COMPOSICAO, RegistroComposicao("87886", "CHAPISCO", 19.0, 20.69));
    }
    // Qt Test also runs this when a QCOMPARE or QVERIFY has left the test early, so a failure does
    // not hand its window to the next test.
    void cleanup() { Desmontar(); }

    void salvarFecharEReabrirSemRede();
    void fecharComAlteracoesPergunta_data();
    void fecharComAlteracoesPergunta();
    void arquivoRuimNaoCustaNada_data();
    void arquivoRuimNaoCustaNada();
    void recentes();
    void autossalvoOferecidoNaPartidaSeguinte_data();
    void autossalvoOferecidoNaPartidaSeguinte();
    void autossalvoIlegivelEGuardado();
    void colarLinhasDePlanilha();
    void colagemGrandeDemais();
    void exportarXlsxECsv();
    void exportarPlanilhaDaObra();
    void dialogosAbremNaPastaDoOrcamento();

private:
    // Looked up by name on each call instead of being stored, because tests replace the window
    // midway and an old pointer would dangle.
    QTableView* Grade() const { return Controle<QTableView>("grdOrcamento"); }
    // Only joins the name to the profile root. It creates nothing and adds no extension, so a test
    // that needs a subfolder calls mkpath first.
    QString Caminho(const char* nome) const {
        return FPerfil->Raiz() + QLatin1Char('/') + QLatin1String(nome);
    }
    // Adds one line of each type with quantity 1. The composition is handed over with prices 1 and
    // 1, yet the exports expect 0,57 + 19,00 = 19,57: the price that counts is the one seeded in
    // the cache by init(), not the one in this record.
    void AdicionarDois() {
        FJanela->AdicionarItens({{TIPO_INSUMO, RegistroInsumo("1379", "CIMENTO", 0.57, 0.56)},
                                 {TIPO_COMPOSICAO, RegistroComposicao("87886", "CHAPISCO", 1, 1)}});
    }
    // Pastes the way a user does, through the system clipboard and Ctrl+V, so the grid's shortcut
    // is exercised along with the parsing. The grid needs the focus before the key arrives.
    void Colar(const QString& texto) {
        QGuiApplication::clipboard()->setText(texto);
        Grade()->setFocus();
        QTest::keyClick(Grade(), Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
    }
};

void TstArquivosOrcamento::salvarFecharEReabrirSemRede() {
    AbrirJanela();
    AdicionarDois();
    FProximoArquivo = Caminho("obra"); // sem extensão: ganha ".orcamento"
    // The budget has no path yet, so Ctrl+S has to ask for one. That is why exactly one file
    // request is expected next.
    QTest::keyClick(FJanela.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(FPedidosArquivo.size(), size_t(1));
    QCOMPARE(FPedidosArquivo[0].Filtro, QStringLiteral("Orçamento do Velquin (*.orcamento)"));
    // The title shows the name with the added extension and without the asterisk that marks
    // unsaved changes.
    QCOMPARE(FJanela->windowTitle(), QStringLiteral("obra.orcamento"));
    QVERIFY(QFile::exists(Caminho("obra.orcamento")));
    // A successful save also removes the autosaved copy; otherwise the next start would offer to
    // recover work that is already on disk.
    QVERIFY(!ExisteAutossalvo());
    // Taken by value, because the window holding this budget is replaced before the comparison.
    const TOrcamento salvo = FJanela->Edicao().Orcamento();
    // close() returns true without a queued answer: right after saving there is nothing to ask
    // about.
    QVERIFY(FJanela->close());

    // Sem rede: o serviço some e a origem aponta para uma porta fechada.
    FServidor.reset();
    // Passed by address, so it stays in scope until the call with nullptr puts the normal
    // configuration back.
    const TConfiguracaoServico semRede{QStringLiteral("https://127.0.0.1:1"), QString()};
    DefinirConfiguracaoServicoParaTestes(&semRede);
    // The cache is closed before the window is opened again, so the reopening does not lean on a
    // connection left over from the first half of the test.
    FecharCache();
    AbrirJanela();
    QVERIFY(FJanela->Abrir(Caminho("obra.orcamento")));
    DefinirConfiguracaoServicoParaTestes(nullptr);
    // No message box at all: being offline is not an error when opening a file that carries its
    // own prices.
    QCOMPARE(FCaixas->Quantidade(), 0);
    QCOMPARE(FJanela->Edicao().Orcamento().Linhas, salvo.Linhas);
    QCOMPARE(FJanela->Edicao().Orcamento().Contexto, salvo.Contexto);
    // The price seeded for 1379, now shown with the server gone.
    QCOMPARE(Grade()->model()->index(0, COL_ORC_PRECO).data().toString(),
             QStringLiteral("R$ 0,57"));
    QCOMPARE(FJanela->windowTitle(), QStringLiteral("obra.orcamento"));
}

// One row per answer. The column "fecha" says whether the window goes away and "gravou" whether
// the file appears; only Salvar does both, and Cancelar does neither.
void TstArquivosOrcamento::fecharComAlteracoesPergunta_data() {
    QTest::addColumn<int>("resposta");
    QTest::addColumn<bool>("fecha");
    QTest::addColumn<bool>("gravou");
    QTest::newRow("Cancelar") << int(QMessageBox::Cancel) << false << false;
    QTest::newRow("Descartar") << int(QMessageBox::Discard) << true << false;
    QTest::newRow("Salvar") << int(QMessageBox::Save) << true << true;
}

void TstArquivosOrcamento::fecharComAlteracoesPergunta() {
    QFETCH(int, resposta);
    QFETCH(bool, fecha);
    QFETCH(bool, gravou);
    AbrirJanela();
    AdicionarDois();
    // Adding lines is enough to create the autosaved copy, with no save and no close in between.
    QVERIFY(ExisteAutossalvo());
    // Set for the three answers, although only Salvar should use it. This way the file check below
    // proves that Cancelar and Descartar did not write, rather than that they had no path.
    FProximoArquivo = Caminho("casa.orcamento");
    // The answer must be queued first, because the question opens inside close(), which does not
    // return until it is answered.
    FCaixas->Responder(QMessageBox::StandardButton(resposta));
    QCOMPARE(FJanela->close(), fecha);
    QCOMPARE(FCaixas->Quantidade(), 1);
    QCOMPARE(FCaixas->Ultima().Texto,
             QStringLiteral("O orçamento \"Orçamento sem título\" tem alterações que não foram "
                            "salvas. Deseja salvá-las?"));
    QCOMPARE(FCaixas->Ultima().Botoes,
             QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    QCOMPARE(QFile::exists(Caminho("casa.orcamento")), gravou);
    // The copy lives exactly as long as the window stays open. After Cancelar it must still be
    // there, since the changes are still unsaved; after Descartar it must go, or the next start
    // would offer what the user threw away.
    QCOMPARE(ExisteAutossalvo(), !fecha);
    QCOMPARE(FJanela->isVisible(), !fecha);
}

// Each row pairs the content of ruim.orcamento with the exact message. The last row repeats the 8
// bytes of "CIMENTO " 5 × 1024 × 1024 times, which gives 41.943.040 bytes in one description, far
// above the limit of 4.000 characters named in the message.
void TstArquivosOrcamento::arquivoRuimNaoCustaNada_data() {
    QTest::addColumn<QByteArray>("conteudo");
    QTest::addColumn<QString>("mensagem");
    // Cut in the middle of a key, as an interrupted write would leave it.
    QTest::newRow("danificado") << QByteArray(R"({"formato":"velquin-orcamento","versao":1,"linh)")
                                << "O arquivo ruim.orcamento está danificado e não pode ser aberto "
                                   "(o texto JSON está incompleto ou inválido).";
    // Valid JSON with the right "formato", so only the version number can cause the refusal. The
    // message must tell the user to update, not that the file is damaged.
    QTest::newRow("versão mais nova")
        << QByteArray(R"({"formato":"velquin-orcamento","versao":7,"linhas":[]})")
        << "O arquivo ruim.orcamento foi gravado por uma versão mais nova do Velquin Consulta "
           "(formato 7) e não pode ser aberto nesta versão. Atualize o programa para abri-lo.";
    // This is not JSON either, but it gets a different message from the truncated file: nothing in
    // it identifies it as a budget.
    QTest::newRow("não é orçamento") << QByteArray("Código;Preço\r\n1;2\r\n")
                                     << "O arquivo ruim.orcamento não é um orçamento do Velquin "
                                        "Consulta.";
    // Abria em dezenas de segundos e travava a janela ao clicar na linha.
    QTest::newRow("descrição de 40 MB")
        << R"({"formato":"velquin-orcamento","versao":1,"contexto":{"estado":"SP",)"
           R"("data_referencia":"2025-03-01","bdi":0,"regime":"DESONERADO"},"linhas":[)"
           R"({"tipo":"INSUMO","codigo":"1379","descricao":")" +
               QByteArray("CIMENTO ").repeated(5 * 1024 * 1024) +
               R"(","unidade":"KG","quantidade":1}]})"
        << "O arquivo ruim.orcamento está danificado e não pode ser aberto (linha 1: o campo "
           "\"descricao\" tem mais de 4.000 caracteres).";
}

void TstArquivosOrcamento::arquivoRuimNaoCustaNada() {
    QFETCH(QByteArray, conteudo);
    QFETCH(QString, mensagem);
    PerfilTemporario::EscreverArquivo(Caminho("ruim.orcamento"), conteudo);
    AbrirJanela();
    AdicionarDois();
    // A copy of the state before the attempt. Abrir() has to fail without touching the open
    // budget, so the lines are compared with it afterwards.
    const TOrcamento antes = FJanela->Edicao().Orcamento();
    QVERIFY(!FJanela->Abrir(Caminho("ruim.orcamento")));
    QCOMPARE(FCaixas->Textos(), QStringList{mensagem}); // nem pergunta se salva o atual
    QCOMPARE(FJanela->Edicao().Orcamento().Linhas, antes.Linhas);
    // The unsaved mark has to survive the failed opening; if it were cleared, the window could
    // close later without asking and lose the two lines.
    QVERIFY(FJanela->Alterado());
    // The path stays empty. Had the failed opening left ruim.orcamento as the current path, the
    // next save would write over it.
    QCOMPARE(FJanela->CaminhoArquivo(), QString());
    FProximoArquivo = Caminho("outro.orcamento");
    QVERIFY(FJanela->Salvar());
    // Compared byte by byte after a real save, which went to outro.orcamento.
    QCOMPARE(PerfilTemporario::LerArquivo(Caminho("ruim.orcamento")), conteudo);
}

void TstArquivosOrcamento::recentes() {
    AbrirJanela();
    auto* menu = Controle<QMenu>("mnRecentes");
    // The menu is filled when it is about to show. The test never pops it up, so it emits the
    // signal by hand, and must do so again after each change before reading the actions.
    emit menu->aboutToShow();
    // With an empty list the menu still has one entry, the text saying that there is nothing
    // recent. A count of 1 therefore does not by itself mean one recent file.
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(menu->actions().first()->text(), QStringLiteral("Nenhum orçamento recente"));
    AdicionarDois();
    FProximoArquivo = Caminho("a.orcamento");
    QVERIFY(FJanela->SalvarComo());
    // Follows a save, so no question is expected and no answer is queued.
    FJanela->Novo();
    AdicionarDois();
    FProximoArquivo = Caminho("b.orcamento");
    QVERIFY(FJanela->SalvarComo());
    FJanela->Novo();
    emit menu->aboutToShow();
    QStringList nomes;
    for (QAction* a : menu->actions())
        nomes << a->text();
    // Most recent first: b was saved after a.
    QCOMPARE(nomes, (QStringList{QStringLiteral("b.orcamento"), QStringLiteral("a.orcamento")}));
    // Index 1 is a.orcamento. Opening it moves it to the front, which the check after the next
    // aboutToShow confirms.
    menu->actions().at(1)->trigger();
    QCOMPARE(FJanela->windowTitle(), QStringLiteral("a.orcamento"));
    QCOMPARE(Grade()->model()->rowCount(), 2);
    // Um recente que sumiu do disco: a mensagem, e ele sai da lista.
    QFile::remove(Caminho("b.orcamento"));
    emit menu->aboutToShow();
    QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("a.orcamento")); // aberto por último
    // After that move, index 1 is b.orcamento, the file just deleted.
    menu->actions().at(1)->trigger();
    QCOMPARE(FCaixas->Textos().size(), 1);
    QVERIFY(FCaixas->Ultima().Texto.endsWith(QStringLiteral("b.orcamento não existe mais.")));
    emit menu->aboutToShow();
    // Only a.orcamento is left; the failed opening removed the other entry.
    QCOMPARE(menu->actions().size(), 1);
}

void TstArquivosOrcamento::autossalvoOferecidoNaPartidaSeguinte_data() {
    QTest::addColumn<bool>("recuperar");
    QTest::newRow("Sim") << true;
    QTest::newRow("Não") << false;
}

void TstArquivosOrcamento::autossalvoOferecidoNaPartidaSeguinte() {
    QFETCH(bool, recuperar);
    AbrirJanela();
    AdicionarDois();
    FProximoArquivo = Caminho("obra.orcamento");
    QVERIFY(FJanela->Salvar());
    // A third line after the save, repeating code 1379, so the file on disk has 2 lines and the
    // autosaved copy 3. The message and the comparison below can then tell which of the two was
    // recovered.
    FJanela->AdicionarItens({{TIPO_INSUMO, RegistroInsumo("1379", "CIMENTO", 1, 1)}});
    // Copied before the window is destroyed, for comparison with what is recovered.
    const TOrcamento ultimo = FJanela->Edicao().Orcamento();
    FJanela.reset(); // o programa cai: nada de closeEvent
    QVERIFY(ExisteAutossalvo());

    // Clears the boxes recorded so far, so the count of 1 further down covers only the new start.
    // The answer is queued after the clearing and before the offer.
    FCaixas->Limpar();
    FCaixas->Responder(recuperar ? QMessageBox::Yes : QMessageBox::No);
    // A partida seguinte, como a janela principal a faz (tst_principal_orcamento): a oferta e,
    // aceita, a janela do orçamento com o recuperado.
    std::optional<TOrcamentoRecuperado> recuperado = OferecerOrcamentoRecuperado(nullptr);
    // Built by hand instead of with AbrirJanela(), because the recovered budget has to be put in
    // before the window is shown.
    FJanela = std::make_unique<TfrmOrcamento>();
    FJanela->DefinirReferencias({FEVEREIRO});
    // The optional is empty when the user answered Não, and the window then starts blank.
    if (recuperado)
        FJanela->Recuperar(std::move(*recuperado));
    FJanela->show();
    QCoreApplication::processEvents();
    QCOMPARE(FCaixas->Quantidade(), 1);
    // Only the beginning is compared, since the text goes on with the time of the last change,
    // which varies from run to run. The 3 lines are those of the autosaved copy, not the 2 in the
    // file.
    QVERIFY(FCaixas->Ultima().Texto.startsWith(
        QStringLiteral("O Velquin Consulta foi fechado sem salvar o orçamento \"obra.orcamento\" "
                       "(3 linhas, alterado em ")));
    QCOMPARE(FCaixas->Ultima().Titulo, QStringLiteral("Recuperar orçamento"));
    if (recuperar) {
        QCOMPARE(FJanela->Edicao().Orcamento().Linhas, ultimo.Linhas);
        // The recovered budget comes back as unsaved, with the asterisk, yet keeps the path of the
        // original file. Salvar() then has a destination without treating it as a new budget.
        QCOMPARE(FJanela->windowTitle(), QStringLiteral("obra.orcamento*"));
        QCOMPARE(FJanela->CaminhoArquivo(), Caminho("obra.orcamento"));
        QVERIFY(ExisteAutossalvo()); // até salvar ou descartar
        QVERIFY(FJanela->Salvar());
        QVERIFY(!ExisteAutossalvo());
    } else {
        // Refusing the offer deletes the copy, so the same question does not come back at every
        // start.
        QVERIFY(!ExisteAutossalvo());
        QCOMPARE(Grade()->model()->rowCount(), 0);
    }
}

void TstArquivosOrcamento::autossalvoIlegivelEGuardado() {
    // JSON without its closing brace, placed where the autosaved copy is looked for. No window is
    // needed: the offer itself has to cope with it and return nothing.
    PerfilTemporario::EscreverArquivo(CaminhoAutossalvo(), "{\"formato\":\"velquin-orcamento\"");
    QVERIFY(!OferecerOrcamentoRecuperado(nullptr));
    QCOMPARE(FCaixas->Quantidade(), 1);
    QVERIFY(FCaixas->Ultima().Texto.startsWith(
        QStringLiteral("A cópia de segurança do último orçamento não pôde ser lida. O arquivo "
                       "orcamento-autossalvo.orcamento está danificado")));
    QVERIFY(FCaixas->Ultima().Texto.contains(QStringLiteral("Ela foi guardada em ")));
    // The unreadable copy has left the autosave path, so the next start does not trip over it
    // again, and the message says where it was kept.
    QVERIFY(!ExisteAutossalvo());
}

void TstArquivosOrcamento::colarLinhasDePlanilha() {
    AbrirJanela();
    FServidor->ResponderSequencia(CAMINHO_COMPOSICOES,
                                  {RespostaPagina(Json::array()), RespostaPagina(Json::array())});
    // The server knows none of the codes, so the two lines that do get in are resolved from the
    // records seeded in init().
    FServidor->Responder(CAMINHO_INSUMOS, RespostaPagina(Json::array()));
    Colar(QStringLiteral("Código\tQuantidade\r\n1379\t2,5\r\nComposição\t87886\t3\r\n99999\t1\r\n"
                         "34\t12.5\r\n"));
    // Of the five pasted rows the first is a header, skipped and left out of the "2 de 4". Codes
    // 1379 and 87886 enter; 99999 and the row with 12.5 do not.
    QCOMPARE(Grade()->model()->rowCount(), 2);
    const auto& linhas = FJanela->Edicao().Orcamento().Linhas;
    // The pasted row gave no type; it was found by its code. The 87886 row names "Composição" in
    // an extra first column.
    QCOMPARE(linhas[0].TipoItem, TIPO_INSUMO);
    // Quantities are integers in ten-thousandths: 2,5 is stored as 25000.
    QCOMPARE(linhas[0].Quantidade, int64_t(25000));
    QCOMPARE(linhas[1].TipoItem, TIPO_COMPOSICAO);
    QCOMPARE(linhas[1].Descricao, QStringLiteral("CHAPISCO"));
    QCOMPARE(FCaixas->Textos(),
             QStringList{QStringLiteral(
                 "2 de 4 linhas coladas. Estas linhas não foram adicionadas:\n\n"
                 "Linha 5: Quantidade inválida: \"12.5\". O separador decimal é a vírgula (por "
                 "exemplo, 12,5).\n"
                 "Linha 4: o código 99999 não existe em PE - Pernambuco, Fevereiro/2024.")});
    // Um Ctrl+Z tira a colagem inteira.
    QTest::keyClick(Grade(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Grade()->model()->rowCount(), 0);
}

void TstArquivosOrcamento::colagemGrandeDemais() {
    AbrirJanela();
    QString texto;
    for (int i = 1; i <= 100000; ++i)
        texto += QString::number(i) + QStringLiteral("\t1\n");
    Colar(texto);
    // Each row ends in a line break, and the count is still 100000: the final break does not count
    // as one more empty row.
    QCOMPARE(FCaixas->Textos(),
             QStringList{QStringLiteral("O texto colado tem 100000 linhas. Cole no máximo 10.000 "
                                        "linhas por vez; nada foi adicionado.")});
    QCOMPARE(Grade()->model()->rowCount(), 0);
    // The limit is checked before any lookup, so an oversized paste costs no request, and not even
    // the first 10.000 rows enter.
    QCOMPARE(FServidor->QuantidadeRequisicoes(), size_t(0));
}

void TstArquivosOrcamento::exportarXlsxECsv() {
    AbrirJanela();
    AdicionarDois();
    FProximoArquivo = Caminho("obra.xlsx");
    Controle<QAction>("acExportarXlsx")->trigger();
    QCOMPARE(FCaixas->Textos(),
             QStringList{QStringLiteral("Orçamento exportado para %1.")
                             .arg(QDir::toNativeSeparators(Caminho("obra.xlsx")))});
    const Json xlsx = LerPlanilhaComPython(Caminho("obra.xlsx"));
    // The reader reports its own failure under the key "erro"; the dump then shows the reason in
    // the test output.
    QVERIFY2(!xlsx.contains("erro"), xlsx.dump().c_str());
    const Json& total = xlsx["celulas"]["H8"];
    // The total is a live formula, and the sheet recalculates if the user edits it. With F8 = 1
    // and G8 = 0,57 it gives 0,57; an empty price gives "sem preço" instead of zero.
    QCOMPARE(QString::fromStdString(total["valor"].get<std::string>()),
             QStringLiteral("=IF(G8=\"\",\"sem preço\",ROUND(F8*G8,2))"));
    QCOMPARE(total["calculado"].get<double>(), 0.57);
    QCOMPARE(
        QString::fromStdString(xlsx["celulas"]["H12"]["valor"].get<std::string>()),
        QStringLiteral("=IF(COUNTIF(H$8:H$9,\"sem preço\")=COUNTIF($B$8:$B$9,\"<>Etapa\"),\"sem "
                       "preço\",SUMIF($B$8:$B$9,\"<>Etapa\",H$8:H$9))"));
    // The sum shows "sem preço" only when every line other than an "Etapa" lacks a price. Here
    // that is 0 against 2 lines, so it adds 0,57 + 19,00 = 19,57.
    QCOMPARE(xlsx["celulas"]["H12"]["calculado"].get<double>(), 19.57);

    FCaixas->Limpar();
    FProximoArquivo = Caminho("obra.csv");
    Controle<QAction>("acExportarCsv")->trigger();
    QCOMPARE(FCaixas->Quantidade(), 1);
    // The export also records its folder, which later dialogs can suggest.
    QCOMPARE(LerChave(QStringLiteral("Programa"), QStringLiteral("PastaExportacao")),
             FPerfil->Raiz());
    const Json csv = LerPlanilhaComPython(Caminho("obra.csv"));
    QVERIFY2(!csv.contains("erro"), csv.dump().c_str());
    // The byte order mark lets Excel recognise the CSV as UTF-8, and without it accented text may
    // come out wrong.
    QVERIFY(csv["bom"].get<bool>());
    QVERIFY(csv["crlf"].get<bool>());
    const Json& linhas = csv["linhas"];
    QCOMPARE(linhas[0], Json::array({"Orçamento: Orçamento sem título"}));
    QCOMPARE(linhas[4],
             Json::array({"BDI", "Desonerado 0,00% · Não desonerado 0,00% · Sem encargos 0,00%"}));
    QCOMPARE(linhas[6][6], "Preço unitário Desonerado (R$)");
    // The first budget line, right below the header at index 6. The seeded record has no price for
    // the third regime, so its unit price is empty and its total reads "sem preço". The row ends
    // at "SINAPI" although the header has two more columns, "Memória de cálculo" and "Observação".
    QCOMPARE(linhas[7],
             Json::array({"1",    "Insumo", "1379", "CIMENTO",   "KG",        "1",     "0,57",
                          "0,57", "0,56",   "0,56", "",          "sem preço", "",      "0,57",
                          "0,57", "0,56",   "0,56", "sem preço", "sem preço", "SINAPI"}));
    QCOMPARE(linhas[6][19], "Fonte");
    QCOMPARE(linhas[6][20], "Memória de cálculo");
    QCOMPARE(linhas[6][21], "Observação");
    QCOMPARE(linhas[11][3], "Custo direto");
    QCOMPARE(linhas[11][7], "19,57");
}

void TstArquivosOrcamento::exportarPlanilhaDaObra() {
    AbrirJanela();
    // A ação fica no menu "Exportar", depois das exportações de trabalho.
    auto* acao = Controle<QAction>("acExportarObra");
    QCOMPARE(acao->text(), QStringLiteral("Exportar planilha da obra"));
    QVERIFY(!acao->isEnabled()); // sem linhas, nada a exportar
    const QList<QAction*> menu = Controle<QToolButton>("btnExportar")->menu()->actions();
    // indexOf gives -1 for a missing action, so this also fails if the action is not in the menu
    // at all.
    QVERIFY(menu.indexOf(acao) > menu.indexOf(Controle<QAction>("acExportarCsv")));
    AdicionarDois();
    // Adding lines enables the action at once, without reopening the menu.
    QVERIFY(acao->isEnabled());
    FProximoArquivo = Caminho("cliente.xlsx");
    acao->trigger();
    QCOMPARE(FPedidosArquivo.back().Titulo, QStringLiteral("Exportar planilha da obra"));
    // A budget that was never saved has no name to lend, so the suggestion starts with the plain
    // "orcamento".
    QCOMPARE(FPedidosArquivo.back().Sugestao.section(QLatin1Char('/'), -1),
             QStringLiteral("orcamento-planilha-da-obra.xlsx"));
    // This export exists only as XLSX; the dialog must not offer CSV.
    QVERIFY(!FPedidosArquivo.back().Filtro.contains(QStringLiteral("csv")));
    QCOMPARE(FCaixas->Textos(),
             QStringList{QStringLiteral("Planilha da obra exportada para %1.")
                             .arg(QDir::toNativeSeparators(Caminho("cliente.xlsx")))});
    const Json xlsx = LerPlanilhaComPython(Caminho("cliente.xlsx"));
    QVERIFY2(!xlsx.contains("erro"), xlsx.dump().c_str());
    const Json& c = xlsx["celulas"];
    QCOMPARE(c["H5"]["valor"].get<std::string>(), std::string("Preço unitário com BDI"));
    QCOMPARE(c["C6"]["valor"].get<std::string>(), std::string("SINAPI"));
    QCOMPARE(c["G6"]["valor"].get<double>(), 0.57); // o regime escolhido: Desonerado
    // Read from the computed value, unlike G6, which is a plain number: quantity 1 at 0,57.
    QCOMPARE(c["I6"]["calculado"].get<double>(), 0.57);
    QCOMPARE(xlsx["pagina"]["orientacao"].get<std::string>(), std::string("landscape"));
    QCOMPARE(xlsx["folhas"].size(), size_t(1));
}

// Creates the QApplication that the widgets need and runs the private slots. The moc include at
// the end is required because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TstArquivosOrcamento)

// Os diálogos abrem numa pasta que existe: a do orçamento salvo, senão a última usada, senão
// a de documentos (aqui ausente: a pasta pessoal) — nunca a pasta em que o programa rodou.
void TstArquivosOrcamento::dialogosAbremNaPastaDoOrcamento() {
    AbrirJanela();
    AdicionarDois();
    // Abrir sugere a pasta, que tem de existir; salvar e exportar, um arquivo dentro dela.
    const auto pastaDoUltimoPedido = [this] {
        // Looks at the most recent request, so a dialog must have been triggered just before the
        // call.
        const TPedidoArquivo& pedido = FPedidosArquivo.back();
        const QFileInfo sugestao(pedido.Sugestao);
        // For Abrir the suggestion is the folder itself; for the others it is a file, and its
        // parent is taken: ".../obras/x.xlsx" gives ".../obras". A folder that does not exist
        // yields a text that matches none of the expected paths.
        if (pedido.Dialogo == EDialogoArquivo::Abrir)
            return sugestao.isDir() ? sugestao.absoluteFilePath() : QStringLiteral("(não existe)");
        return QFileInfo(sugestao.absolutePath()).isDir() ? sugestao.absolutePath()
                                                          : QStringLiteral("(não existe)");
    };
    // Precondition of the first case: with no Documents folder, the suggestion has to fall back to
    // the home folder.
    QVERIFY(!QFileInfo::exists(QDir::homePath() + QStringLiteral("/Documents")));
    FProximoArquivo.clear(); // o usuário desiste de cada diálogo
    Controle<QAction>("acAbrir")->trigger();
    QCOMPARE(pastaDoUltimoPedido(), QDir::homePath());

    const QString exportacoes = Caminho("exportacoes");
    QVERIFY(QDir().mkpath(exportacoes));
    // The budget is still unsaved here, so the folder of this export is the one the next dialog
    // should suggest.
    FProximoArquivo = exportacoes + QStringLiteral("/obra.csv");
    Controle<QAction>("acExportarCsv")->trigger();
    Controle<QAction>("acAbrir")->trigger();
    QCOMPARE(pastaDoUltimoPedido(), exportacoes);

    const QString obras = Caminho("obras");
    QVERIFY(QDir().mkpath(obras));
    FProximoArquivo = obras + QStringLiteral("/obra.orcamento");
    // Now the budget has a folder of its own, and it must win over "exportacoes", the last export
    // folder.
    QVERIFY(FJanela->SalvarComo());
    FProximoArquivo.clear();
    // With FProximoArquivo empty each dialog is cancelled, so none of the three writes or opens
    // anything that could change the suggestion for the next.
    for (const char* acao : {"acExportarXlsx", "acAbrir", "acSalvarComo"}) {
        Controle<QAction>(acao)->trigger();
        QCOMPARE(pastaDoUltimoPedido(), obras);
    }
}

#include "tst_arquivos_orcamento.moc"
