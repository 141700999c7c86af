// As ações das grades e as abas de favoritos montadas na janela principal de verdade, contra
// um servidor HTTPS local: ordem das abas, contextos lidos na criação, a aba de favoritos
// carregada ao ser mostrada, o menu do botão direito com a verificação e o Ctrl+C.

#include "apoio_grades.h"
#include "cache/cache_consultas.h"
#include "domain/caminhos_api.h"
#include "domain/configuracoes.h"
#include "service/api_cliente.h"
#include "support/perfil_temporario.h"
#include "support_ui/caixas_teste.h"
#include "ui/main/principal_janela.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <memory>

using namespace velquin;
using namespace velquin::teste;
using namespace Qt::StringLiterals;

namespace {

// The tests count on these two rows: i = 1 gives code "101" at 10.5 and i = 2 gives code "102" at
// 21.0. No labour percentage is sent, so that column stays blank in the copied text.
Json PaginaInsumos() {
    Json dados = Json::array();
    for (int i = 1; i <= 2; ++i)
        dados.push_back(Json{{"codigo", std::to_string(100 + i)},
                             {"nome", "INSUMO " + std::to_string(i)},
                             {"unidade", "KG"},
                             {"tipo", "Material"},
                             {"data_referencia", "2025-03-01"},
                             {"preco_desonerado", 10.5 * i}});
    return Json{{"success", true},
                {"pagina", 1},
                {"total_paginas", 1},
                {"total_resultados", 2},
                {"dados", dados}};
}

} // namespace

// init() builds a fresh profile, server and window before a test function and cleanup() takes them
// down, so a test may change replies, settings or the window itself without affecting the next
// one.
class TstFavoritosJanela : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void abasEContextosNaCriacao();
    void abaDeFavoritosCarregaAoSerMostrada();
    void menuDaGradeDeInsumos();
    void mediaNacionalSemMenuComCopia();

private:
    // The lookup gives null when the window has no child of that type and object name, and callers
    // use the result at once, so the names must match those set in the window.
    template <class T> T* Controle(const char* nome) const {
        return FJanela->findChild<T*>(QString::fromLatin1(nome));
    }
    // visualRect() works in viewport coordinates, so the point has to be sent to grade->viewport()
    // and not to the table itself.
    QPoint CentroDaLinha(QTableView* grade, int linha) const {
        return grade->visualRect(grade->model()->index(linha, 0)).center();
    }

    // Members are destroyed in reverse order, so even without cleanup() the window goes before the
    // helpers it uses and the profile goes last.
    std::unique_ptr<PerfilTemporario> FPerfil;
    std::unique_ptr<ServidorHttpsTeste> FServidor;
    std::unique_ptr<CaixasDeTeste> FCaixas;
    std::unique_ptr<TMenuDeTeste> FMenu;
    std::unique_ptr<TDetalhesAbertos> FDetalhes;
    std::unique_ptr<TfrmPrincipal> FJanela;
};

// This runs once before the first test. The session outlives the per-test objects, which is why
// init() does not set it again.
void TstFavoritosJanela::initTestCase() {
    DefinirSessao(QString(64, QLatin1Char('d')), QStringLiteral("orcamentista@exemplo.com.br"));
}

// Replies and settings must be in place before the window is built, because its constructor
// already sends the first requests.
void TstFavoritosJanela::init() {
    FPerfil = std::make_unique<PerfilTemporario>();
    FServidor = std::make_unique<ServidorHttpsTeste>();
    FServidor->Usar();
    FServidor->Responder(
        CAMINHO_REFERENCIAS,
        Ok(Json{{"success", true}, {"referencias", {"2025-03-01", "2025-02-01"}}}));
    FServidor->Responder(CAMINHO_INSUMOS, Ok(PaginaInsumos()));
    // An empty list with zero pages is enough here: no test in this class looks at composition
    // rows.
    FServidor->Responder(CAMINHO_COMPOSICOES, Ok(Json{{"pagina", 1},
                                                      {"total_paginas", 0},
                                                      {"total_resultados", 0},
                                                      {"dados", Json::array()}}));
    // Both contexts have state 26 and differ in the month. The state filter must therefore show SP
    // once, while the reference filter shows two months.
    FServidor->Responder(
        CAMINHO_FAVORITOS_REFERENCIAS,
        Ok(Json{{"success", true},
                {"referencias",
                 {{"insumos",
                   Json::array({Json{{"estado_id", 26}, {"data_referencia", "2025-03-01"}},
                                Json{{"estado_id", 26}, {"data_referencia", "2025-02-01"}}})},
                  {"composicoes", Json::array()}}}}));
    FCaixas = std::make_unique<CaixasDeTeste>();
    FMenu = std::make_unique<TMenuDeTeste>();
    FDetalhes = std::make_unique<TDetalhesAbertos>();
    TConfiguracoes c;
    c.Estado = u"SP"_s;
    SalvarConfiguracoes(c);
    FJanela = std::make_unique<TfrmPrincipal>();
    FJanela->show();
    // The mouse and focus events sent by the tests need a window that is on screen. A failure here
    // makes Qt Test skip the test function.
    QVERIFY(QTest::qWaitForWindowExposed(FJanela.get()));
}

