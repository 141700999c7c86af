// As duas abas de favoritos contra um servidor HTTPS local: contextos dos filtros, pedido e
// paginação da lista, linhas da grade, remoção pela estrela e abertura do detalhe no estado e
// no mês do próprio favorito.

#include "apoio_favoritos.h"
#include "service/api_cliente.h"
#include "ui/main/modelo_resultados.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <memory>

using namespace velquin;
using namespace velquin::teste;
using namespace Qt::StringLiterals;

// Drives the two favourites tabs through their widgets and slots, with a local server giving
// prepared answers, and checks what comes out: request bodies, grid cells, message boxes,
// clipboard text and detail requests. A test sets the context and filters, prepares the server's
// answer, acts on the tab and then reads the results. The answer has to be prepared before the
// action, because the checks follow at once without waiting. Where a list is loaded first and
// requests are counted afterwards, the server's log is cleared in between. The bench is mounted
// and dismantled around every test and every data row.
class TstFavoritos : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pedidoDaLista();
    void paginacao_data();
    void paginacao();
    void falhasDaLista_data();
    void falhasDaLista();
    void semEncargosNaoConsulta();
    void linhasDaGrade();
    void aberturaDoFavorito_data();
    void aberturaDoFavorito();
    void removerPelaEstrela();
    void cliquesQueNaoRemovem();
    void ctrlCCopiaFavoritos();

private:
    // Sends a plain click and then a double click to the same point, the centre of the row's first
    // column. Both go to the viewport, since that is the widget of an item view that receives
    // mouse events, and the point is in its coordinates.
    void DuploClique(QTableView* grade, int linha) {
        const QPoint ponto = TBancadaFavoritos::Centro(grade, linha, 0);
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, ponto);
    }

    // Must stay above the references below: members are initialised in declaration order, and
    // those references bind to fields of this object.
    TBancadaFavoritos B;
    // Nomes curtos para a bancada.
    std::unique_ptr<ServidorHttpsTeste>& FServidor = B.Servidor;
    // These are references to the smart pointers themselves, not to the objects they hold, so they
    // still see the current object after the bench fills or resets the pointer.
    std::unique_ptr<CaixasDeTeste>& FCaixas = B.Caixas;
    std::unique_ptr<TDetalhesAbertos>& FDetalhes = B.Detalhes;
    std::unique_ptr<QTabWidget>& FPaginas = B.Paginas;
    TContextoFalso& FContexto = B.Contexto;
    TFavoritosUI& FFavInsumos = B.FavInsumos;
    TFavoritosUI& FFavComposicoes = B.FavComposicoes;
    // A reference to the pointer, for the same reason: a plain copy would keep the value the
    // pointer had when the test object was constructed.
    TAbaFavoritos*& FAbaInsumos = B.AbaInsumos;
    TAbaFavoritos*& FAbaComposicoes = B.AbaComposicoes;
};

void TstFavoritos::initTestCase() {
    // Runs once for the whole class; init() does not repeat it, so the session has to last through
    // all the tests.
    DefinirSessao(QString(64, QLatin1Char('c')), QStringLiteral("orcamentista@exemplo.com.br"));
}

void TstFavoritos::init() {
    B.Montar();
    // The tests send mouse and key events, so the window must be on screen first. A failed check
    // here makes Qt Test skip the test function.
    QVERIFY(QTest::qWaitForWindowExposed(FPaginas.get()));
}

void TstFavoritos::cleanup() {
    B.Desmontar();
}

