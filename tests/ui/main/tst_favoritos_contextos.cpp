// Construção das duas abas de favoritos e os filtros de estado e mês que vêm dos contextos dos
// favoritos do usuário, contra um servidor HTTPS local.

#include "apoio_favoritos.h"
#include "service/api_cliente.h"

#include <QComboBox>
#include <QFrame>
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

// Checks the state of both favourites tabs right after construction, then how one request for
// contexts fills their state and month filters. The server's answer is prepared first,
// CarregarContextosFavoritos is called with both tabs, and the combo boxes are read at once. Two
// tests go on to query a list, to show how the chosen or missing filters end up in the request
// body. The failure rows check that a bad answer gives one message and leaves the initial filters
// in place.
class TstFavoritosContextos : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void construcaoDasAbas();
    void contextosRepetidosEntramUmaVez();
    void contextosSemComposicoes();
    void falhasDosContextos_data();
    void falhasDosContextos();

private:
    // Declared before the references because they bind to its fields during construction.
    TBancadaFavoritos B;
    std::unique_ptr<ServidorHttpsTeste>& FServidor = B.Servidor;
    std::unique_ptr<CaixasDeTeste>& FCaixas = B.Caixas;
    std::unique_ptr<QTabWidget>& FPaginas = B.Paginas;
    TFavoritosUI& FFavInsumos = B.FavInsumos;
    TFavoritosUI& FFavComposicoes = B.FavComposicoes;
    TAbaFavoritos*& FAbaInsumos = B.AbaInsumos;
    TAbaFavoritos*& FAbaComposicoes = B.AbaComposicoes;
};

void TstFavoritosContextos::initTestCase() {
    DefinirSessao(QString(64, QLatin1Char('c')), QStringLiteral("orcamentista@exemplo.com.br"));
}

void TstFavoritosContextos::init() {
    // Runs before each data row as well, so every failure case starts from newly built filters.
    B.Montar();
    QVERIFY(QTest::qWaitForWindowExposed(FPaginas.get()));
}

void TstFavoritosContextos::cleanup() {
    B.Desmontar();
}

void TstFavoritosContextos::construcaoDasAbas() {
    // The favourites take positions 1 and 2; position 0 belongs to another page of the same tab
    // widget.
    QCOMPARE(FPaginas->count(), 3);
    QCOMPARE(FPaginas->tabText(1), u"Insumos favoritos"_s);
    QCOMPARE(FPaginas->tabText(2), u"Composições favoritas"_s);
    // Both tabs must start out identical, so one loop checks them. In the position check, 1 is
    // added because QRect::right() returns x + width - 1, one pixel short of the real edge.
    for (TFavoritosUI* ui : {&FFavInsumos, &FFavComposicoes}) {
        QCOMPARE(ui->cbEstadoFavoritos->count(), 1);
        QCOMPARE(ui->cbEstadoFavoritos->currentText(), u"Todos os estados"_s);
        QCOMPARE(ui->cbReferenciaFavoritos->currentText(), u"Todas as referências"_s);
        QCOMPARE(ui->edPesquisaFavoritos->placeholderText(), u"Pesquisar favorito..."_s);
        // The label has no total yet, in line with TotalPaginas being 0 until a list arrives.
        QCOMPARE(ui->lblPaginacaoFavoritos->text(), u"Página 1"_s);
        QVERIFY(!ui->btnAnteriorFavoritos->isEnabled());
        QVERIFY(!ui->btnProximaFavoritos->isEnabled());
        QCOMPARE(ui->Pagina, 1);
        QCOMPARE(ui->TotalPaginas, 0);
        QCOMPARE(ui->grdFavoritos->model()->rowCount(), 1); // a linha vazia
        QCOMPARE(ui->grdFavoritos->model()->columnCount(), 10);
        QCOMPARE(ui->grdFavoritos->model()->headerData(6, Qt::Horizontal).toString(), u"★"_s);
        // Columns 7 to 9 remain in the model, which is why it counts ten columns, but the user
        // does not see them.
        for (int coluna : {7, 8, 9})
            QVERIFY(ui->grdFavoritos->isColumnHidden(coluna));
        // "Próxima >" fica a 16 pixels da borda direita do painel.
        QCOMPARE(ui->btnProximaFavoritos->geometry().right() + 1,
                 ui->pnlPaginacaoFavoritos->width() - 16);
    }
    QCOMPARE(FFavInsumos.Tipo, u"insumo"_s);
    QCOMPARE(FFavComposicoes.Tipo, u"composicao"_s);
    // Building the tabs must not contact the server; queries wait until a tab is shown or the
    // contexts are loaded.
    QCOMPARE(FServidor->QuantidadeRequisicoes(), size_t(0));
}

