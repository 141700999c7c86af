// Ações das grades de resultado contra um servidor HTTPS local: o menu do botão direito com a
// verificação de favorito, adicionar e remover, cópias, Ctrl+C, abertura do detalhe e cores.

#include "apoio_grades.h"
#include "domain/caminhos_api.h"
#include "domain/colunas_resultado.h"
#include "service/api_cliente.h"
#include "support/perfil_temporario.h"
#include "support_ui/caixas_teste.h"
#include "ui/comum/estilo_grade.h"
#include "ui/main/acoes_grade.h"
#include "ui/main/modelo_resultados.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

using namespace velquin;
using namespace velquin::teste;
using namespace Qt::StringLiterals;

namespace {

// Header line expected from the full-item copy of either grid. It has seven titles, while the grid
// of inputs has six columns, so its copied rows carry an empty field where the labour share would
// be.
const QString TITULOS = QStringLiteral(
    "Código\tDescrição\tUnidade\tTipo/Grupo\tPreço unitário\tMão de obra (%)\tReferência");

// Grade com as linhas dadas (cada linha com todas as colunas).
void Encher(TModeloResultados* modelo, const QStringList& titulos,
            const std::vector<QStringList>& linhas) {
    // The columns come first because the cells are handed over as one flat list, with no mark of
    // where a row ends. A row with fewer cells than titles would push the cells after it out of
    // place.
    modelo->DefinirColunas(titulos);
    std::vector<QString> celulas;
    // Flattens row by row: the four inputs of six cells become 24 entries, with the second row
    // starting at entry 6.
    for (const auto& linha : linhas)
        for (const auto& celula : linha)
            celulas.push_back(celula);
    modelo->Preencher(int(linhas.size()), std::move(celulas));
}

} // namespace

// Drives two real table views with mouse and key events and checks what comes out at the edges:
// requests on the local server, message boxes, menu captions, detail requests and the clipboard.
// The slots ending in _data feed the slot of the same name, and init and cleanup run around each
// data row, so no row depends on an earlier one.
class TstAcoesGrade : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void ultimaEntradaDoMenu_data();
    void ultimaEntradaDoMenu();
    void favoritoEscolhidoNoMenu_data();
    void favoritoEscolhidoNoMenu();
    void semEstadoOuReferenciaNaoAbreMenu_data();
    void semEstadoOuReferenciaNaoAbreMenu();
    void cliquesQueNaoAbremMenu();
    void copiasDoMenu_data();
    void copiasDoMenu();
    void ctrlCCopiaLinhasSelecionadas();
    void aberturaDoDetalhe();
    void coresDasCelulas_data();
    void coresDasCelulas();

private:
    // The point is in viewport coordinates and comes from the current layout, so the window must
    // already be shown. Column 0 is enough because the actions look at the row.
    QPoint CentroDaLinha(QTableView* grade, int linha) const {
        return grade->visualRect(grade->model()->index(linha, 0)).center();
    }
    // Sends the release without a press. A press would let the table view move the current row by
    // itself, so the tests that check the current row prove that the release handler moved it.
    void BotaoDireito(QTableView* grade, int linha) {
        QTest::mouseRelease(grade->viewport(), Qt::RightButton, {}, CentroDaLinha(grade, linha));
    }

    std::unique_ptr<PerfilTemporario> FPerfil;
    std::unique_ptr<ServidorHttpsTeste> FServidor;
    std::unique_ptr<CaixasDeTeste> FCaixas;
    std::unique_ptr<TMenuDeTeste> FMenu;
    std::unique_ptr<TDetalhesAbertos> FDetalhes;
    std::unique_ptr<QWidget> FJanela;
    // Held by value and read at the time of each action: tests change it after init and expect the
    // next click to see the new filters.
    TContextoFalso FContexto;
    // The grids are children of FJanela and die with it, so these are plain pointers that init
    // sets again.
    QTableView* FInsumos = nullptr;
    QTableView* FComposicoes = nullptr;
    std::unique_ptr<TAcoesGrade> FAcoes;

    // Campos do menu, como a janela principal os guarda.
    QMenu* pmGrade = nullptr;
    // These fields are handed to the component through TEstadoMenu. Tests read the tipo, code,
    // favourite id and grid from here after a click.
    QAction* miFavorito = nullptr;
    int FCodigoMenu = 0;
    int FFavoritoIdMenu = 0;
    QString FTipoMenu;
    QTableView* FGradeMenu = nullptr;
};