void TstFavoritos::pedidoDaLista() {
    FContexto.Regime = u"NAO_DESONERADO"_s;
    FContexto.Limite = 50;
    // The spaces around the word are deliberate: the expected body carries "cimento" without them.
    FFavInsumos.edPesquisaFavoritos->setText(u"  cimento  "_s);
    FServidor->Responder(CAMINHO_FAVORITOS_LISTAR_INSUMOS, Ok(Lista(1, 1, 0, Json::array())));

    // Enter na caixa de pesquisa.
    QTest::keyClick(FFavInsumos.edPesquisaFavoritos, Qt::Key_Return);

    // Read straight after the key press, so the test relies on the query having finished by the
    // time keyClick returns.
    const auto requisicao = FServidor->UltimaRequisicao();
    QCOMPARE(requisicao.Caminho, CAMINHO_FAVORITOS_LISTAR_INSUMOS);
    // Compares the raw text, not parsed JSON, so key order counts too. With no state chosen, the
    // body has no "estado_id" key at all, while an unset reference is still sent as an empty
    // string.
    QCOMPARE(
        QString::fromStdString(requisicao.Corpo),
        uR"({"data_referencia":"","regime":"NAO_DESONERADO","pesquisa":"cimento","pagina":1,"limite":50,"contexto_nao_definido":false})"_s);
    // The search button must be back to its normal caption and enabled once the query ends.
    QCOMPARE(FFavInsumos.btnPesquisarFavoritos->text(), u"Pesquisar"_s);
    QVERIFY(FFavInsumos.btnPesquisarFavoritos->isEnabled());
}

// Each row gives the counters the server reports, the number of items on that page, and the label
// and button states they must produce. First, last and middle page cover the three useful button
// combinations.
void TstFavoritos::paginacao_data() {
    QTest::addColumn<int>("pagina");
    QTest::addColumn<int>("totalPaginas");
    QTest::addColumn<int>("totalResultados");
    QTest::addColumn<int>("itens");
    QTest::addColumn<QString>("rotulo");
    QTest::addColumn<bool>("anterior");
    QTest::addColumn<bool>("proxima");
    QTest::newRow("1 de 3") << 1 << 3 << 45 << 3 << u"Página 1 de 3 | 45 resultados"_s << false
                            << true;
    QTest::newRow("3 de 3") << 3 << 3 << 45 << 2 << u"Página 3 de 3 | 45 resultados"_s << true
                            << false;
    QTest::newRow("2 de 3") << 2 << 3 << 45 << 1 << u"Página 2 de 3 | 45 resultados"_s << true
                            << true;
    // With zero pages the label drops the "Página x de y" form, and both buttons are disabled
    // although the page number is still 1.
    QTest::newRow("nenhum") << 1 << 0 << 0 << 0 << u"Nenhum resultado encontrado"_s << false
                            << false;
}

void TstFavoritos::paginacao() {
    QFETCH(int, pagina);
    QFETCH(int, totalPaginas);
    QFETCH(int, totalResultados);
    QFETCH(int, itens);
    QFETCH(QString, rotulo);
    QFETCH(bool, anterior);
    QFETCH(bool, proxima);
    Json dados = Json::array();
    // Ids start at 1 because a favourite with id 0 cannot be removed, as cliquesQueNaoRemovem
    // shows. With "itens" at 0 the array stays empty and the grid must have no rows.
    for (int i = 0; i < itens; ++i)
        dados.push_back(Favorito(i + 1, "100", 26, "2025-03-01"));
    FFavInsumos.Pagina = pagina; // o serviço manda a página; a aba a adota
    FServidor->Responder(CAMINHO_FAVORITOS_LISTAR_INSUMOS,
                         Ok(Lista(pagina, totalPaginas, totalResultados, dados)));

    FAbaInsumos->ConsultarFavoritos();

    QCOMPARE(FFavInsumos.lblPaginacaoFavoritos->text(), rotulo);
    QCOMPARE(FFavInsumos.btnAnteriorFavoritos->isEnabled(), anterior);
    QCOMPARE(FFavInsumos.btnProximaFavoritos->isEnabled(), proxima);
    QCOMPARE(FFavInsumos.grdFavoritos->model()->rowCount(), itens);

    // "Próxima >" e "< Anterior" pedem a página vizinha só quando ela existe.
    FServidor->LimparRequisicoes();
    // Calls the slot directly instead of clicking: a disabled button would swallow the click, and
    // the slot's own limit check would go untested on the last page.
    FAbaInsumos->btnProximaFavoritosClick();
    const auto corpos = CorposPara(*FServidor, CAMINHO_FAVORITOS_LISTAR_INSUMOS);
    // On page 1 of 3 exactly one request for page 2 is expected. On page 3 of 3, or page 1 of 0,
    // nothing may be sent.
    if (pagina < totalPaginas) {
        QCOMPARE(corpos.size(), size_t(1));
        QCOMPARE(corpos[0]["pagina"].get<int>(), pagina + 1);
    } else {
        QCOMPARE(corpos.size(), size_t(0));
    }
    FServidor->LimparRequisicoes();
    // Puts the page back, because the previous call may have changed it and the check below
    // depends on the starting page.
    FFavInsumos.Pagina = pagina;
    FAbaInsumos->btnAnteriorFavoritosClick();
    // Pages 2 and 3 send one request; page 1 sends none, since there is no page 0.
    QCOMPARE(FServidor->QuantidadeRequisicoes(), size_t(pagina >= 2 ? 1 : 0));
}