// The window goes first because it still uses the server and the helpers. The cache is closed
// before the profile is removed, since its database lives there and the connection would otherwise
// outlast it.
void TstFavoritosJanela::cleanup() {
    FJanela.reset();
    FDetalhes.reset();
    FMenu.reset();
    FCaixas.reset();
    FServidor.reset();
    FecharCache();
    FPerfil.reset();
}

void TstFavoritosJanela::abasEContextosNaCriacao() {
    auto* paginas = Controle<QTabWidget>("pgPrincipal");
    // The favourites tabs come after the two main ones, at positions 2 and 3. The next test opens
    // the items one by that position.
    QCOMPARE(paginas->count(), 4);
    QCOMPARE(paginas->tabText(2), u"Insumos favoritos"_s);
    QCOMPARE(paginas->tabText(3), u"Composições favoritas"_s);
    // Um só pedido de contextos, e nenhuma lista antes de a aba ser mostrada.
    int contextos = 0, listas = 0;
    // A comparison adds 1 when the path matches and 0 otherwise, so one pass over the recorded
    // requests gives both totals.
    for (const auto& r : FServidor->Requisicoes()) {
        contextos += r.Caminho == CAMINHO_FAVORITOS_REFERENCIAS;
        listas += r.Caminho == CAMINHO_FAVORITOS_LISTAR_INSUMOS;
    }
    QCOMPARE(contextos, 1);
    QCOMPARE(listas, 0);
    // The test relies on search order: the state filter is found first and the reference filter
    // second.
    const auto filtros = paginas->widget(2)->findChildren<QComboBox*>();
    QCOMPARE(filtros.size(), 2);
    QCOMPARE(filtros[0]->count(), 2); // "Todos os estados" e SP uma vez
    QCOMPARE(filtros[0]->itemText(1), u"SP - São Paulo"_s);
    // The two months from the contexts plus one more entry.
    QCOMPARE(filtros[1]->count(), 3);
    QCOMPARE(FCaixas->Quantidade(), 0);
}

void TstFavoritosJanela::abaDeFavoritosCarregaAoSerMostrada() {
    // This reply can be set after the window exists because the list is not requested until the
    // tab is shown. State 19 and October 2024 differ from the window's SP and March 2025, so a
    // mix-up would show in the detail request.
    FServidor->Responder(
        CAMINHO_FAVORITOS_LISTAR_INSUMOS,
        Ok(Json{{"success", true},
                {"pagina", 1},
                {"total_paginas", 1},
                {"total_resultados", 1},
                {"dados", Json::array({Json{{"favorito_id", 3},
                                            {"codigo", "101"},
                                            {"nome", "INSUMO 1"},
                                            {"estado_id", 19},
                                            {"data_referencia", "2024-10-01"}}})}}));
    auto* paginas = Controle<QTabWidget>("pgPrincipal");
    // Clearing the log drops the start-up requests, so the count of 1 below belongs to the tab
    // change alone. The request is complete when setCurrentIndex() returns, hence no waiting.
    FServidor->LimparRequisicoes();
    paginas->setCurrentIndex(2);

    QCOMPARE(FServidor->QuantidadeRequisicoes(), size_t(1));
    const Json corpo = Json::parse(FServidor->UltimaRequisicao().Corpo);
    QCOMPARE(corpo["pagina"].get<int>(), 1);
    QCOMPARE(corpo["limite"].get<int>(), 20);
    auto* grade = paginas->widget(2)->findChild<QTableView*>();
    QCOMPARE(grade->model()->rowCount(), 1);

    // Duplo clique: o detalhe abre no estado e no mês do favorito, não nos dos filtros.
    const QPoint ponto = CentroDaLinha(grade, 0);
    // The single click comes first because Qt's item views report a double click only on the index
    // that was pressed before it.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, ponto);
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, ponto);
    QCOMPARE(FDetalhes->Pedidos.size(), size_t(1));
    // The favourite's estado_id 19 has to arrive as "RJ", although the window itself is set to SP.
    QCOMPARE(FDetalhes->Pedidos[0].Estado, u"RJ"_s);
    QCOMPARE(FDetalhes->Pedidos[0].Referencia, u"2024-10-01"_s);
    QCOMPARE(FDetalhes->Pedidos[0].Dono, FJanela.get());
}