// Runs once, so the session is set for the whole run and cleanup leaves it alone.
void TstAcoesGrade::initTestCase() {
    DefinirSessao(QString(64, QLatin1Char('b')), QStringLiteral("orcamentista@exemplo.com.br"));
}

// Builds everything again for each data row. The recorders for boxes, menus and details are in
// place before the component exists, so none of its actions can open a real modal window.
void TstAcoesGrade::init() {
    FPerfil = std::make_unique<PerfilTemporario>();
    FServidor = std::make_unique<ServidorHttpsTeste>();
    FServidor->Usar();
    FCaixas = std::make_unique<CaixasDeTeste>();
    FMenu = std::make_unique<TMenuDeTeste>();
    FDetalhes = std::make_unique<TDetalhesAbertos>();
    // Back to state 26, March 2025 and the default regime. Without this, a test that sets the
    // state to 0 would make the next one refuse its menu.
    FContexto = TContextoFalso();

    FJanela = std::make_unique<QWidget>();
    FJanela->resize(1000, 600);
    // Must follow the reset above, which sets the owner back to null.
    FContexto.Dono = FJanela.get();
    auto* disposicao = new QVBoxLayout(FJanela.get());
    FInsumos = new QTableView(FJanela.get());
    FComposicoes = new QTableView(FJanela.get());
    disposicao->addWidget(FInsumos);
    disposicao->addWidget(FComposicoes);

    auto* modeloInsumos = new TModeloResultados(FInsumos);
    FInsumos->setModel(modeloInsumos);
    // Each row serves a case: row 0 has a trailing space in its description, row 1 has no price,
    // row 2 is a plain second row for copies and row 3 has a code that is not a number.
    Encher(modeloInsumos,
           {u"Código"_s, u"Descrição"_s, u"Unidade"_s, u"Tipo"_s, u"Preço unitário"_s,
            u"Referência"_s},
           {{u"101"_s, u"CIMENTO PORTLAND CP II "_s, u"KG"_s, u"Material"_s, u"R$ 1.235,50"_s,
             u"Março/2025"_s},
            {u"102"_s, u"AREIA MEDIA"_s, u"M3"_s, u"Material"_s, u"-"_s, u"Março/2025"_s},
            {u"103"_s, u"BRITA 1"_s, u"M3"_s, u"Material"_s, u"R$ 98,00"_s, u"Março/2025"_s},
            {u"ABC"_s, u"SEM CODIGO NUMERICO"_s, u"UN"_s, u"Material"_s, u"-"_s, u"Março/2025"_s}});
    auto* modeloComposicoes = new TModeloResultados(FComposicoes);
    FComposicoes->setModel(modeloComposicoes);
    // Seven columns here: the labour share sits at 5 and pushes the reference to 6, while in the
    // grid above the reference is at 5.
    Encher(modeloComposicoes,
           {u"Código"_s, u"Descrição"_s, u"Unidade"_s, u"Grupo"_s, u"Preço unitário"_s,
            u"M.O. (%)"_s, u"Referência"_s},
           {{u"90001"_s, u"ALVENARIA DE VEDACAO"_s, u"M2"_s, u"ALVENARIA"_s, u"R$ 10,00"_s,
             u"41.5"_s, u"Março/2025"_s}});

    // The component receives the context and the menu fields of this class, so what it stores
    // during a click can be compared directly by the tests.
    FAcoes = std::make_unique<TAcoesGrade>(
        FContexto,
        TEstadoMenu{pmGrade, miFavorito, FCodigoMenu, FFavoritoIdMenu, FTipoMenu, FGradeMenu},
        FJanela.get());
    // Without a parent, the window cannot delete an object that the unique_ptr also owns.
    FAcoes->setParent(nullptr); // o teste cuida da vida do componente
    TGradeResultado insumos;
    insumos.Grade = FInsumos;
    insumos.Tipo = QStringLiteral("INSUMO");
    insumos.Colunas = &ColunasInsumos();
    // State of the query that filled the grid, kept apart from the state chosen in the filters.
    insumos.EstadoConsulta = [] { return QStringLiteral("SP"); };
    FAcoes->Registrar(insumos);
    TGradeResultado composicoes;
    composicoes.Grade = FComposicoes;
    composicoes.Tipo = QStringLiteral("COMPOSICAO");
    composicoes.Colunas = &ColunasComposicoes();
    // MG differs from the filter state (26, SP) on purpose: a detail opened from this grid must
    // carry MG, which shows that the value comes from here.
    composicoes.EstadoConsulta = [] { return QStringLiteral("MG"); };
    FAcoes->Registrar(composicoes);
    FAcoes->MontarMenuGrade();

    FJanela->show();
    // Row positions are only meaningful once the window has been laid out and shown.
    QVERIFY(QTest::qWaitForWindowExposed(FJanela.get()));
    // The clipboard outlives the window, so text copied by an earlier test could otherwise satisfy
    // a later comparison.
    QApplication::clipboard()->clear();
}