// The first two rows answer with status 200 and "success" true, yet lack either the data or the
// counters, so success alone is not enough for a list to be accepted. The third has no "message",
// which leads to the generic text.
void TstFavoritos::falhasDaLista_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("corpo");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("sem dados")
        << 200 << uR"({"success":true,"pagina":1,"total_paginas":1,"total_resultados":1})"_s
        << u"A API não retornou uma lista válida de favoritos."_s;
    QTest::newRow("sem contadores") << 200 << uR"({"success":true,"dados":[]})"_s
                                    << u"A API não retornou uma lista válida de favoritos."_s;
    QTest::newRow("recusa") << 500 << uR"({"success":false})"_s
                            << u"Não foi possível executar a operação de favoritos."_s;
}

void TstFavoritos::falhasDaLista() {
    QFETCH(int, status);
    QFETCH(QString, corpo);
    QFETCH(QString, mensagem);
    // Uma página boa antes, com "Próxima >" habilitada.
    B.MostrarInsumos(Lista(1, 3, 45, Json::array({Favorito(9, "555", 26, "2025-03-01")})));
    // Confirms the starting state; without it, the later check that the button is disabled could
    // pass without the failure having changed anything.
    QVERIFY(FFavInsumos.btnProximaFavoritos->isEnabled());
    // Replaces the good answer for the same path, so the next query gets the faulty one.
    FServidor->Responder(CAMINHO_FAVORITOS_LISTAR_INSUMOS,
                         ServidorHttpsTeste::Resposta::Com(status, corpo.toStdString()));

    FAbaInsumos->btnPesquisarFavoritosClick();

    QCOMPARE(FCaixas->Textos(), QStringList{mensagem});
    // A grade e o rótulo ficam como estavam; os botões de página, desabilitados.
    QCOMPARE(FAbaInsumos->Modelo()->Celula(0, 0), u"555"_s);
    QCOMPARE(FFavInsumos.lblPaginacaoFavoritos->text(), u"Página 1 de 3 | 45 resultados"_s);
    // "Próxima >" stays disabled even though the label still reads page 1 of 3: after a failure
    // the user has to search again before paging.
    QVERIFY(!FFavInsumos.btnProximaFavoritos->isEnabled());
    QVERIFY(FFavInsumos.btnPesquisarFavoritos->isEnabled());
    QCOMPARE(FFavInsumos.btnPesquisarFavoritos->text(), u"Pesquisar"_s);
}