// The check request answers that the item is already a favourite, which decides the caption
// expected in the menu.
void TstFavoritosJanela::menuDaGradeDeInsumos() {
    FServidor->Responder(CAMINHO_FAVORITOS_VERIFICAR,
                         Ok(Json{{"success", true}, {"favorito", true}, {"favorito_id", 37}}));
    auto* grade = Controle<QTableView>("grdInsumos");
    QCOMPARE(grade->model()->rowCount(), 2);
    FServidor->LimparRequisicoes();
    // The choice is set before the click, because the menu is opened and answered while the
    // release event is being handled.
    FMenu->Escolha = u"Exibir detalhes"_s;

    QTest::mouseRelease(grade->viewport(), Qt::RightButton, {}, CentroDaLinha(grade, 1));

    QCOMPARE(FServidor->QuantidadeRequisicoes(), size_t(1));
    // The body is compared as text, so member order counts too. Row 1 holds code "102", sent as a
    // number, and SP is sent as 26.
    QCOMPARE(QString::fromStdString(FServidor->UltimaRequisicao().Corpo),
             uR"({"tipo":"insumo","item_id":102,"estado_id":26,"data_referencia":"2025-03-01"})"_s);
    QCOMPARE(FMenu->Legendas.last(), u"Remover dos favoritos"_s);
    // "Exibir detalhes" segue o caminho do duplo clique: estado da consulta, filtros correntes.
    QCOMPARE(FDetalhes->Pedidos.size(), size_t(1));
    QCOMPARE(FDetalhes->Pedidos[0].Tipo, u"INSUMO"_s);
    QCOMPARE(FDetalhes->Pedidos[0].Codigo, u"102"_s);
    QCOMPARE(FDetalhes->Pedidos[0].Estado, u"SP"_s);
}

// init() has already opened a window for SP, so this test closes it and builds another after
// saving BR as the state.
void TstFavoritosJanela::mediaNacionalSemMenuComCopia() {
    FJanela.reset();
    // Closing the cache makes the second window open it again, as a new run would.
    FecharCache();
    TConfiguracoes c;
    c.Estado = u"BR"_s;
    SalvarConfiguracoes(c);
    FJanela = std::make_unique<TfrmPrincipal>();
    FJanela->show();
    QVERIFY(QTest::qWaitForWindowExposed(FJanela.get()));
    auto* grade = Controle<QTableView>("grdInsumos");
    QCOMPARE(grade->model()->rowCount(), 2);
    FServidor->LimparRequisicoes();
    // The boxes are cleared so that the whole recorded list can be compared with the single
    // expected message.
    FCaixas->Limpar();

    // Com a média nacional não há menu nem pedido ao serviço...
    QTest::mouseRelease(grade->viewport(), Qt::RightButton, {}, CentroDaLinha(grade, 0));
    QCOMPARE(FCaixas->Textos(),
             QStringList{u"Selecione um estado e uma referência antes de favoritar."_s});
    QCOMPARE(FMenu->Aberturas, 0);

    // ...mas o Ctrl+C copia as linhas selecionadas.
    grade->setFocus();
    // Selecting the whole grid puts both rows in the copy. Focus is set first so that the key
    // press reaches the table.
    grade->selectAll();
    QTest::keyClick(grade, Qt::Key_C, Qt::ControlModifier);
    // The copy starts with the column titles, separates fields by tabs and rows by CRLF, and has
    // no line break at the end. The missing labour percentage leaves two tabs in a row, and 10.5
    // is copied as shown, "R$ 10,50".
    QCOMPARE(
        QApplication::clipboard()->text(),
        u"Código\tDescrição\tUnidade\tTipo/Grupo\tPreço unitário\tMão de obra (%)\tReferência\r\n"
        u"101\tINSUMO 1\tKG\tMaterial\tR$ 10,50\t\tMarço/2025\r\n"
        u"102\tINSUMO 2\tKG\tMaterial\tR$ 21,00\t\tMarço/2025"_s);
    QCOMPARE(FServidor->QuantidadeRequisicoes(), size_t(0));
}

// The class is declared in this .cpp, so the generated .moc must be included after it or its slots
// and meta-object would not be built.
QTEST_MAIN(TstFavoritosJanela)
#include "tst_favoritos_janela.moc"