// Takes things down in the reverse order of their use: the component before the grids it works on,
// then the window, then the recorders, whose destructors withdraw the functions they installed.
// The server and the profile go last.
void TstAcoesGrade::cleanup() {
    FAcoes.reset();
    FJanela.reset();
    // The menu fields belong to the test object, which lives for the whole run. They are cleared
    // so that a code or id left by one click cannot pass for the result of the next.
    pmGrade = nullptr;
    miFavorito = nullptr;
    FCodigoMenu = 0;
    FFavoritoIdMenu = 0;
    FTipoMenu.clear();
    FGradeMenu = nullptr;
    FDetalhes.reset();
    FMenu.reset();
    FCaixas.reset();
    FServidor.reset();
    FPerfil.reset();
}

// Covers how the answer to the favourite check decides the last menu entry and the stored id.
void TstAcoesGrade::ultimaEntradaDoMenu_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("resposta");
    QTest::addColumn<QString>("ultimaEntrada"); // vazio: o menu não abre
    QTest::addColumn<int>("favoritoId");
    QTest::addColumn<QString>("mensagem");

    // A favourite with id 37 leads to the removal entry, and 37 is kept for the later request.
    QTest::newRow("favorito 37") << 200 << uR"({"success":true,"favorito":true,"favorito_id":37})"_s
                                 << u"Remover dos favoritos"_s << 37 << u""_s;
    QTest::newRow("não favorito") << 200 << uR"({"success":true,"favorito":false})"_s
                                  << u"Adicionar aos favoritos"_s << 0 << u""_s;
    // A favourite without an id is handled as not being one: the entry offers to add it and the
    // stored id is 0, since removal is requested by id.
    QTest::newRow("favorito sem id") << 200 << uR"({"success":true,"favorito":true})"_s
                                     << u"Adicionar aos favoritos"_s << 0 << u""_s;
    // On status 500 the menu stays closed and the message from the response body is shown to the
    // user.
    QTest::newRow("verificação falhou")
        << 500 << uR"({"success":false,"message":"Serviço de favoritos em manutenção."})"_s << u""_s
        << 0 << u"Serviço de favoritos em manutenção."_s;
}