// Showing the tab normally queries the list, as other tests here use it. Under this regime the tab
// must stop before the request and only show the message.
void TstFavoritos::semEncargosNaoConsulta() {
    FContexto.Regime = u"SEM_ENCARGOS"_s;
    FAbaInsumos->Mostrada();
    QCOMPARE(FCaixas->Textos(),
             QStringList{u"A consulta de favoritos ainda não oferece o regime sem encargos. "
                         u"Selecione desonerado ou não desonerado."_s});
    QCOMPARE(FServidor->QuantidadeRequisicoes(), size_t(0));
}

void TstFavoritos::linhasDaGrade() {
    Json semPreco = Favorito(4, "400", 30, "2025-03-15");
    // Removes the key altogether, so the row tests an absent price rather than a null or zero one.
    semPreco.erase("preco");
    // Each row departs from the normal case in its own way, except the third, which is complete
    // and serves as the reference for all ten columns.
    B.MostrarInsumos(
        Lista(1, 1, 4,
              Json::array({Favorito(1, "100", nullptr, "2025-03-01"), Favorito(2, "200", 28, ""),
                           Favorito(3, "300", 26, "2025-03-01"), semPreco})));
    TModeloResultados* m = FAbaInsumos->Modelo();
    QCOMPARE(m->Linhas(), 4);
    // estado_id nulo
    QCOMPARE(m->Celula(0, 4), u"Não definido"_s);
    // Column 8 holds the raw state id behind the text of column 4. A null id leaves it empty,
    // while 28 below is kept as "28".
    QCOMPARE(m->Celula(0, 8), QString());
    // 28 e referência vazia
    QCOMPARE(m->Celula(1, 4), u"BR - Brasil (Média nacional)"_s);
    QCOMPARE(m->Celula(1, 5), u"Não definida"_s);
    QCOMPARE(m->Celula(1, 8), u"28"_s);
    // The same pairing holds for the reference: column 5 shows the text and column 9 the raw date,
    // here empty.
    QCOMPARE(m->Celula(1, 9), QString());
    // linha completa
    const QStringList completa{
        u"300"_s,        u"ITEM 300"_s, u"KG"_s, u"R$ 1.234,50"_s, u"SP - São Paulo"_s,
        u"Março/2025"_s, u"★"_s,        u"3"_s,  u"26"_s,          u"2025-03-01"_s};
    // Columns 0 to 5 are the readable ones, 6 is the star, and 7 to 9 carry the favourite's id,
    // state id and raw date that the other columns do not show.
    for (int c = 0; c < 10; ++c)
        QCOMPARE(m->Celula(2, c), completa.at(c));
    // 30, data fora do primeiro dia e sem preço
    QCOMPARE(m->Celula(3, 4), u"Contexto não definido"_s);
    // Only a first-of-month date becomes a month name: "2025-03-01" reads "Março/2025", but
    // "2025-03-15" is shown as it came.
    QCOMPARE(m->Celula(3, 5), u"2025-03-15"_s);
    QCOMPARE(m->Celula(3, 3), u"-"_s);

    // Composições leem "descricao".
    FServidor->Responder(
        CAMINHO_FAVORITOS_LISTAR_COMPOSICOES,
        Ok(Lista(1, 1, 1, Json::array({Favorito(7, "90001", 11, "2025-03-01", "descricao")}))));
    // Showing the tab triggers the query, so the answer above has to be in place already.
    FAbaComposicoes->Mostrada();
    QCOMPARE(FAbaComposicoes->Modelo()->Celula(0, 1), u"ITEM 90001"_s);
}

