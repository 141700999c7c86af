// Janela "Curva ABC" sobre o orçamento de fixture_curva_abc.h: as duas abas com os números da
// conta à mão, a regra escrita, o que fica fora e a cobertura; os insumos buscados no servidor
// HTTPS local na primeira exibição da aba e do cache na segunda abertura (nenhuma requisição);
// cancelar e consultar de novo; os limites que movem as classes e ficam no arquivo; Ctrl+C e
// "Copiar tabela" em TSV; exportação XLSX e CSV relida pelo openpyxl; o botão na janela do
// orçamento; e a composição explodida vista no detalhe servindo à curva pelo cache.

#include "cache/composicoes_com_cache.h"
#include "domain/caminhos_api.h"
#include "orcamento/colunas_curva_abc.h"
#include "orcamento/explosoes_orcamento.h"
#include "orcamento/fixture_curva_abc.h"
#include "orcamento/limites_curva_abc.h"
#include "support/leitor_planilha.h"
#include "support_ui/controles.h"
#include "support_ui/legibilidade.h"
#include "ui/detail/detalhe_composicao.h"
#include "ui/orcamento/aba_curva_abc.h"
#include "ui/orcamento/apoio_orcamento.h"
#include "ui/orcamento/grafico_pareto.h"
#include "ui/orcamento/janela_curva_abc.h"

#include <QClipboard>
#include <QFontMetrics>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

using namespace velquin;
using namespace velquin::teste;

namespace {

// Builds the expected cells of a whole row, so that one comparison covers them all and fails on a
// different number of columns too.
QStringList Textos(std::initializer_list<const char*> textos) {
    QStringList lista;
    for (const char* t : textos)
        lista << QString::fromUtf8(t);
    return lista;
}

// The same path serves to register the answers and to count the requests, so the two cannot drift
// apart.
const std::string EXPLODE = CAMINHO_COMPOSICAO_EXPLODIDA;

// Looks the code up in the fixture. A code that is not there still gets a 200, with an empty list,
// so it stands for a composition without insumos and not for a failure. The delay lets a test act
// while the request is pending.
ServidorHttpsTeste::Resposta Explosao(const std::string& codigo, int atrasoMs = 0) {
    for (const auto& [c, r] : RespostasExplosaoFixture())
        if (c == codigo)
            return ServidorHttpsTeste::Resposta::Com(200, r.dump(), atrasoMs);
    return ServidorHttpsTeste::Resposta::Com(
        200, RespostaExplosaoFixture(codigo.c_str(), Json::array()).dump(), atrasoMs);
}

// As cinco na ordem em que a curva as pede (largura primeiro: 250 é subcomposição de 200).
std::vector<ServidorHttpsTeste::Resposta> TodasAsExplosoes(int atrasoMs = 0) {
    // The server hands these out by order of arrival, not by the code requested. If the curve
    // asked in another order, a composition would receive the explosion of another one.
    return {Explosao("100", atrasoMs), Explosao("200", atrasoMs), Explosao("300", atrasoMs),
            Explosao("400", atrasoMs), Explosao("250", atrasoMs)};
}

} // namespace

// Tests the curve window on its own, built over the fixture budget, with the local server playing
// the service. A test that needs the insumos tab registers the answers first, then calls
// AbrirCurva() and MostrarInsumos(), and counts requests to tell the cache from the service.
// FCurva can be destroyed and opened again within a test; the profile, the cache and the saved
// limits remain, and that is what the second opening checks.
class TstCurvaAbc : public TesteOrcamento {
    Q_OBJECT

private slots:
    // Clears whatever session there was before defining its own, once for all the tests of the
    // class.
    void initTestCase() {
        LimparSessaoParaTestes();
        DefinirSessao(QString(64, QLatin1Char('c')), QStringLiteral("ana@x.com"));
    }
    void init() { Preparar(); }
    void cleanup() {
        // The window goes first, because it was created after Preparar() and works on the profile
        // and server that Desmontar() takes down.
        FCurva.reset();
        Desmontar();
    }