// The click runs the whole chain before returning: select the row, ask the service, then open the
// menu or show the error. That is why the checks follow without any wait.
void TstAcoesGrade::ultimaEntradaDoMenu() {
    QFETCH(int, status);
    QFETCH(QString, resposta);
    QFETCH(QString, ultimaEntrada);
    QFETCH(int, favoritoId);
    QFETCH(QString, mensagem);
    FServidor->Responder(CAMINHO_FAVORITOS_VERIFICAR,
                         ServidorHttpsTeste::Resposta::Com(status, resposta.toStdString()));

    BotaoDireito(FInsumos, 0);

    // A pergunta ao serviço leva o item, o estado e o mês dos filtros, com os tipos certos.
    QCOMPARE(FServidor->QuantidadeRequisicoes(), size_t(1));
    const auto requisicao = FServidor->UltimaRequisicao();
    QCOMPARE(requisicao.Caminho, CAMINHO_FAVORITOS_VERIFICAR);
    // Compared as text, so key order and types count: the cell text "101" must leave as the number
    // 101, and the type in lower case.
    QCOMPARE(QString::fromStdString(requisicao.Corpo),
             uR"({"tipo":"insumo","item_id":101,"estado_id":26,"data_referencia":"2025-03-01"})"_s);
    // From here to the branch the checks hold for the failed answer too: the row is current and
    // the menu fields are filled even when no menu opens.
    QCOMPARE(FInsumos->currentIndex().row(), 0);
    QCOMPARE(FTipoMenu, QStringLiteral("INSUMO"));
    QCOMPARE(FCodigoMenu, 101);
    QCOMPARE(FGradeMenu, FInsumos);

    // An empty caption marks the failure case: no menu, and the service message as the one box
    // shown.
    if (ultimaEntrada.isEmpty()) {
        QCOMPARE(FMenu->Aberturas, 0);
        QCOMPARE(FCaixas->Textos(), QStringList{mensagem});
        return;
    }
    QCOMPARE(FMenu->Aberturas, 1);
    // The first four entries and the separator, recorded as "-", are the same in the three
    // successful cases; the last caption varies.
    QCOMPARE(FMenu->Legendas,
             (QStringList{u"Exibir detalhes"_s, u"Copiar código"_s, u"Copiar descrição"_s,
                          u"Copiar dados do item"_s, u"-"_s, ultimaEntrada}));
    // The two cases that offer to add expect 0 here.
    QCOMPARE(FFavoritoIdMenu, favoritoId);
    QCOMPARE(FCaixas->Quantidade(), 0);
}

// Follows the choice through to the second request and the box that reports its outcome.
void TstAcoesGrade::favoritoEscolhidoNoMenu_data() {
    QTest::addColumn<QString>("verificacao");
    QTest::addColumn<bool>("composicao");
    QTest::addColumn<QString>("caminho");
    QTest::addColumn<QString>("corpo");
    QTest::addColumn<QString>("respostaOperacao");
    QTest::addColumn<QString>("mensagem");

    // Removal sends the type and the favourite id 37, not the item code, state or month.
    QTest::newRow("remover 37") << uR"({"success":true,"favorito":true,"favorito_id":37})"_s
                                << false << QString::fromStdString(CAMINHO_FAVORITOS_REMOVER)
                                << uR"({"tipo":"insumo","favorito_id":37})"_s
                                << uR"({"success":true})"_s << u"Item removido dos favoritos."_s;
    // The state sent is 26, from the filters, although this grid was filled by a query for MG.
    QTest::newRow("adicionar composição")
        << uR"({"success":true,"favorito":false})"_s << true
        << QString::fromStdString(CAMINHO_FAVORITOS_ADICIONAR)
        << uR"({"tipo":"composicao","item_id":90001,"estado_id":26,"data_referencia":"2025-03-01"})"_s
        << uR"({"success":true})"_s << u"Item adicionado aos favoritos."_s;
    // Status 200 with success false still counts as a refusal, and its message reaches the user
    // unchanged.
    QTest::newRow("adicionar recusado")
        << uR"({"success":true,"favorito":false})"_s << false
        << QString::fromStdString(CAMINHO_FAVORITOS_ADICIONAR)
        << uR"({"tipo":"insumo","item_id":101,"estado_id":26,"data_referencia":"2025-03-01"})"_s
        << uR"({"success":false,"message":"Limite de favoritos atingido."})"_s
        << u"Limite de favoritos atingido."_s;
    // The id arrives as the text "12" and leaves as the number 12. With no message in the refusal,
    // a general text takes its place.
    QTest::newRow("remover sem mensagem")
        << uR"({"success":true,"favorito":true,"favorito_id":"12"})"_s << false
        << QString::fromStdString(CAMINHO_FAVORITOS_REMOVER)
        << uR"({"tipo":"insumo","favorito_id":12})"_s << uR"({"success":false})"_s
        << u"Não foi possível executar a operação de favoritos."_s;
}