// The state id is kept as JSON text so that a row can express null as well as a number. When
// "mensagem" is empty the detail must open with the given state and regime; otherwise only that
// message may appear.
void TstFavoritos::aberturaDoFavorito_data() {
    QTest::addColumn<bool>("composicao");
    QTest::addColumn<QString>("estadoId"); // JSON
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("regime");
    QTest::addColumn<QString>("mensagem"); // vazio: abre
    QTest::addColumn<QString>("estado");
    QTest::addColumn<QString>("regimeDetalhe");

    QTest::newRow("no seu estado e mês") << false << u"19"_s << u"2024-11-01"_s << u"DESONERADO"_s
                                         << QString() << u"RJ"_s << u"DESONERADO"_s;
    QTest::newRow("composição não desonerada")
        << true << u"11"_s << u"2024-12-01"_s << u"NAO_DESONERADO"_s << QString() << u"MG"_s
        << u"NAO_DESONERADO"_s;
    // An empty month does not block the detail; the request simply carries an empty reference.
    QTest::newRow("média nacional sem mês")
        << false << u"28"_s << u""_s << u"DESONERADO"_s << QString() << u"BR"_s << u"DESONERADO"_s;
    // Null and 30 are both refused but with different messages: one state is undefined, the other
    // is defined but not recognised.
    QTest::newRow("estado nulo")
        << false << u"null"_s << u"2025-03-01"_s << u"DESONERADO"_s
        << u"Este favorito não possui estado definido. Não é possível abrir o detalhe sem um contexto de consulta."_s
        << QString() << QString();
    QTest::newRow("estado 30") << false << u"30"_s << u"2025-03-01"_s << u"DESONERADO"_s
                               << u"Não foi possível identificar o estado deste favorito."_s
                               << QString() << QString();
    // State and month are valid here, so the regime alone causes the refusal.
    QTest::newRow("sem encargos")
        << false << u"26"_s << u"2025-03-01"_s << u"SEM_ENCARGOS"_s
        << u"O detalhe dos favoritos ainda não oferece o regime sem encargos."_s << QString()
        << QString();
}

void TstFavoritos::aberturaDoFavorito() {
    QFETCH(bool, composicao);
    QFETCH(QString, estadoId);
    QFETCH(QString, data);
    QFETCH(QString, regime);
    QFETCH(QString, mensagem);
    QFETCH(QString, estado);
    QFETCH(QString, regimeDetalhe);
    // Os filtros da janela apontam para outro estado e outro mês: vale o do favorito.
    FContexto.IdEstado = 26;
    FContexto.Referencia = u"2025-03-01"_s;
    // The last argument names the field that holds the item's text, which differs between the two
    // lists.
    const Json item = Favorito(5, "87878", Json::parse(estadoId.toStdString()),
                               data.toStdString().c_str(), composicao ? "descricao" : "nome");
    TAbaFavoritos* aba = composicao ? FAbaComposicoes : FAbaInsumos;
    TFavoritosUI& ui = composicao ? FFavComposicoes : FFavInsumos;
    FServidor->Responder(composicao ? CAMINHO_FAVORITOS_LISTAR_COMPOSICOES
                                    : CAMINHO_FAVORITOS_LISTAR_INSUMOS,
                         Ok(Lista(1, 1, 1, Json::array({item}))));
    aba->Mostrada();
    // Set only after the list is loaded. Under "SEM_ENCARGOS" showing the tab would send no
    // request and add its own message box, leaving no row to double click.
    FContexto.Regime = regime;
    FPaginas->setCurrentWidget(ui.tabFavoritos);

    DuploClique(ui.grdFavoritos, 0);

    if (!mensagem.isEmpty()) {
        QCOMPARE(FCaixas->Textos(), QStringList{mensagem});
        // A refusal must stop before the detail is requested, not just warn.
        QCOMPARE(FDetalhes->Pedidos.size(), size_t(0));
        return;
    }
    QCOMPARE(FCaixas->Quantidade(), 0);
    QCOMPARE(FDetalhes->Pedidos.size(), size_t(1));
    const TPedidoDetalhe& pedido = FDetalhes->Pedidos[0];
    QCOMPARE(pedido.Tipo, composicao ? u"COMPOSICAO"_s : u"INSUMO"_s);
    QCOMPARE(pedido.Codigo, u"87878"_s);
    QCOMPARE(pedido.Estado, estado);
    // The favourite's date is passed on unchanged, in the same form the server sent it.
    QCOMPARE(pedido.Referencia, data);
    QCOMPARE(pedido.Regime, regimeDetalhe);
    QCOMPARE(pedido.Dono, FPaginas.get());
}