void TstFavoritosContextos::contextosRepetidosEntramUmaVez() {
    // State 26 comes three times and each month twice, beside a null state, an empty date and a
    // null date. What should remain is 26, 19 and 28, and two months, in order of first
    // appearance.
    const Json insumos = Json::array({
        Json{{"estado_id", 26}, {"data_referencia", "2025-03-01"}},
        Json{{"estado_id", 19}, {"data_referencia", "2025-03-01"}},
        Json{{"estado_id", 26}, {"data_referencia", "2025-02-01"}},
        Json{{"estado_id", nullptr}, {"data_referencia", ""}},
        Json{{"estado_id", 26}, {"data_referencia", nullptr}},
        Json{{"estado_id", 28}, {"data_referencia", "2025-02-01"}},
    });
    // A single, different context, so that a mix-up between the two lists would show in the combo
    // boxes.
    const Json composicoes =
        Json::array({Json{{"estado_id", 11}, {"data_referencia", "2024-12-01"}}});
    FServidor->Responder(
        CAMINHO_FAVORITOS_REFERENCIAS,
        Ok(Json{{"success", true},
                {"referencias", {{"insumos", insumos}, {"composicoes", composicoes}}}}));

    CarregarContextosFavoritos(*FAbaInsumos, *FAbaComposicoes, FPaginas.get());

    // One request serves both tabs, with an empty JSON object as its body.
    QCOMPARE(FServidor->QuantidadeRequisicoes(), size_t(1));
    QCOMPARE(QString::fromStdString(FServidor->UltimaRequisicao().Corpo), u"{}"_s);
    QComboBox* estados = FFavInsumos.cbEstadoFavoritos;
    QStringList textos;
    for (int i = 0; i < estados->count(); ++i)
        textos << estados->itemText(i);
    QCOMPARE(textos, (QStringList{u"Todos os estados"_s, u"SP - São Paulo"_s,
                                  u"RJ - Rio de Janeiro"_s, u"BR - Brasil (Média nacional)"_s}));
    // The state id travels as item data, so the request does not depend on the text shown. Item 3
    // is 28 because the null state took no place.
    QCOMPARE(estados->itemData(1).toInt(), 26);
    QCOMPARE(estados->itemData(3).toInt(), 28);
    QComboBox* referencias = FFavInsumos.cbReferenciaFavoritos;
    // Three items: "all" plus the two distinct months. The empty and null dates added none.
    QCOMPARE(referencias->count(), 3);
    QCOMPARE(referencias->itemText(1), u"Março/2025"_s);
    QCOMPARE(referencias->itemText(2), u"Fevereiro/2025"_s);
    // Runs parallel to the combo box: the value at index i is the date sent for item i, and the
    // empty string at index 0 stands for all references. The two must stay the same length and in
    // the same order.
    QCOMPARE(FFavInsumos.ValoresReferencia,
             (QStringList{QString(), u"2025-03-01"_s, u"2025-02-01"_s}));
    QCOMPARE(estados->currentIndex(), 0);
    QCOMPARE(referencias->currentIndex(), 0);

    QCOMPARE(FFavComposicoes.cbEstadoFavoritos->count(), 2);
    QCOMPARE(FFavComposicoes.cbEstadoFavoritos->itemText(1), u"MG - Minas Gerais"_s);
    QCOMPARE(FFavComposicoes.cbReferenciaFavoritos->itemText(1), u"Dezembro/2024"_s);
    QCOMPARE(FCaixas->Quantidade(), 0);

    // Os filtros escolhidos vão no pedido da lista.
    estados->setCurrentIndex(2);
    // Index 2 is state 19 in one box and "2025-02-01" in the other. No context pairs these two, so
    // the filters can be combined freely.
    referencias->setCurrentIndex(2);
    B.MostrarInsumos(Lista(1, 1, 0, Json::array()));
    // Unlike a query with no state chosen, this body does include "estado_id".
    const Json corpo = Json::parse(FServidor->UltimaRequisicao().Corpo);
    QCOMPARE(corpo["estado_id"].get<int>(), 19);
    QCOMPARE(corpo["data_referencia"].get<std::string>(), std::string("2025-02-01"));
}