void TstAcoesGrade::favoritoEscolhidoNoMenu() {
    QFETCH(QString, verificacao);
    QFETCH(bool, composicao);
    QFETCH(QString, caminho);
    QFETCH(QString, corpo);
    QFETCH(QString, respostaOperacao);
    QFETCH(QString, mensagem);
    // Both answers must be set before the click, since the check and the chosen operation run
    // inside it.
    FServidor->Responder(CAMINHO_FAVORITOS_VERIFICAR,
                         ServidorHttpsTeste::Resposta::Com(200, verificacao.toStdString()));
    FServidor->Responder(caminho.toStdString(),
                         ServidorHttpsTeste::Resposta::Com(200, respostaOperacao.toStdString()));
    // The menu answer has to match the caption that the check produces; a caption that is not in
    // the menu would trigger nothing and leave a single request.
    FMenu->Escolha = caminho.toStdString() == CAMINHO_FAVORITOS_REMOVER
                         ? QStringLiteral("Remover dos favoritos")
                         : QStringLiteral("Adicionar aos favoritos");

    BotaoDireito(composicao ? FComposicoes : FInsumos, 0);

    // One request for the check and one for the operation; a third would mean that something was
    // asked twice.
    QCOMPARE(FServidor->QuantidadeRequisicoes(), size_t(2));
    const auto requisicao = FServidor->UltimaRequisicao();
    QCOMPARE(QString::fromStdString(requisicao.Caminho), caminho);
    QCOMPARE(QString::fromStdString(requisicao.Corpo), corpo);
    QCOMPARE(FCaixas->Textos(), QStringList{mensagem});
}

// State 0 stands for the national average. Each row leaves one of the two filters unset and keeps
// the other valid.
void TstAcoesGrade::semEstadoOuReferenciaNaoAbreMenu_data() {
    QTest::addColumn<int>("idEstado");
    QTest::addColumn<QString>("referencia");
    QTest::newRow("BR selecionado") << 0 << u"2025-03-01"_s;
    QTest::newRow("sem referência") << 26 << u""_s;
}

void TstAcoesGrade::semEstadoOuReferenciaNaoAbreMenu() {
    QFETCH(int, idEstado);
    QFETCH(QString, referencia);
    // Changed after the component was built, which works because it reads the context at the
    // click.
    FContexto.IdEstado = idEstado;
    FContexto.Referencia = referencia;

    BotaoDireito(FInsumos, 1);

    // The same message serves both missing filters.
    QCOMPARE(FCaixas->Textos(),
             QStringList{u"Selecione um estado e uma referência antes de favoritar."_s});
    QCOMPARE(FMenu->Aberturas, 0);
    // The filters are checked before the service is asked, so a refusal costs no request.
    QCOMPARE(FServidor->QuantidadeRequisicoes(), size_t(0));
    // A linha sob o ponteiro já ficou selecionada.
    QCOMPARE(FInsumos->currentIndex().row(), 1);
}

// Four clicks are made in a row and the counters are read at the end, so any one of them getting
// through would make the test fail.
void TstAcoesGrade::cliquesQueNaoAbremMenu() {
    // A good answer is ready on purpose: a click that wrongly got through would open the menu and
    // be counted.
    FServidor->Responder(CAMINHO_FAVORITOS_VERIFICAR,
                         Ok(Json{{"success", true}, {"favorito", false}}));

    // Abaixo da última linha.
    const QPoint abaixo(20, FInsumos->viewport()->height() - 3);
    // Confirms that the point, three pixels above the bottom edge, really lies below the last row;
    // otherwise the next click would test something else.
    QVERIFY(!FInsumos->indexAt(abaixo).isValid());
    QTest::mouseRelease(FInsumos->viewport(), Qt::RightButton, {}, abaixo);
    // Linha de títulos: é o cabeçalho, não a área de células.
    QTest::mouseRelease(FInsumos->horizontalHeader()->viewport(), Qt::RightButton, {},
                        QPoint(20, 5));
    // Botão esquerdo sobre uma linha de dados.
    QTest::mouseRelease(FInsumos->viewport(), Qt::LeftButton, {}, CentroDaLinha(FInsumos, 0));
    // Código que não é número.
    BotaoDireito(FInsumos, 3);
    // "ABC" does not convert, so the code stays at 0 and the click ends silently, without a box.
    QCOMPARE(FCodigoMenu, 0);

    QCOMPARE(FServidor->QuantidadeRequisicoes(), size_t(0));
    QCOMPARE(FMenu->Aberturas, 0);
    QCOMPARE(FCaixas->Quantidade(), 0);
}