void TstFavoritos::removerPelaEstrela() {
    // Starting on page 2 lets the test tell a reload of the current page from a jump back to page
    // 1.
    FFavInsumos.Pagina = 2;
    // The first answer serves the initial load and the second the reload after removal, with one
    // item fewer and the total down from 45 to 44.
    FServidor->ResponderSequencia(
        CAMINHO_FAVORITOS_LISTAR_INSUMOS,
        {Ok(Lista(2, 3, 45,
                  Json::array({Favorito(41, "100", 26, "2025-03-01"),
                               Favorito(42, "200", 26, "2025-03-01")}))),
         Ok(Lista(2, 3, 44, Json::array({Favorito(42, "200", 26, "2025-03-01")})))});
    FServidor->Responder(CAMINHO_FAVORITOS_REMOVER, Ok(Json{{"success", true}}));
    FAbaInsumos->ConsultarFavoritos();
    FPaginas->setCurrentWidget(FFavInsumos.tabFavoritos);
    QTableView* grade = FFavInsumos.grdFavoritos;

    // "Não" na pergunta: nada é enviado.
    FServidor->LimparRequisicoes();
    // Only the release is sent, on column 6, the star; that alone must bring up the question. No
    // reply has been queued for the box at this point.
    QTest::mouseRelease(grade->viewport(), Qt::LeftButton, {},
                        TBancadaFavoritos::Centro(grade, 0, 6));
    QCOMPARE(FCaixas->Textos(), QStringList{u"Deseja remover este favorito?"_s});
    QCOMPARE(FServidor->QuantidadeRequisicoes(), size_t(0));

    // "Sim": remove o favorito 41 e pede de novo a mesma página.
    FCaixas->Limpar();
    FCaixas->Responder(QMessageBox::Yes);
    QTest::mouseRelease(grade->viewport(), Qt::LeftButton, {},
                        TBancadaFavoritos::Centro(grade, 0, 6));
    const auto requisicoes = FServidor->Requisicoes();
    // Exactly two requests, in this order: the removal must go out before the reload, or the list
    // would still contain the item.
    QCOMPARE(requisicoes.size(), size_t(2));
    QCOMPARE(requisicoes[0].Caminho, CAMINHO_FAVORITOS_REMOVER);
    QCOMPARE(QString::fromStdString(requisicoes[0].Corpo),
             uR"({"tipo":"insumo","favorito_id":41})"_s);
    QCOMPARE(requisicoes[1].Caminho, CAMINHO_FAVORITOS_LISTAR_INSUMOS);
    QCOMPARE(Json::parse(requisicoes[1].Corpo)["pagina"].get<int>(), 2);
    // A successful removal shows nothing beyond the question.
    QCOMPARE(FCaixas->Textos(), QStringList{u"Deseja remover este favorito?"_s});
    QCOMPARE(FAbaInsumos->Modelo()->Linhas(), 1);
    // Favourite 42 has moved up to row 0, so the grid was refilled from the second answer.
    QCOMPARE(FAbaInsumos->Modelo()->Celula(0, 7), u"42"_s);
    QCOMPARE(FFavInsumos.lblPaginacaoFavoritos->text(), u"Página 2 de 3 | 44 resultados"_s);

    // Falha na remoção: a mensagem do serviço, e a lista fica.
    FServidor->Responder(CAMINHO_FAVORITOS_REMOVER,
                         Ok(Json{{"success", false}, {"message", "Favorito não encontrado."}}));
    // Clears the removal and reload from before, so the count at the end covers only the failed
    // attempt.
    FServidor->LimparRequisicoes();
    FCaixas->Limpar();
    FCaixas->Responder(QMessageBox::Yes);
    QTest::mouseRelease(grade->viewport(), Qt::LeftButton, {},
                        TBancadaFavoritos::Centro(grade, 0, 6));
    QCOMPARE(FCaixas->Textos(),
             (QStringList{u"Deseja remover este favorito?"_s, u"Favorito não encontrado."_s}));
    // The single request is the removal itself: a refused removal must not trigger a reload.
    QCOMPARE(FServidor->QuantidadeRequisicoes(), size_t(1));
}