    void servicosNaHoraPelaContaAMao();
    void insumosNaPrimeiraExibicaoEDoCacheNaSegundaAbertura();
    void limitesMovemAsClassesEFicamGuardados();
    void cancelarDeixaAvisoEConsultarDeNovo();
    void copiaEmTsv();
    void exportaXlsxECsvParaUmLeitorDeVerdade();
    void botaoNaJanelaDoOrcamento();
    void explosaoVistaNoDetalheEAcertoDoCache();

private:
    // The window has no parent, so FCurva alone owns it. The budget path is only a name here: no
    // such file is written, but "obra" shows up in the exported title and in the suggested file
    // name.
    void AbrirCurva() {
        FCurva = std::make_unique<TfrmCurvaAbc>(
            nullptr, OrcamentoFixture(), FPerfil->Raiz() + QStringLiteral("/obra.orcamento"));
        FCurva->show();
        QCoreApplication::processEvents();
    }
    // Searches the whole window, so it suits names that occur once. Both tabs have a lblDiferenca
    // and a grdFora, so for those the tests call findChild on the tab itself.
    template <typename T> T* Da(const char* nome) const {
        return teste::ControleDe<T>(FCurva.get(), nome);
    }
    // Reads the display text, with the currency and the decimals as the user sees them, not the
    // raw number.
    static QString Celula(TAbaCurvaAbc* aba, int linha, int coluna) {
        return aba->Grade()->model()->index(linha, coluna).data().toString();
    }
    static QStringList Linha(TAbaCurvaAbc* aba, int linha) {
        QStringList celulas;
        for (int c = 0; c < COLUNAS_ABC; ++c)
            celulas << Celula(aba, linha, c);
        return celulas;
    }
    // Joins the class letters from top to bottom, so a curve of six rows can be checked as one
    // word such as "AABCCC".
    static QString Classes(TAbaCurvaAbc* aba) {
        QString classes;
        for (int l = 0; l < aba->Grade()->model()->rowCount(); ++l)
            classes += Celula(aba, l, COL_ABC_CLASSE);
        return classes;
    }
    // As células das colunas mostram o texto inteiro (quebrado em linhas quando a grade quebra).
    static bool CelulasInteiras(const QTableWidget* grade, const QList<int>& colunas,
                                QString* motivo) {
        // The space Qt leaves on each side of a cell's text: the focus margin plus 1. With a
        // margin of 2 it is 2 × (2 + 1) = 6 pixels less for the text.
        const int margem = 2 * (grade->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
        const QFontMetrics m(grade->font());
        for (int r = 0; r < grade->rowCount(); ++r)
            for (const int c : colunas) {
                // The item must exist in each column asked for. A grid without rows passes, so the
                // caller checks the row count first.
                const QString texto = grade->item(r, c)->text();
                const QRect celula = grade->visualRect(grade->model()->index(r, c));
                // The height is deliberately huge, so the text wraps only by width and the height
                // it really needs can be compared with the cell.
                const QRect cabe(0, 0, celula.width() - margem, 10000);
                const QRect preciso = m.boundingRect(
                    cabe, Qt::TextWordWrap | (grade->wordWrap() ? 0 : Qt::TextSingleLine), texto);
                // Both dimensions matter: a single long word cannot wrap and overflows in width,
                // while a long sentence wraps and overflows in height.
                if (preciso.width() > cabe.width() || preciso.height() > celula.height()) {
                    *motivo =
                        QStringLiteral("\"%1\" (linha %2, coluna %3): precisa %4×%5, tem %6×%7")
                            .arg(texto)
                            .arg(r)
                            .arg(c)
                            .arg(preciso.width())
                            .arg(preciso.height())
                            .arg(cabe.width())
                            .arg(celula.height());
                    // Stops at the first cell that does not fit; motivo then carries its text,
                    // position and both sizes for the failure message.
                    return false;
                }
            }
        return true;
    }
    // Showing the tab for the first time starts the lookup, and the tests expect it to have ended
    // when this returns. Anything meant to happen during the lookup has to be scheduled before.
    void MostrarInsumos() {
        Da<QTabWidget>("pgCurva")->setCurrentIndex(1);
        QCoreApplication::processEvents();
    }

    std::unique_ptr<TfrmCurvaAbc> FCurva;
};

void TstCurvaAbc::servicosNaHoraPelaContaAMao() {
    AbrirCurva();
    QCOMPARE(FCurva->windowTitle(), QStringLiteral("Curva ABC"));
    auto* abas = Da<QTabWidget>("pgCurva");
    QCOMPARE(abas->count(), 2);
    QCOMPARE(abas->tabText(0), QStringLiteral("Serviços"));
    QCOMPARE(abas->tabText(1), QStringLiteral("Insumos"));
    auto* servicos = FCurva->AbaServicos();
    QCOMPARE(servicos->Grade()->model()->rowCount(), 6);
    // 12,50 × 500,00 = 6.250,00, which is 59,19% of the total of 10.558,76. As the first row, its
    // accumulated share is the same.
    QCOMPARE(Linha(servicos, 0), (Textos({"1", "100", "CONCRETO FCK 25 MPA", "M3", "12,50",
                                          "R$ 500,00", "R$ 6.250,00", "59,19%", "59,19%", "A"})));
    // The cost rules, not the unit price: 98,76 / 8 = 12,345, shown as 12,35. Multiplying the
    // rounded price back would give 98,80.
    QCOMPARE(Linha(servicos, 4), (Textos({"5", "400", "PINTURA LATEX", "M2", "8,00", "R$ 12,35",
                                          "R$ 98,76", "0,94%", "99,53%", "C"})));
    // The class depends on where an item begins, so the one that crosses a limit stays in the
    // class it crosses. The second row goes from 59,19% to 87,60% and is still A; the third begins
    // at 87,60% and ends at 95,18%, so it is B; the rest begin above 95% and are C.
    QCOMPARE(Classes(servicos), QStringLiteral("AABCCC"));
    QCOMPARE(Da<QLabel>("lblRegra")->text(), TextoRegraAbc({80, 95}));
    // A adds 6.250,00 + 3.000,00 = 9.250,00, and the three classes together give the total and
    // 100%.
    QCOMPARE(servicos->findChild<QLabel*>(QStringLiteral("lblResumo"))->text(),
             QStringLiteral("Classe A: 2 itens, R$ 9.250,00 (87,60%)    |    Classe B: 1 item, "
                            "R$ 800,00 (7,58%)    |    Classe C: 3 itens, R$ 508,76 (4,82%)    "
                            "|    Total: R$ 10.558,76"));
    // The amounts are in cents: 1055876 is the R$ 10.558,76 of the summary.
    QCOMPARE(servicos->findChild<QLabel*>(QStringLiteral("lblCobertura"))->text(),
             TextoCoberturaAbc({7, 6, 1055876, 1055876}));
    // The line without a price is listed apart with its reason and does not enter the curve as a
    // zero.
    auto* fora = servicos->findChild<QTableWidget*>(QStringLiteral("grdFora"));
    QCOMPARE(fora->rowCount(), 1);
    QCOMPARE(fora->item(0, 1)->text(), QStringLiteral("3"));
    QCOMPARE(fora->item(0, 3)->text(), QStringLiteral("10,00"));
    QCOMPARE(fora->item(0, 4)->text(),
             QStringLiteral("sem preço no regime Desonerado em SP, Março/2025"));
    QCOMPARE(Da<QLabel>("lblContexto")->text(),
             QStringLiteral("ESTADO: SP - São Paulo     |     REFERÊNCIA: Março/2025     |     "
                            "REGIME: Desonerado"));
    // Os serviços não consultam nada; a aba de insumos espera a primeira exibição.
    QCOMPARE(FServidor->QuantidadeRequisicoes(), size_t(0));
    QVERIFY(!FCurva->AbaInsumos()->TemCurva());
}

void TstCurvaAbc::insumosNaPrimeiraExibicaoEDoCacheNaSegundaAbertura() {
    // Registered before the window opens, since the lookup fires as soon as the tab is shown.
    FServidor->ResponderSequencia(EXPLODE, TodasAsExplosoes());
    AbrirCurva();
    MostrarInsumos();
    QCOMPARE(Pedidos(EXPLODE), size_t(5));
    auto* insumos = FCurva->AbaInsumos();
    QVERIFY(insumos->TemCurva());
    QCOMPARE(insumos->Grade()->model()->rowCount(), 7);
    // The unit price is again the rounded quotient: 1.400,63 / 55,75 is about 25,123. Multiplying
    // 55,75 by the displayed 25,12 would give 1.400,44.
    QCOMPARE(Linha(insumos, 2), (Textos({"3", "20", "PEDREIRO", "H", "55,75", "R$ 25,12",
                                         "R$ 1.400,63", "16,69%", "68,37%", "A"})));
    // The third row ends at 68,37%, so the fourth still begins below 80% and is the last A.
    QCOMPARE(Classes(insumos), QStringLiteral("AAAABBC"));
    QCOMPARE(Da<QLabel>("lblStatus")->text(),
             QStringLiteral("Insumos: 7 itens na curva, total R$ 8.393,13; 5 explodida(s): 0 do "
                            "cache, 5 do serviço."));
    // A 400 veio sem insumos: fica fora, como os dois sem preço.
    auto* fora = insumos->findChild<QTableWidget*>(QStringLiteral("grdFora"));
    QCOMPARE(fora->rowCount(), 3);
    // O total (R$ 8.393,13) não é o custo coberto (R$ 7.460,00): a diferença vem numa linha.
    auto* diferenca = insumos->findChild<QLabel*>(QStringLiteral("lblDiferenca"));
    QVERIFY(diferenca && diferenca->isVisible());
    QCOMPARE(diferenca->text(), TextoDiferencaComposicoesAbc(insumos->Curva()));
    // The comparison above uses the same function that may have filled the label, so the beginning
    // of the sentence is also checked against fixed words.
    QVERIFY2(diferenca->text().startsWith(
                 QStringLiteral("Nas composições, diferença entre o preço da composição e a "
                                "soma dos seus insumos: R$ ")),
             qPrintable(diferenca->text()));
    // The services tab has the same label, but hidden, since only the breakdown into insumos can
    // produce this difference.
    QVERIFY(
        !FCurva->AbaServicos()->findChild<QLabel*>(QStringLiteral("lblDiferenca"))->isVisible());
    QString motivo;
    QVERIFY2(TextoInteiroVisivel(diferenca, &motivo), qPrintable(motivo));
    // No tamanho padrão, "COMPOSIÇÃO" e cada motivo cabem inteiros na célula; a descrição
    // fica numa linha (inteira na dica).
    QCOMPARE(FCurva->size(), QSize(1200, 760));
    QCOMPARE(fora->item(2, 0)->text(), QStringLiteral("COMPOSIÇÃO"));
    // Column 2, the description, is left out because it stays on one line and may be cut; its full
    // text is checked in the tooltip instead.
    QVERIFY2(CelulasInteiras(fora, {0, 1, 3, 4}, &motivo), qPrintable(motivo));
    QCOMPARE(fora->item(2, 2)->toolTip(), fora->item(2, 2)->text());
    // Renders the chart to an image of its own size, apart from the widget on screen.
    QVERIFY(!insumos->Grafico()->Renderizar(QSize(700, 280)).isNull());

    FCurva.reset();
    // Zeroes the request count but not the cache, so any request counted from here on belongs to
    // the second opening.
    FServidor->LimparRequisicoes();
    AbrirCurva();
    MostrarInsumos();
    QCOMPARE(FServidor->QuantidadeRequisicoes(), size_t(0));
    QCOMPARE(Classes(FCurva->AbaInsumos()), QStringLiteral("AAAABBC"));
    // All five come from the cache, including the 400: an answer without insumos is stored too, or
    // it would be requested again at each opening.
    QVERIFY(Da<QLabel>("lblStatus")->text().contains(QStringLiteral("5 do cache, 0 do serviço")));
}

void TstCurvaAbc::limitesMovemAsClassesEFicamGuardados() {
    FServidor->ResponderSequencia(EXPLODE, TodasAsExplosoes());
    AbrirCurva();
    MostrarInsumos();
    auto* a = Da<QSpinBox>("spLimiteA");
    auto* b = Da<QSpinBox>("spLimiteB");
    QCOMPARE(a->value(), 80);
    QCOMPARE(b->value(), 95);
    // The two steps keep A below B throughout: 80 and 90 first, then 50 and 90.
    b->setValue(90);
    a->setValue(50);
    // The second service begins at 59,19%, now past 50, and drops to B; the third begins at
    // 87,60%, under 90, and stays B.
    QCOMPARE(Classes(FCurva->AbaServicos()), QStringLiteral("ABBCCC"));
    // Both tabs follow the same pair of limits. The third insumo begins at 68,37 - 16,69 = 51,68%
    // and becomes B.
    QCOMPARE(Classes(FCurva->AbaInsumos()), QStringLiteral("AABBBCC"));
    QCOMPARE(Da<QLabel>("lblRegra")->text(), TextoRegraAbc({50, 90}));
    // Each box limits the other so that A stays below B: at most 90 - 1 = 89 for A, at least 50 +
    // 1 = 51 for B.
    QCOMPARE(a->maximum(), 89);
    QCOMPARE(b->minimum(), 51);
    // Already stored with the window still open; closing it is not what saves the limits.
    QCOMPARE(CarregarLimitesAbc(), (TLimitesAbc{50, 90}));

    FCurva.reset();
    AbrirCurva();
    QCOMPARE(Da<QSpinBox>("spLimiteA")->value(), 50);
    QCOMPARE(Da<QSpinBox>("spLimiteB")->value(), 90);
    QCOMPARE(Classes(FCurva->AbaServicos()), QStringLiteral("ABBCCC"));
}

void TstCurvaAbc::cancelarDeixaAvisoEConsultarDeNovo() {
    // Each answer takes 300 ms and the cancellation comes at 100 ms, so it falls inside the first
    // request.
    FServidor->ResponderSequencia(EXPLODE, TodasAsExplosoes(300));
    AbrirCurva();
    // Scheduled before the tab is shown, because the lookup holds MostrarInsumos() until it ends.
    // If there is no progress dialog nothing is cancelled, and the checks below fail instead of
    // crashing.
    QTimer::singleShot(100, [this] {
        if (auto* progresso = FCurva->findChild<QProgressDialog*>())
            progresso->cancel();
    });
    MostrarInsumos();
    auto* insumos = FCurva->AbaInsumos();
    // A partial answer does not become a curve: with only one of the five compositions the
    // percentages would be wrong.
    QVERIFY(!insumos->TemCurva());
    QCOMPARE(insumos->findChild<QLabel*>(QStringLiteral("lblAviso"))->text(),
             QStringLiteral("Consulta das composições explodidas cancelada; a curva dos insumos "
                            "não foi montada."));
    auto* deNovo = insumos->findChild<QPushButton*>(QStringLiteral("btnConsultarDeNovo"));
    QVERIFY(deNovo->isVisible());
    QCOMPARE(Pedidos(EXPLODE), size_t(1)); // a primeira terminou; nenhuma outra foi pedida

    // The 100 is left out of the new sequence. It will not be requested, and keeping it would
    // shift each answer to the wrong composition.
    FServidor->ResponderSequencia(
        EXPLODE, {Explosao("200"), Explosao("300"), Explosao("400"), Explosao("250")});
    QTest::mouseClick(deNovo, Qt::LeftButton);
    QVERIFY(insumos->TemCurva());
    QCOMPARE(Classes(insumos), QStringLiteral("AAAABBC"));
    // The count was not cleared: 1 request before the cancellation plus 4 now.
    QCOMPARE(Pedidos(EXPLODE), size_t(5)); // a 100 já estava no cache
}

void TstCurvaAbc::copiaEmTsv() {
    AbrirCurva();
    QTableView* grade = FCurva->AbaServicos()->Grade();
    // Selects the second and third rows across all the columns.
    grade->selectionModel()->select(
        QItemSelection(grade->model()->index(1, 0), grade->model()->index(2, COLUNAS_ABC - 1)),
        QItemSelectionModel::ClearAndSelect);
    grade->setFocus();
    QTest::keyClick(grade, Qt::Key_C, Qt::ControlModifier);
    // The titles go along even with a partial selection. Rows are separated by CRLF, and there is
    // none after the last.
    QCOMPARE(QGuiApplication::clipboard()->text(),
             TitulosColunasAbc().join(QLatin1Char('\t')) +
                 QStringLiteral("\r\n2\t300\tALVENARIA DE BLOCOS\tM2\t50,00\tR$ 60,00\tR$ "
                                "3.000,00\t28,41%\t87,60%\tA\r\n3\t200\tFORMA DE MADEIRA\tM2\t"
                                "20,00\tR$ 40,00\tR$ 800,00\t7,58%\t95,18%\tB"));
    QTest::mouseClick(Da<QPushButton>("btnCopiar"), Qt::LeftButton);
    const QStringList linhas = QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    // The button ignores the selection, still at two rows: the title line plus the 6 services make
    // 7.
    QCOMPARE(linhas.size(), 7);
    QVERIFY(linhas.last().startsWith(QStringLiteral("6\t1\tCIMENTO PORTLAND\t")));
    QCOMPARE(Da<QLabel>("lblStatus")->text(),
             QStringLiteral("6 linha(s) copiada(s) para a área de transferência."));
}

void TstCurvaAbc::exportaXlsxECsvParaUmLeitorDeVerdade() {
    AbrirCurva();
    FProximoArquivo = FPerfil->Raiz() + QStringLiteral("/servicos.xlsx");
    QTest::mouseClick(Da<QPushButton>("btnExportarXlsx"), Qt::LeftButton);
    // The suggestion takes the base name of the budget file, "obra", and adds the name of the tab.
    QCOMPARE(FPedidosArquivo.back().Sugestao.section(QLatin1Char('/'), -1),
             QStringLiteral("obra-curva-abc-servicos.xlsx"));
    QCOMPARE(FCaixas->Ultima().Texto,
             QStringLiteral("Curva ABC dos serviços exportada para %1.").arg(FProximoArquivo));
    const Json xlsx = LerPlanilhaComPython(FProximoArquivo);
    QVERIFY2(!xlsx.contains("erro"), xlsx.dump().c_str());
    const Json& c = xlsx["celulas"];
    QCOMPARE(xlsx["folhas"][0].get<std::string>(), std::string("Curva ABC - Serviços"));
    QCOMPARE(c["A1"]["valor"].get<std::string>(), std::string("Curva ABC dos serviços: obra"));
    QCOMPARE(c["G11"]["valor"].get<double>(), 6250.0);
    // The start of the sum is fixed at row 11 and its end follows the row, so each cell
    // accumulates from the top; the six services fill rows 11 to 16 and the total is in G17. Here
    // (6.250,00 + 3.000,00) / 10.558,76 gives 0,876.
    QCOMPARE(c["I12"]["valor"].get<std::string>(), std::string("=ROUND(SUM(G$11:G12)/G$17,4)"));
    QCOMPARE(c["I12"]["calculado"].get<double>(), 0.876);
    // The class is read from the computed value, and gives the same letters as the second and
    // third rows on screen.
    QCOMPARE(c["J12"]["calculado"].get<std::string>(), std::string("A"));
    QCOMPARE(c["J13"]["calculado"].get<std::string>(), std::string("B"));
    QCOMPARE(c["G17"]["calculado"].get<double>(), 10558.76);
    // O gráfico de Pareto da aba vai como figura, com o título na linha de cima, e a folha sai
    // deitada numa página de largura.
    QCOMPARE(xlsx["pagina"]["orientacao"].get<std::string>(), std::string("landscape"));
    QVERIFY(xlsx["pagina"]["umaPagina"].get<bool>());
    const Json& imagens = xlsx["imagens"];
    QCOMPARE(imagens.size(), size_t(1));
    QVERIFY(imagens[0]["png"].get<bool>());
    // A minimum size, since the exact number of bytes of a PNG varies with the fonts and the
    // platform.
    QVERIFY2(imagens[0]["bytes"].get<int>() > 2000, imagens.dump().c_str());
    const std::string ancora = imagens[0]["celula"].get<std::string>();
    // Finds the row above the picture: an anchor at "A20" would give "A19". Dropping a single
    // character assumes a column with one letter.
    const std::string acima = "A" + std::to_string(std::stoi(ancora.substr(1)) - 1);
    QCOMPARE(c[acima]["valor"].get<std::string>(), std::string("Gráfico de Pareto"));

    FProximoArquivo = FPerfil->Raiz() + QStringLiteral("/servicos.csv");
    QTest::mouseClick(Da<QPushButton>("btnExportarCsv"), Qt::LeftButton);
    const Json csv = LerPlanilhaComPython(FProximoArquivo);
    QVERIFY2(!csv.contains("erro"), csv.dump().c_str());
    QVERIFY(csv["bom"].get<bool>());
    const Json& linhas = csv["linhas"];
    QCOMPARE(linhas[9][0].get<std::string>(), std::string("Posição"));
    // The CSV drops the "R$", the thousands separator and the trailing zero of the quantity:
    // 6250,00 and 12,5 where the screen has R$ 6.250,00 and 12,50.
    const Json primeira = Json::array({"1", "100", "CONCRETO FCK 25 MPA", "M3", "12,5", "500,00",
                                       "6250,00", "59,19%", "59,19%", "A"});
    // The whole row is compared at once, and the dump shows the row that was read if it differs.
    QVERIFY2(linhas[10] == primeira, linhas[10].dump().c_str());
    QCOMPARE(linhas[12][9].get<std::string>(), std::string("B"));
}

void TstCurvaAbc::botaoNaJanelaDoOrcamento() {
    AbrirJanela();
    auto* botao = Controle<QToolButton>("btnCurvaAbc");
    QCOMPARE(botao->text(), QStringLiteral("Curva ABC"));
    QString titulo;
    int abas = 0;
    // Stands in for the user when the modal window opens, and must be set before the click. The
    // dialog is handed over only inside this callback, so the title and the tab count are copied
    // out to be checked afterwards.
    FCaixas->AoAbrirModal([&](QDialog* janela) {
        titulo = janela->windowTitle();
        abas = janela->findChild<QTabWidget*>(QStringLiteral("pgCurva"))->count();
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(botao, Qt::LeftButton);
    QCOMPARE(FCaixas->ModaisAbertos(), 1);
    QCOMPARE(titulo, QStringLiteral("Curva ABC"));
    QCOMPARE(abas, 2);
}

void TstCurvaAbc::explosaoVistaNoDetalheEAcertoDoCache() {
    FServidor->Responder(EXPLODE, Explosao("100"));
    // State, regime and month are those of the fixture budget. They have to coincide, or the
    // explosion stored here would not serve the curve.
    TfrmDetalheComposicao detalhe(nullptr, QStringLiteral("100"), QStringLiteral("SP"),
                                  REGIME_DESONERADO, QStringLiteral("2025-03-01"));
    detalhe.CarregarExplodida();
    QVERIFY(detalhe.ExplodidaCarregada());
    QCOMPARE(Pedidos(EXPLODE), size_t(1));

    // Drops the request made by the detail window, so the zero below speaks only for
    // BuscarExplosoes.
    FServidor->LimparRequisicoes();
    TOrcamento o = OrcamentoFixture();
    // The braces copy the line before the list is replaced, so reading from the same list is fine.
    o.Linhas = {o.Linhas[1]}; // só a 100
    const TResultadoExplosoes r = BuscarExplosoes(o, ObterExplosao);
    QCOMPARE(FServidor->QuantidadeRequisicoes(), size_t(0));
    // Confirms that the 100 was really obtained from the cache; zero requests alone could also
    // mean that nothing was looked up.
    QCOMPARE(r.DoCache, 1);
}

QTEST_MAIN(TstCurvaAbc)
#include "tst_curva_abc.moc"