// The text expected on the clipboard for each copy entry. An empty message means that the copy
// shows no box.
void TstAcoesGrade::copiasDoMenu_data() {
    QTest::addColumn<bool>("composicao");
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("areaTransferencia");
    QTest::addColumn<QString>("mensagem");

    // Two tabs in a row between price and month hold the place of the missing labour share. The
    // trailing space of the description is kept here.
    QTest::newRow("dados do insumo")
        << false << u"Copiar dados do item"_s
        << TITULOS + u"\r\n101\tCIMENTO PORTLAND CP II \tKG\tMaterial\tR$ 1.235,50\t\tMarço/2025"_s
        << u""_s;
    // Here the sixth field exists and goes out as the cell shows it, 41.5.
    QTest::newRow("dados da composição")
        << true << u"Copiar dados do item"_s
        << TITULOS + u"\r\n90001\tALVENARIA DE VEDACAO\tM2\tALVENARIA\tR$ 10,00\t41.5\tMarço/2025"_s
        << u""_s;
    QTest::newRow("código") << false << u"Copiar código"_s << u"101"_s
                            << u"Código copiado para a área de transferência."_s;
    // The same cell copied alone loses its trailing space, unlike in the full-item copy.
    QTest::newRow("descrição aparada")
        << false << u"Copiar descrição"_s << u"CIMENTO PORTLAND CP II"_s
        << u"Descrição copiada para a área de transferência."_s;
}