// Five releases that must neither ask nor send anything: wrong button, wrong column, id 0, null
// id, and a point below the last row. The checks come once at the end, so any one of them going
// wrong fails the test.
void TstFavoritos::cliquesQueNaoRemovem() {
    Json semId = Favorito(0, "300", 26, "2025-03-01");
    semId["favorito_id"] = nullptr;
    B.MostrarInsumos(Lista(1, 1, 3,
                           Json::array({Favorito(1, "100", 26, "2025-03-01"),
                                        Favorito(0, "200", 26, "2025-03-01"), semId})));
    QTableView* grade = FFavInsumos.grdFavoritos;
    FPaginas->setCurrentWidget(FFavInsumos.tabFavoritos);
    FServidor->LimparRequisicoes();

    QTest::mouseRelease(grade->viewport(), Qt::RightButton, {},
                        TBancadaFavoritos::Centro(grade, 0, 6));
    QTest::mouseRelease(grade->viewport(), Qt::LeftButton, {},
                        TBancadaFavoritos::Centro(grade, 0, 5));
    QTest::mouseRelease(grade->viewport(), Qt::LeftButton, {},
                        TBancadaFavoritos::Centro(grade, 1, 6));
    QTest::mouseRelease(grade->viewport(), Qt::LeftButton, {},
                        TBancadaFavoritos::Centro(grade, 2, 6));
    // Keeps the x of the star column and goes near the bottom of the viewport, so that only the
    // row is missing. This needs the viewport to be taller than its three rows.
    const QPoint abaixo(TBancadaFavoritos::Centro(grade, 0, 6).x(),
                        grade->viewport()->height() - 3);
    QTest::mouseRelease(grade->viewport(), Qt::LeftButton, {}, abaixo);

    QCOMPARE(FCaixas->Quantidade(), 0);
    QCOMPARE(FServidor->QuantidadeRequisicoes(), size_t(0));
}

// The copy takes a header line and columns 0 to 5; the star and the hidden id columns stay out.
// Fields are separated by tabs and lines by CR LF, with no line break after the last one.
void TstFavoritos::ctrlCCopiaFavoritos() {
    B.MostrarInsumos(Lista(
        1, 1, 2,
        Json::array({Favorito(1, "100", 26, "2025-03-01"), Favorito(2, "200", nullptr, "")})));
    QTableView* grade = FFavInsumos.grdFavoritos;
    FPaginas->setCurrentWidget(FFavInsumos.tabFavoritos);
    grade->setFocus();
    grade->selectAll();
    FServidor->LimparRequisicoes();

    QTest::keyClick(grade, Qt::Key_C, Qt::ControlModifier);

    QCOMPARE(QApplication::clipboard()->text(),
             u"Código\tDescrição\tUnidade\tPreço\tEstado\tReferência\r\n"
             u"100\tITEM 100\tKG\tR$ 1.234,50\tSP - São Paulo\tMarço/2025\r\n"
             u"200\tITEM 200\tKG\tR$ 1.234,50\tNão definido\tNão definida"_s);
    // The text comes from what the grid already holds, without asking the server again.
    QCOMPARE(FServidor->QuantidadeRequisicoes(), size_t(0));
}

// Supplies main() with a QApplication, which the widgets need. The .moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TstFavoritos)
#include "tst_favoritos.moc"