// The answer is valid but has no "composicoes" key. That is accepted without being treated as an
// empty list that selects "all": the compositions filters keep their single item, but with nothing
// selected.
void TstFavoritosContextos::contextosSemComposicoes() {
    FServidor->Responder(
        CAMINHO_FAVORITOS_REFERENCIAS,
        Ok(Json{{"success", true},
                {"referencias",
                 {{"insumos",
                   Json::array({Json{{"estado_id", 5}, {"data_referencia", "2025-01-01"}}})}}}}));

    CarregarContextosFavoritos(*FAbaInsumos, *FAbaComposicoes, FPaginas.get());

    QCOMPARE(FFavComposicoes.cbEstadoFavoritos->count(), 1);
    QCOMPARE(FFavComposicoes.cbEstadoFavoritos->itemText(0), u"Todos os estados"_s);
    // An index of -1 means no selection, so code that reads the filters must cope with it and not
    // use it directly to look up a value.
    QCOMPARE(FFavComposicoes.cbEstadoFavoritos->currentIndex(), -1);
    QCOMPARE(FFavComposicoes.cbReferenciaFavoritos->count(), 1);
    QCOMPARE(FFavComposicoes.cbReferenciaFavoritos->currentIndex(), -1);

    // A consulta então não filtra estado e vai sem referência.
    FServidor->Responder(CAMINHO_FAVORITOS_LISTAR_COMPOSICOES, Ok(Lista(1, 1, 0, Json::array())));
    FAbaComposicoes->Mostrada();
    const auto requisicao = FServidor->UltimaRequisicao();
    QCOMPARE(requisicao.Caminho, CAMINHO_FAVORITOS_LISTAR_COMPOSICOES);
    // The body matches what "all" would send: no "estado_id" key and an empty reference. Regime,
    // page and limit are the bench's starting values, as this test sets none of them.
    QCOMPARE(
        QString::fromStdString(requisicao.Corpo),
        uR"({"data_referencia":"","regime":"DESONERADO","pesquisa":"","pagina":1,"limite":20,"contexto_nao_definido":false})"_s);
}

void TstFavoritosContextos::falhasDosContextos_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("corpo");
    QTest::addColumn<QString>("mensagem");
    // Here the key is absent, and in the next row it is a list where an object is expected; both
    // get the same message.
    QTest::newRow("sem referencias")
        << 200 << uR"({"success":true})"_s << u"A API não retornou os contextos dos favoritos."_s;
    QTest::newRow("referencias lista") << 200 << uR"({"success":true,"referencias":[]})"_s
                                       << u"A API não retornou os contextos dos favoritos."_s;
    // When the service sends its own message, that text is shown instead of a generic one.
    QTest::newRow("recusa do serviço")
        << 401 << uR"({"success":false,"message":"Sessão expirada."})"_s << u"Sessão expirada."_s;
}

void TstFavoritosContextos::falhasDosContextos() {
    QFETCH(int, status);
    QFETCH(QString, corpo);
    QFETCH(QString, mensagem);
    FServidor->Responder(CAMINHO_FAVORITOS_REFERENCIAS,
                         ServidorHttpsTeste::Resposta::Com(status, corpo.toStdString()));

    CarregarContextosFavoritos(*FAbaInsumos, *FAbaComposicoes, FPaginas.get());

    // Exactly one box for the single request, even though two tabs were to be filled.
    QCOMPARE(FCaixas->Textos(), QStringList{mensagem});
    // Os filtros da construção ficam.
    QCOMPARE(FFavInsumos.cbEstadoFavoritos->currentText(), u"Todos os estados"_s);
    QCOMPARE(FFavComposicoes.cbReferenciaFavoritos->currentText(), u"Todas as referências"_s);
}

QTEST_MAIN(TstFavoritosContextos)
#include "tst_favoritos_contextos.moc"