void TstAcoesGrade::copiasDoMenu() {
    QFETCH(bool, composicao);
    QFETCH(QString, entrada);
    QFETCH(QString, areaTransferencia);
    QFETCH(QString, mensagem);
    // The menu opens only after a successful check, so even a plain copy needs this answer.
    FServidor->Responder(CAMINHO_FAVORITOS_VERIFICAR,
                         Ok(Json{{"success", true}, {"favorito", false}}));
    FMenu->Escolha = entrada;

    BotaoDireito(composicao ? FComposicoes : FInsumos, 0);

    QCOMPARE(FMenu->Aberturas, 1);
    QCOMPARE(QApplication::clipboard()->text(), areaTransferencia);
    // Compares the whole list, so an unexpected box fails the rows that expect silence.
    QCOMPARE(FCaixas->Textos(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
}

void TstAcoesGrade::ctrlCCopiaLinhasSelecionadas() {
    // Sem estado (média nacional) e sem serviço: a cópia não pergunta nada a ninguém.
    FContexto.IdEstado = 0;
    FInsumos->setFocus();
    auto* selecao = FInsumos->selectionModel();
    // With Rows, selecting one cell extends to its whole row.
    const auto modo = QItemSelectionModel::Select | QItemSelectionModel::Rows;
    // Row 2 is selected before row 0, to show that the copy follows the order of the grid and not
    // that of selection: 101 comes out before 103.
    selecao->select(FInsumos->model()->index(2, 0), modo);
    selecao->select(FInsumos->model()->index(0, 0), modo);

    QTest::keyClick(FInsumos, Qt::Key_C, Qt::ControlModifier);

    // The titles appear once, rows are separated by CR LF and nothing follows the last one.
    QCOMPARE(QApplication::clipboard()->text(),
             TITULOS + u"\r\n101\tCIMENTO PORTLAND CP II \tKG\tMaterial\tR$ 1.235,50\t\tMarço/2025"
                       u"\r\n103\tBRITA 1\tM3\tMaterial\tR$ 98,00\t\tMarço/2025"_s);

    // Uma linha só, na grade de composições.
    FComposicoes->setFocus();
    FComposicoes->selectRow(0);
    QTest::keyClick(FComposicoes, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(),
             TITULOS +
                 u"\r\n90001\tALVENARIA DE VEDACAO\tM2\tALVENARIA\tR$ 10,00\t41.5\tMarço/2025"_s);

    // The copy works with state 0, which makes the row menu refuse, because it uses just the cells
    // already loaded.
    QCOMPARE(FServidor->QuantidadeRequisicoes(), size_t(0));
    QCOMPARE(FCaixas->Quantidade(), 0);
}

void TstAcoesGrade::aberturaDoDetalhe() {
    // Different from the default regime, so the value found in the request must come from the
    // filters at the time of opening.
    FContexto.Regime = QStringLiteral("NAO_DESONERADO");

    // Duplo clique: código da linha, estado da consulta que encheu a grade, filtros correntes.
    const QPoint ponto = CentroDaLinha(FInsumos, 1);
    // A single click first, as in real use. One request after both events shows that the single
    // click opened nothing.
    QTest::mouseClick(FInsumos->viewport(), Qt::LeftButton, {}, ponto);
    QTest::mouseDClick(FInsumos->viewport(), Qt::LeftButton, {}, ponto);
    QCOMPARE(FDetalhes->Pedidos.size(), size_t(1));
    const TPedidoDetalhe insumo = FDetalhes->Pedidos.back();
    QCOMPARE(insumo.Tipo, QStringLiteral("INSUMO"));
    QCOMPARE(insumo.Codigo, QStringLiteral("102"));
    QCOMPARE(insumo.Estado, QStringLiteral("SP"));
    QCOMPARE(insumo.Regime, QStringLiteral("NAO_DESONERADO"));
    QCOMPARE(insumo.Referencia, QStringLiteral("2025-03-01"));
    // The owner comes from the context, so the detail is opened over the right window.
    QCOMPARE(insumo.Dono, FJanela.get());

    // Enter na grade de composições.
    FComposicoes->setFocus();
    // The current cell is in column 2, yet the code expected is 90001: it is taken from the row,
    // whichever column is current.
    FComposicoes->setCurrentIndex(FComposicoes->model()->index(0, 2));
    QTest::keyClick(FComposicoes, Qt::Key_Return);
    QCOMPARE(FDetalhes->Pedidos.size(), size_t(2));
    QCOMPARE(FDetalhes->Pedidos.back().Tipo, QStringLiteral("COMPOSICAO"));
    QCOMPARE(FDetalhes->Pedidos.back().Codigo, QStringLiteral("90001"));
    // MG, though the filters say SP: the detail follows the query that produced the row.
    QCOMPARE(FDetalhes->Pedidos.back().Estado, QStringLiteral("MG"));

    // "Exibir detalhes" do menu abre o mesmo.
    FServidor->Responder(CAMINHO_FAVORITOS_VERIFICAR,
                         Ok(Json{{"success", true}, {"favorito", false}}));
    FMenu->Escolha = QStringLiteral("Exibir detalhes");
    BotaoDireito(FInsumos, 2);
    QCOMPARE(FDetalhes->Pedidos.size(), size_t(3));
    // The row clicked decides, as the menu code was set by this same click.
    QCOMPARE(FDetalhes->Pedidos.back().Codigo, QStringLiteral("103"));
    QCOMPARE(FCaixas->Quantidade(), 0);
}

// Row numbers here count the title row as 0, so data starts at 1: odd rows are white and even rows
// cream.
void TstAcoesGrade::coresDasCelulas_data() {
    QTest::addColumn<int>("linha");
    QTest::addColumn<int>("coluna");
    QTest::addColumn<bool>("selecionada");
    QTest::addColumn<int>("colunaReferencia");
    QTest::addColumn<bool>("proprio");
    QTest::addColumn<QColor>("fundo");
    QTest::addColumn<QColor>("texto");
    QTest::addColumn<bool>("negrito");

    const QColor branco(Qt::white), par(251, 249, 247), comum(51, 51, 51);
    QTest::newRow("títulos") << 0 << 2 << false << 5 << false << QColor(243, 238, 233)
                             << QColor(85, 68, 51) << true;
    QTest::newRow("primeira linha branca")
        << 1 << 0 << false << 5 << false << branco << comum << false;
    QTest::newRow("segunda linha creme") << 2 << 1 << false << 5 << false << par << comum << false;
    // The price colour and bold belong to column 4; the background still follows the row, and 3 is
    // odd.
    QTest::newRow("preço verde negrito")
        << 3 << 4 << false << 5 << false << branco << QColor(69, 95, 48) << true;
    QTest::newRow("referência dos insumos")
        << 2 << 5 << false << 5 << false << par << QColor(119, 119, 119) << false;
    // Same cell position as the case above, but with the reference at 6 column 5 is the labour
    // share and keeps the common text colour.
    QTest::newRow("coluna 5 das composições")
        << 2 << 5 << false << 6 << false << par << comum << false;
    QTest::newRow("referência das composições")
        << 1 << 6 << false << 6 << false << branco << QColor(119, 119, 119) << false;
    // For a selected cell the function returns Proprio as true and no colour is compared, hence
    // the empty ones.
    QTest::newRow("selecionada") << 1 << 4 << true << 5 << true << QColor() << QColor() << false;
}

void TstAcoesGrade::coresDasCelulas() {
    QFETCH(int, linha);
    QFETCH(int, coluna);
    QFETCH(bool, selecionada);
    QFETCH(int, colunaReferencia);
    QFETCH(bool, proprio);
    QFETCH(QColor, fundo);
    QFETCH(QColor, texto);
    QFETCH(bool, negrito);

    // As tabelas das duas grades: a referência fica na 5 dos insumos e na 6 das composições.
    const TColunasResultado& colunas =
        colunaReferencia == 6 ? ColunasComposicoes() : ColunasInsumos();
    // Checks the column table itself first, so a moved column fails here and not as a puzzling
    // colour.
    QCOMPARE(colunas.PosicaoNaGrade(EPapelColuna::Referencia), colunaReferencia);
    const TEstiloCelula estilo = GridPrepareCanvas(linha, coluna, selecionada, colunas);
    QCOMPARE(estilo.Proprio, proprio);
    if (proprio)
        return;
    QCOMPARE(estilo.Fundo, fundo);
    QCOMPARE(estilo.Texto, texto);
    QCOMPARE(estilo.Negrito, negrito);

    // O delegado da grade aplica o mesmo à célula (linha 0 do modelo = primeira de dados).
    if (linha == 0)
        return;
    QTableView* grade = colunaReferencia == 6 ? FComposicoes : FInsumos;
    // Turns the style row into a model row, capped at the last one. Row 3 becomes 2 in the inputs;
    // row 2 of the compositions would need row 1, but that grid has a single row, so the cap gives
    // 0.
    const int linhaModelo = qMin(linha - 1, grade->model()->rowCount() - 1);
    // When the cap changed the row, its stripe would differ too, so the case ends with the style
    // function checked.
    if (linhaModelo != linha - 1)
        return;
    QStyleOptionViewItem opcao;
    opcao.initFrom(grade);
    // The delegate is tested for unselected cells, whose colours are the expected ones.
    opcao.state &= ~QStyle::State_Selected;
    // Gives null if the grid uses another delegate, so the check below comes before the first use.
    auto* delegado = qobject_cast<TDelegadoGrade*>(grade->itemDelegate());
    QVERIFY(delegado);
    delegado->PrepararOpcao(&opcao, grade->model()->index(linhaModelo, coluna));
    // These must equal the colours checked above, which ties what the grid paints to the style
    // function.
    QCOMPARE(opcao.backgroundBrush.color(), fundo);
    QCOMPARE(opcao.palette.color(QPalette::Text), texto);
    QCOMPARE(opcao.font.bold(), negrito);
}

QTEST_MAIN(TstAcoesGrade)
#include "tst_acoes_grade.moc"
