// A janela principal de verdade contra um servidor HTTPS local: partida, filtros, paginação,
// cache num banco SQLite real, "Atualizar", troca de regime e diálogo de configurações.

#include "cache/cache_consultas.h"
#include "domain/caminhos_api.h"
#include "domain/configuracoes.h"
#include "service/api_cliente.h"
#include "support/perfil_temporario.h"
#include "support/servidor_https_teste.h"
#include "support_ui/caixas_teste.h"
#include "support_ui/controles.h"
#include "ui/dialogs/configuracoes_dialogo.h"
#include "ui/main/modelo_resultados.h"
#include "ui/main/principal_janela.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <memory>

using namespace velquin;
using velquin::teste::CaixasDeTeste;
using velquin::teste::PerfilTemporario;
using velquin::teste::ServidorHttpsTeste;

namespace {

// The body is the serialized JSON with status 200. Failure replies are built in the tests
// themselves with another status.
ServidorHttpsTeste::Resposta Ok(const Json& corpo) {
    return ServidorHttpsTeste::Resposta::Com(200, corpo.dump());
}

// Pushing the dates one by one gives a JSON array whatever their number, in the order given. That
// order matters, as the window selects the first valid date.
Json Referencias(std::initializer_list<const char*> datas) {
    Json lista = Json::array();
    for (const char* d : datas)
        lista.push_back(d);
    return Json{{"success", true}, {"referencias", lista}};
}

// Página de insumos: "itens" itens com códigos a partir de base*100 + 1.
Json PaginaInsumos(int pagina, int totalPaginas, int totalResultados, int itens) {
    // The code carries the page number: page 3 starts at 3 * 100 + 1 = 301. The first cell of the
    // grid is then enough to tell which page is shown.
    Json dados = Json::array();
    for (int i = 1; i <= itens; ++i) {
        const int codigo = pagina * 100 + i;
        // The two prices differ so that a cell shows which regime was drawn. For i = 1 they are
        // 1235.50 and 2001.25. The third price is null.
        dados.push_back(Json{{"codigo", std::to_string(codigo)},
                             {"nome", "INSUMO " + std::to_string(codigo)},
                             {"unidade", "KG"},
                             {"tipo", "Material"},
                             {"data_referencia", "2025-03-01"},
                             {"preco_desonerado", 1234.5 + i},
                             {"preco_naodesonerado", 2000.25 + i},
                             {"preco_semencargos", nullptr}});
    }
    // The totals are passed in and not checked against the number of items, so a test can describe
    // 45 results and deliver just the 5 of the last page.
    return Json{{"success", true},
                {"pagina", pagina},
                {"total_paginas", totalPaginas},
                {"total_resultados", totalResultados},
                {"dados", dados}};
}

Json PaginaComposicoes(int pagina, int totalPaginas, int totalResultados, int itens) {
    Json dados = Json::array();
    for (int i = 1; i <= itens; ++i) {
        // Page 1 starts at 90000 + 100 + 1 = 90101, a range apart from the item codes.
        const int codigo = 90000 + pagina * 100 + i;
        // Unlike the items, the code is a number here. One labour percentage is a number and the
        // other is text with a comma, so the tests cover both forms: the grid shows "41.5" and
        // "38,2".
        dados.push_back(Json{{"codigo", codigo},
                             {"descricao", "COMPOSICAO " + std::to_string(codigo)},
                             {"unidade", "M2"},
                             {"grupo", "ALVENARIA"},
                             {"data_referencia", "2025-03-01"},
                             {"preco_desonerado", 10.0 * i},
                             {"preco_naodesonerado", 20.0 * i},
                             {"percentual_mao_obra_desonerado", 41.5},
                             {"percentual_mao_obra_naodesonerado", "38,2"}});
    }
    // There is no "success" member in this reply, and the window must still accept it and draw the
    // rows.
    return Json{{"pagina", pagina},
                {"total_paginas", totalPaginas},
                {"total_resultados", totalResultados},
                {"dados", dados}};
}

} // namespace

// init() prepares the profile, the server and the box recorder but no window. A test first chooses
// its replies and settings and then calls CriarJanela(), because the constructor already queries
// the service.
class TstJanelaPrincipal : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void partida_data();
    void partida();
    void referenciasComDataInvalida();
    void trocaDeEstadoNaoConsulta();
    void perguntaAoFechar_data();
    void perguntaAoFechar();
    void paginaGravadaNoBancoReal();
    void paginacaoPorTresPaginas();
    void acertoDeCacheNaoEnviaRequisicao();
    void textoGuardadoInvalidoVaiAoServico();
    void atualizarIgnoraCache();
    void trocaDeRegimeRedesenhaDoCache();
    void trocaDeRegimeMostraOQueLeu_data();
    void trocaDeRegimeMostraOQueLeu();
    void composicoesRecusamMediaNacional();
    void respostaSemDadosNaoVaiParaCache();
    void falhaDoServico();
    void cacheIndisponivelFicaVisivel();
    void configuracoesConfirmadas_data();
    void configuracoesConfirmadas();
    void enterNaGradeAbreDetalhe();
    void colunaDescricaoAcompanhaLargura();

private:
    std::unique_ptr<TfrmPrincipal> CriarJanela(const TConfiguracoes& configuracoes);
    int Requisicoes(const std::string& caminho) const;
    std::vector<Json> Corpos(const std::string& caminho) const;
    template <typename T> T* Controle(const char* nome) const {
        return teste::ControleDe<T>(FJanela.get(), nome);
    }
    QString Texto(const char* rotulo) const { return Controle<QLabel>(rotulo)->text(); }
    // The cast gives null if the grid's model is not a TModeloResultados, for example if a proxy
    // is put in between. Linhas() and Celula() then could not be called through it.
    TModeloResultados* Modelo(const char* grade) const {
        return qobject_cast<TModeloResultados*>(Controle<QTableView>(grade)->model());
    }

    // The declaration order matters: members are destroyed in reverse, so the window goes first
    // and the profile that holds its files goes last.
    std::unique_ptr<PerfilTemporario> FPerfil;
    std::unique_ptr<ServidorHttpsTeste> FServidor;
    std::unique_ptr<CaixasDeTeste> FCaixas;
    std::unique_ptr<TfrmPrincipal> FJanela;
};

// The e-mail set here is the one partida() expects in the window's user label. It is set once and
// stays for the whole run.
void TstJanelaPrincipal::initTestCase() {
    DefinirSessao(QString(64, QLatin1Char('a')), QStringLiteral("orcamentista@exemplo.com.br"));
}

// These defaults give one page of two rows for both lists, so a test needs to override just the
// path it is about.
void TstJanelaPrincipal::init() {
    FPerfil = std::make_unique<PerfilTemporario>();
    FServidor = std::make_unique<ServidorHttpsTeste>();
    FServidor->Usar();
    FServidor->Responder(CAMINHO_REFERENCIAS, Ok(Referencias({"2025-03-01", "2025-02-01"})));
    FServidor->Responder(CAMINHO_INSUMOS, Ok(PaginaInsumos(1, 1, 2, 2)));
    FServidor->Responder(CAMINHO_COMPOSICOES, Ok(PaginaComposicoes(1, 1, 2, 2)));
    // The fallback answers paths without a reply of their own, such as the favourites contexts
    // requested when the window is created. With "referencias" empty, the favourites tabs have
    // nothing to offer.
    FServidor->ResponderPadrao(
        ServidorHttpsTeste::Resposta::Com(200, R"({"success":true,"referencias":{}})"));
    FCaixas = std::make_unique<CaixasDeTeste>();
}

// The window is destroyed while the server and the box recorder still exist, since it may use them
// until the end.
void TstJanelaPrincipal::cleanup() {
    FJanela.reset();
    FCaixas.reset();
    FServidor.reset();
    // O cache guarda uma conexão para a execução inteira: cada teste tem o seu perfil.
    FecharCache();
    FPerfil.reset();
}

// The settings are saved first because the constructor reads them from the file. The window is not
// shown, so tests that depend on geometry or closing call show() themselves.
std::unique_ptr<TfrmPrincipal>
TstJanelaPrincipal::CriarJanela(const TConfiguracoes& configuracoes) {
    SalvarConfiguracoes(configuracoes);
    return std::make_unique<TfrmPrincipal>();
}

// The count covers what arrived since the server was created or since the last
// LimparRequisicoes().
int TstJanelaPrincipal::Requisicoes(const std::string& caminho) const {
    return int(FServidor->QuantidadeRequisicoes(caminho));
}

// Bodies come back in order of arrival, so front() is the first request and back() the latest.
// Both need at least one recorded request, and a body that is not JSON makes parse() throw.
std::vector<Json> TstJanelaPrincipal::Corpos(const std::string& caminho) const {
    std::vector<Json> corpos;
    for (const auto& r : FServidor->Requisicoes())
        if (r.Caminho == caminho)
            corpos.push_back(Json::parse(r.Corpo));
    return corpos;
}

// Each row gives the saved settings, then the expected state of the window, and the last columns
// hold the request counts and paging labels for both lists.
void TstJanelaPrincipal::partida_data() {
    QTest::addColumn<QString>("estado");
    QTest::addColumn<QString>("regime");
    QTest::addColumn<QString>("aba");
    QTest::addColumn<bool>("carregar");
    QTest::addColumn<QString>("textoEstado");
    QTest::addColumn<QString>("textoRegime");
    QTest::addColumn<QString>("abaVisivel");
    QTest::addColumn<int>("pedidosInsumos");
    QTest::addColumn<int>("pedidosComposicoes");
    QTest::addColumn<QString>("paginacaoInsumos");
    QTest::addColumn<QString>("paginacaoComposicoes");

    const QString pagina = QStringLiteral("Página 1 de 1 | 2 resultados");
    // Both lists are loaded even though the compositions tab is the one opened: the initial tab
    // does not limit the initial search.
    QTest::newRow("SP, não desonerado, composições")
        << "SP"
        << "NAO_DESONERADO"
        << "COMPOSICOES" << true << "SP - São Paulo"
        << "Não desonerado"
        << "tabComposicoes" << 1 << 1 << pagina << pagina;
    // The national average applies to items, so they are requested. Compositions are not, and
    // their label asks for a state instead.
    QTest::newRow("média nacional")
        << "BR"
        << "DESONERADO"
        << "INSUMOS" << true << "BR - Brasil (Média nacional)"
        << "Desonerado"
        << "tabInsumos" << 1 << 0 << pagina << "Selecione um estado para consultar composições.";
    // With the initial search turned off both request counts are 0, and the two lists show
    // different waiting texts.
    QTest::newRow("sem busca inicial") << "MG"
                                       << "DESONERADO"
                                       << "INSUMOS" << false << "MG - Minas Gerais"
                                       << "Desonerado"
                                       << "tabInsumos" << 0 << 0 << "Nenhum resultado"
                                       << "Consulta não realizada automaticamente.";
    // An unknown state falls back to BR. "SEM_ENCARGOS" matches no entry of the regime selector,
    // which is left without a selection, hence the empty text.
    QTest::newRow("estado desconhecido e sem encargos")
        << "XX"
        << "SEM_ENCARGOS"
        << "INSUMOS" << false << "BR - Brasil (Média nacional)"
        << ""
        << "tabInsumos" << 0 << 0 << "Nenhum resultado"
        << "Consulta não realizada automaticamente.";
}

void TstJanelaPrincipal::partida() {
    QFETCH(QString, estado);
    QFETCH(QString, regime);
    QFETCH(QString, aba);
    QFETCH(bool, carregar);
    TConfiguracoes c;
    c.Estado = estado;
    c.Regime = regime;
    c.AbaInicial = aba;
    c.CarregarInsumosAoIniciar = carregar;
    FJanela = CriarJanela(c);

    // QTEST compares the value with the column of that name in the current data row.
    QTEST(Controle<QComboBox>("cbEstado")->currentText(), "textoEstado");
    QTEST(Controle<QComboBox>("cbRegime")->currentText(), "textoRegime");
    QTEST(Controle<QTabWidget>("pgPrincipal")->currentWidget()->objectName(), "abaVisivel");
    QTEST(Requisicoes(CAMINHO_INSUMOS), "pedidosInsumos");
    QTEST(Requisicoes(CAMINHO_COMPOSICOES), "pedidosComposicoes");
    QTEST(Texto("lblPaginacao"), "paginacaoInsumos");
    QTEST(Texto("lblPaginacaoComposicoes"), "paginacaoComposicoes");
    QCOMPARE(Texto("lblEmailUsuario"), QStringLiteral("orcamentista@exemplo.com.br"));
    QCOMPARE(Texto("lblStatusConexao"), QStringLiteral("Sessão autenticada"));
    // Starting up must not open a message box, not even for the unknown state or regime.
    QCOMPARE(FCaixas->Quantidade(), 0);

    // The count was already checked against the data row, so this branch cannot hide a missing or
    // extra request. It also keeps front() away from an empty list.
    if (Requisicoes(CAMINHO_INSUMOS) > 0) {
        // Lista todos os insumos: "nome" vazio, regime "TODOS", referência mais recente.
        const Json corpo = Corpos(CAMINHO_INSUMOS).front();
        // The text comparison also fixes the order of the members. The saved state can be used as
        // it is because the rows that load at start have valid ones.
        QCOMPARE(QString::fromStdString(corpo.dump()),
                 QStringLiteral(R"({"nome":"","estado":"%1","pagina":1,"limite":20,)"
                                R"("regime":"TODOS","detail":false,"data_ref":"2025-03-01"})")
                     .arg(estado));
        QCOMPARE(Modelo("grdInsumos")->Linhas(), 2);
        QCOMPARE(Modelo("grdInsumos")->Celula(0, 0), QStringLiteral("101"));
        QCOMPARE(Modelo("grdInsumos")->Celula(0, 5), QStringLiteral("Março/2025"));
        QCOMPARE(Texto("lblCacheInsumos"), QStringLiteral("Origem: API (consulta online)"));
        // On a single page there is nowhere to go, so both buttons are off.
        QVERIFY(!Controle<QPushButton>("btnAnterior")->isEnabled());
        QVERIFY(!Controle<QPushButton>("btnProxima")->isEnabled());
        // The search button must have its normal caption once the initial search is over.
        QCOMPARE(Controle<QPushButton>("btnPesquisar")->text(), QStringLiteral("Pesquisar"));
    } else {
        QCOMPARE(Modelo("grdInsumos")->Linhas(), 0);
        QCOMPARE(Texto("lblCacheInsumos"), QStringLiteral("Aguardando consulta"));
    }
    if (Requisicoes(CAMINHO_COMPOSICOES) > 0) {
        const Json corpo = Corpos(CAMINHO_COMPOSICOES).front();
        // Listing the compositions leaves both search members out, whereas the items request sends
        // "nome" empty.
        QVERIFY(!corpo.contains("nome") && !corpo.contains("codigo"));
        QCOMPARE(QString::fromStdString(corpo["estado"].get<std::string>()), estado);
        // Não desonerado: o preço e a mão de obra desse regime.
        QCOMPARE(Modelo("grdComposicoes")->Celula(0, 4), QStringLiteral("R$ 20,00"));
        QCOMPARE(Modelo("grdComposicoes")->Celula(0, 5), QStringLiteral("38,2"));
    } else {
        QCOMPARE(Modelo("grdComposicoes")->Linhas(), 0);
    }
}

void TstJanelaPrincipal::referenciasComDataInvalida() {
    // Two of the four dates are dropped: 2025-02-15 is not the first day of a month and 2025-13-01
    // has no valid month. The others keep the order of the reply.
    FServidor->Responder(CAMINHO_REFERENCIAS,
                         Ok(Referencias({"2025-03-01", "2025-02-15", "2025-02-01", "2025-13-01"})));
    TConfiguracoes c;
    c.CarregarInsumosAoIniciar = false;
    FJanela = CriarJanela(c);
    auto* referencias = Controle<QComboBox>("cbReferencia");
    QCOMPARE(referencias->count(), 2);
    QCOMPARE(referencias->itemText(0), QStringLiteral("Março/2025"));
    QCOMPARE(referencias->itemText(1), QStringLiteral("Fevereiro/2025"));
    QCOMPARE(referencias->currentIndex(), 0);
    // The selector shows a month name, but the window must still give back the date in the form
    // the service expects.
    QCOMPARE(FJanela->DataReferenciaSelecionada(), QStringLiteral("2025-03-01"));
}

// A state change only clears what belonged to the old state. The user has to start the next
// search.
void TstJanelaPrincipal::trocaDeEstadoNaoConsulta() {
    TConfiguracoes c;
    c.Estado = QStringLiteral("SP");
    FJanela = CriarJanela(c);
    // The grid must have rows at this point, or finding it empty later would prove nothing.
    QCOMPARE(Modelo("grdInsumos")->Linhas(), 2);
    FServidor->LimparRequisicoes();

    Controle<QComboBox>("cbEstado")->setCurrentIndex(19); // "RJ - Rio de Janeiro"
    QCOMPARE(FJanela->EstadoSelecionado(), QStringLiteral("RJ"));
    QCOMPARE(FServidor->QuantidadeRequisicoes(), size_t(0));
    QCOMPARE(Modelo("grdInsumos")->Linhas(), 0);
    QCOMPARE(Modelo("grdComposicoes")->Linhas(), 0);
    QCOMPARE(Texto("lblPaginacao"),
             QStringLiteral("Estado alterado. Pesquise ou clique em Carregar todos."));
    QCOMPARE(Texto("lblPaginacaoComposicoes"),
             QStringLiteral("Estado alterado. Pesquise ou clique em Carregar todas."));
    for (const char* nome :
         {"btnAnterior", "btnProxima", "btnAnteriorComposicoes", "btnProximaComposicoes"})
        QVERIFY2(!Controle<QPushButton>(nome)->isEnabled(), nome);
    // The page selectors are emptied as well as disabled, so no page of the old state can be
    // chosen.
    for (const char* nome : {"cbPaginaInsumos", "cbPaginaComposicoes"}) {
        QVERIFY2(!Controle<QComboBox>(nome)->isEnabled(), nome);
        QCOMPARE(Controle<QComboBox>(nome)->count(), 0);
    }

    // Sem consulta, nem regime nem "Atualizar" pedem algo ao serviço.
    Controle<QComboBox>("cbRegime")->setCurrentIndex(1);
    QCOMPARE(FServidor->QuantidadeRequisicoes(), size_t(0));
    // With no previous query to repeat, the button answers with a message instead of sending a
    // request.
    Controle<QPushButton>("btnAtualizar")->click();
    QCOMPARE(FCaixas->Ultima().Texto,
             QStringLiteral("Não há uma consulta de insumos para atualizar."));
    // click() does nothing on a disabled button, so no page of the old state is requested.
    Controle<QPushButton>("btnProximaComposicoes")->click();
    QCOMPARE(FServidor->QuantidadeRequisicoes(), size_t(0));

    // A próxima busca usa o estado novo.
    Controle<QPushButton>("btnCarregarTodosInsumos")->click();
    // back() is the request just sent. The JSON dump is passed as the failure message so that the
    // wrong value appears in the log.
    QVERIFY2(Corpos(CAMINHO_INSUMOS).back()["estado"] == "RJ",
             Corpos(CAMINHO_INSUMOS).back()["estado"].dump().c_str());
}

void TstJanelaPrincipal::perguntaAoFechar_data() {
    QTest::addColumn<bool>("confirmar");
    QTest::addColumn<int>("resposta");
    QTest::addColumn<bool>("fecha");
    QTest::addColumn<int>("caixas");
    // The prepared answer is No on purpose: if a box did open it would stop the window from
    // closing, and the row would fail.
    QTest::newRow("sem pergunta") << false << int(QMessageBox::No) << true << 0;
    QTest::newRow("sim") << true << int(QMessageBox::Yes) << true << 1;
    QTest::newRow("não") << true << int(QMessageBox::No) << false << 1;
}

void TstJanelaPrincipal::perguntaAoFechar() {
    QFETCH(bool, confirmar);
    QFETCH(int, resposta);
    TConfiguracoes c;
    c.CarregarInsumosAoIniciar = false;
    FJanela = CriarJanela(c);
    FJanela->show();
    // Lida de novo ao fechar: vale o arquivo de agora, não o da criação.
    c.ConfirmarAoSair = confirmar;
    SalvarConfiguracoes(c);
    // The answer is prepared before close(), because the box opens and is answered inside that
    // call.
    FCaixas->Responder(QMessageBox::StandardButton(resposta));
    // close() returns false when the window refuses the close event, which is what answering No
    // must lead to.
    QTEST(FJanela->close(), "fecha");
    QTEST(FCaixas->Quantidade(), "caixas");
    if (FCaixas->Quantidade() > 0) {
        QCOMPARE(FCaixas->Ultima().Texto,
                 QStringLiteral("Deseja realmente sair do Velquin Consulta?"));
        QCOMPARE(FCaixas->Ultima().Botoes, QMessageBox::Yes | QMessageBox::No);
    }
}

// The test reads the cache directly, so it fixes the format of the key as well as the stored text.
void TstJanelaPrincipal::paginaGravadaNoBancoReal() {
    TConfiguracoes c;
    c.Estado = QStringLiteral("BR");
    // The page size goes into the request as "limite" and also into the key, so pages of different
    // sizes are not mixed up.
    c.ResultadosPorPagina = 50;
    FJanela = CriarJanela(c);
    QVERIFY(QFile::exists(PastaCache() + QStringLiteral("/cache_consultas.db")));
    std::string guardada;
    // The key is text|state|reference|page size|page. Listing everything has no text, so the key
    // starts with the separator.
    QVERIFY(LerCache(QStringLiteral("INSUMO"), QStringLiteral("|BR|2025-03-01|50|1"), guardada));
    const Json lida = Json::parse(guardada);
    QVERIFY(lida == PaginaInsumos(1, 1, 2, 2));
    QCOMPARE(lida.begin().key(), std::string("success")); // ordem dos membros mantida
    QVERIFY2(Corpos(CAMINHO_INSUMOS).front()["limite"] == 50,
             Corpos(CAMINHO_INSUMOS).front()["limite"].dump().c_str());

    // Pesquisa por texto: a chave leva o texto como digitado (aparado).
    Controle<QLineEdit>("edPesquisa")->setText(QStringLiteral("  Cimento "));
    // Return in the search box has to start the same search as the button.
    QTest::keyClick(Controle<QLineEdit>("edPesquisa"), Qt::Key_Return);
    QVERIFY2(Corpos(CAMINHO_INSUMOS).back()["nome"] == "Cimento",
             Corpos(CAMINHO_INSUMOS).back()["nome"].dump().c_str());
    // The spaces around the text are removed but its capital letter is kept, both in the request
    // and in the key.
    QVERIFY(
        LerCache(QStringLiteral("INSUMO"), QStringLiteral("Cimento|BR|2025-03-01|50|1"), guardada));
    // The list type is kept apart from the key, so the same key under the other type finds
    // nothing.
    QVERIFY(!LerCache(QStringLiteral("COMPOSICAO"), QStringLiteral("Cimento|BR|2025-03-01|50|1"),
                      guardada));
}

void TstJanelaPrincipal::paginacaoPorTresPaginas() {
    // The replies are used in order, one per request: 20 + 20 + 5 items make up the 45 results.
    FServidor->ResponderSequencia(CAMINHO_INSUMOS,
                                  {Ok(PaginaInsumos(1, 3, 45, 20)), Ok(PaginaInsumos(2, 3, 45, 20)),
                                   Ok(PaginaInsumos(3, 3, 45, 5))});
    TConfiguracoes c;
    c.Estado = QStringLiteral("SP");
    FJanela = CriarJanela(c);
    auto* anterior = Controle<QPushButton>("btnAnterior");
    auto* proxima = Controle<QPushButton>("btnProxima");
    auto* paginas = Controle<QComboBox>("cbPaginaInsumos");

    // On page 1 only moving forward is possible, and the selector offers one entry for each of the
    // three pages.
    QCOMPARE(Texto("lblPaginacao"), QStringLiteral("Página 1 de 3 | 45 resultados"));
    QVERIFY(!anterior->isEnabled());
    QVERIFY(proxima->isEnabled());
    QCOMPARE(paginas->count(), 3);
    QCOMPARE(paginas->currentText(), QStringLiteral("1"));
    QVERIFY(paginas->isEnabled());

    // The query ends before click() returns, so the label and the buttons can be checked straight
    // away.
    proxima->click();
    QCOMPARE(Texto("lblPaginacao"), QStringLiteral("Página 2 de 3 | 45 resultados"));
    QVERIFY(anterior->isEnabled());
    QVERIFY(proxima->isEnabled());
    proxima->click();
    QCOMPARE(Texto("lblPaginacao"), QStringLiteral("Página 3 de 3 | 45 resultados"));
    QVERIFY(anterior->isEnabled());
    // The last page turns the next button off, leaving only the way back.
    QVERIFY(!proxima->isEnabled());
    QCOMPARE(paginas->currentText(), QStringLiteral("3"));
    QCOMPARE(Modelo("grdInsumos")->Linhas(), 5);
    // Code 301 is 3 * 100 + 1, which proves that the rows are those of page 3 and not just the
    // label.
    QCOMPARE(Modelo("grdInsumos")->Celula(0, 0), QStringLiteral("301"));

    std::vector<int> pedidas;
    for (const auto& corpo : Corpos(CAMINHO_INSUMOS))
        pedidas.push_back(corpo["pagina"].get<int>());
    // One request per page, in order: moving through the pages neither skips nor repeats one.
    QCOMPARE(pedidas, (std::vector<int>{1, 2, 3}));

    // Escolher a página 2 no seletor: já está no cache.
    paginas->setCurrentIndex(1);
    // Index 1 is page 2, already stored when it was first visited, so the count stays at 3.
    QCOMPARE(Requisicoes(CAMINHO_INSUMOS), 3);
    QCOMPARE(Texto("lblPaginacao"), QStringLiteral("Página 2 de 3 | 45 resultados"));
    QCOMPARE(Texto("lblCacheInsumos"), QStringLiteral("Origem: cache local"));
    QCOMPARE(Modelo("grdInsumos")->Celula(0, 0), QStringLiteral("201"));
    // Going back to page 1 is also answered from the cache, stored by the initial search.
    anterior->click();
    QCOMPARE(Texto("lblPaginacao"), QStringLiteral("Página 1 de 3 | 45 resultados"));
    QCOMPARE(Requisicoes(CAMINHO_INSUMOS), 3);
}

void TstJanelaPrincipal::acertoDeCacheNaoEnviaRequisicao() {
    TConfiguracoes c;
    c.Estado = QStringLiteral("SP");
    FJanela = CriarJanela(c);
    // These counts are not cleared later, so any extra request in the rest of the test would show
    // up.
    QCOMPARE(Requisicoes(CAMINHO_INSUMOS), 1);
    QCOMPARE(Requisicoes(CAMINHO_COMPOSICOES), 1);

    // A mesma consulta de novo, e depois uma janela nova (outra execução): só o cache.
    Controle<QPushButton>("btnCarregarTodosInsumos")->click();
    QCOMPARE(Requisicoes(CAMINHO_INSUMOS), 1);
    QCOMPARE(Texto("lblCacheInsumos"), QStringLiteral("Origem: cache local"));
    // The window is destroyed and the connection closed before the second window is built. What it
    // finds must then come from the database file and not from memory.
    FJanela.reset();
    FecharCache();
    // CriarJanela() is not needed here: the settings saved for the first window are still in the
    // profile.
    FJanela = std::make_unique<TfrmPrincipal>();
    QCOMPARE(Requisicoes(CAMINHO_INSUMOS), 1);
    QCOMPARE(Requisicoes(CAMINHO_COMPOSICOES), 1);
    QCOMPARE(Texto("lblCacheInsumos"), QStringLiteral("Origem: cache local"));
    QCOMPARE(Texto("lblCacheComposicoes"), QStringLiteral("Origem: cache local"));
    QCOMPARE(Modelo("grdComposicoes")->Linhas(), 2);
}

void TstJanelaPrincipal::textoGuardadoInvalidoVaiAoServico() {
    // This is the key the window will look up at start: no search text, SP, the latest reference,
    // the default size of 20 and page 1.
    const QString chave = QStringLiteral("|SP|2025-03-01|20|1");
    QString motivo;
    // The cache is opened by hand because the window does not exist yet, and the bad entries have
    // to be there before its first lookup.
    QVERIFY(AbrirCache(motivo));
    // The first text is valid JSON but an array instead of an object, and the second cannot be
    // parsed. The third, for page 2, is an object without "dados".
    QVERIFY(GravarCache(QStringLiteral("INSUMO"), chave, "[1,2,3]", motivo));
    QVERIFY(GravarCache(QStringLiteral("COMPOSICAO"), chave, "{truncado", motivo));
    QVERIFY(GravarCache(QStringLiteral("INSUMO"), QStringLiteral("|SP|2025-03-01|20|2"),
                        R"({"pagina":2,"total_paginas":2,"total_resultados":3})", motivo));
    FServidor->ResponderSequencia(CAMINHO_INSUMOS,
                                  {Ok(PaginaInsumos(1, 2, 3, 2)), Ok(PaginaInsumos(2, 2, 3, 1))});
    TConfiguracoes c;
    c.Estado = QStringLiteral("SP");
    FJanela = CriarJanela(c);
    // One request for each list shows that the stored texts were found unusable and the service
    // was asked instead.
    QCOMPARE(Requisicoes(CAMINHO_INSUMOS), 1);
    QCOMPARE(Requisicoes(CAMINHO_COMPOSICOES), 1);
    QCOMPARE(Texto("lblCacheInsumos"), QStringLiteral("Origem: API (consulta online)"));
    QCOMPARE(Modelo("grdComposicoes")->Linhas(), 2);
    // A resposta boa tomou o lugar do texto inválido.
    std::string guardada;
    // Under the same key there is now an object, so the next lookup can be served from the cache.
    QVERIFY(LerCache(QStringLiteral("INSUMO"), chave, guardada));
    QVERIFY(Json::parse(guardada).is_object());

    // Um objeto guardado sem a lista também não é servido: a página 2 vem do serviço.
    Controle<QPushButton>("btnProxima")->click();
    QCOMPARE(Requisicoes(CAMINHO_INSUMOS), 2);
    // A bad cache entry is handled without a message box: the user just sees the page from the
    // service.
    QCOMPARE(FCaixas->Quantidade(), 0);
    QCOMPARE(Modelo("grdInsumos")->Celula(0, 0), QStringLiteral("201"));
    QCOMPARE(Texto("lblCacheInsumos"), QStringLiteral("Origem: API (consulta online)"));
}

void TstJanelaPrincipal::atualizarIgnoraCache() {
    // The second reply has three items instead of two, so the row count shows which reply is on
    // screen.
    FServidor->ResponderSequencia(CAMINHO_INSUMOS,
                                  {Ok(PaginaInsumos(1, 1, 2, 2)), Ok(PaginaInsumos(1, 1, 3, 3))});
    TConfiguracoes c;
    c.Estado = QStringLiteral("SP");
    FJanela = CriarJanela(c);
    // This first shows that the query would be served from the cache, so the request sent by the
    // refresh is due to the button itself.
    Controle<QPushButton>("btnCarregarTodosInsumos")->click();
    QCOMPARE(Texto("lblCacheInsumos"), QStringLiteral("Origem: cache local"));

    Controle<QPushButton>("btnAtualizar")->click();
    QCOMPARE(Requisicoes(CAMINHO_INSUMOS), 2);
    QCOMPARE(Texto("lblCacheInsumos"), QStringLiteral("Origem: API (consulta online)"));
    QCOMPARE(Modelo("grdInsumos")->Linhas(), 3);
    // The button must be usable again once the query is over.
    QVERIFY(Controle<QPushButton>("btnAtualizar")->isEnabled());

    // A resposta nova substituiu a guardada.
    Controle<QPushButton>("btnCarregarTodosInsumos")->click();
    // The count stays at 2 while the grid keeps three rows, so the refreshed page is what the
    // cache now returns.
    QCOMPARE(Requisicoes(CAMINHO_INSUMOS), 2);
    QCOMPARE(Texto("lblCacheInsumos"), QStringLiteral("Origem: cache local"));
    QCOMPARE(Modelo("grdInsumos")->Linhas(), 3);
}

// A stored page holds the prices of the different regimes, so changing the regime only needs the
// same page to be drawn again.
void TstJanelaPrincipal::trocaDeRegimeRedesenhaDoCache() {
    FServidor->ResponderSequencia(
        CAMINHO_INSUMOS, {Ok(PaginaInsumos(1, 2, 40, 20)), Ok(PaginaInsumos(2, 2, 40, 20))});
    TConfiguracoes c;
    c.Estado = QStringLiteral("SP");
    FJanela = CriarJanela(c);
    auto* insumos = Modelo("grdInsumos");
    auto* composicoes = Modelo("grdComposicoes");
    // The first item has i = 1, so its price is 1234.5 + 1, shown in Brazilian format.
    QCOMPARE(insumos->Celula(0, 4), QStringLiteral("R$ 1.235,50"));
    // Row 1 is the composition with i = 2: 10.0 * 2 in this regime and 20.0 * 2 after the change.
    // Its percentage was sent as a number and keeps the decimal point.
    QCOMPARE(composicoes->Celula(1, 4), QStringLiteral("R$ 20,00"));
    QCOMPARE(composicoes->Celula(1, 5), QStringLiteral("41.5"));

    // Index 1 is "Não desonerado". Both grids change their prices while the request counts stay at
    // 1.
    Controle<QComboBox>("cbRegime")->setCurrentIndex(1);
    QCOMPARE(Requisicoes(CAMINHO_INSUMOS), 1);
    QCOMPARE(Requisicoes(CAMINHO_COMPOSICOES), 1);
    QCOMPARE(insumos->Celula(0, 4), QStringLiteral("R$ 2.001,25"));
    QCOMPARE(composicoes->Celula(1, 4), QStringLiteral("R$ 40,00"));
    QCOMPARE(composicoes->Celula(1, 5), QStringLiteral("38,2"));

    // Da página 2 a troca volta à página 1, lida do cache.
    Controle<QPushButton>("btnProxima")->click();
    // Page 2 was not stored yet, so it is the second and last request before the regime changes
    // back.
    QCOMPARE(Requisicoes(CAMINHO_INSUMOS), 2);
    Controle<QComboBox>("cbRegime")->setCurrentIndex(0);
    QCOMPARE(Requisicoes(CAMINHO_INSUMOS), 2);
    QCOMPARE(Texto("lblPaginacao"), QStringLiteral("Página 1 de 2 | 40 resultados"));
    QCOMPARE(Texto("lblCacheInsumos"), QStringLiteral("Origem: cache local"));
    QCOMPARE(insumos->Celula(0, 4), QStringLiteral("R$ 1.235,50"));

    // A referência faz parte da chave: outra referência vai ao serviço.
    Controle<QComboBox>("cbReferencia")->setCurrentIndex(1);
    // Unlike a state change, choosing another reference runs the query at once, without a click on
    // a search button.
    QCOMPARE(Requisicoes(CAMINHO_INSUMOS), 3);
    QVERIFY2(Corpos(CAMINHO_INSUMOS).back()["data_ref"] == "2025-02-01",
             Corpos(CAMINHO_INSUMOS).back()["data_ref"].dump().c_str());
    // The compositions follow the same selector, so their latest request must carry the new
    // reference too.
    QVERIFY2(Corpos(CAMINHO_COMPOSICOES).back()["data_ref"] == "2025-02-01",
             Corpos(CAMINHO_COMPOSICOES).back()["data_ref"].dump().c_str());
}

// A troca de regime lê a página 1 pelo caminho de sempre (cache primeiro): origem, rótulo,
// botões e seletor passam a descrever essa página, qualquer que fosse o estado anterior.
void TstJanelaPrincipal::trocaDeRegimeMostraOQueLeu_data() {
    // The two rows reach the regime change from opposite states: after a failed page the next
    // button is off, and after a refresh the origin label says API.
    QTest::addColumn<bool>("proximaFalhou");
    QTest::newRow("depois de \"Próxima >\" falhar") << true;
    QTest::newRow("depois de \"Atualizar\"") << false;
}

void TstJanelaPrincipal::trocaDeRegimeMostraOQueLeu() {
    QFETCH(bool, proximaFalhou);
    // The same page 1 answers until it is replaced, so the refresh brings back the content already
    // shown.
    FServidor->Responder(CAMINHO_INSUMOS, Ok(PaginaInsumos(1, 2, 40, 20)));
    TConfiguracoes c;
    c.Estado = QStringLiteral("SP");
    FJanela = CriarJanela(c);
    QCOMPARE(Texto("lblPaginacao"), QStringLiteral("Página 1 de 2 | 40 resultados"));

    if (proximaFalhou) {
        // From here on the service fails, so page 1 can appear again only from the cache.
        FServidor->Responder(CAMINHO_INSUMOS,
                             ServidorHttpsTeste::Resposta::Com(
                                 500, R"({"success":false,"message":"Serviço em manutenção."})"));
        Controle<QPushButton>("btnProxima")->click();
        QCOMPARE(Texto("lblCacheInsumos"), QStringLiteral("Falha na consulta à API"));
        // After the failure the button is off. The later check that it is on again proves that the
        // regime change updated it.
        QVERIFY(!Controle<QPushButton>("btnProxima")->isEnabled());
    } else {
        Controle<QPushButton>("btnAtualizar")->click();
        QCOMPARE(Texto("lblCacheInsumos"), QStringLiteral("Origem: API (consulta online)"));
    }
    // The baseline is read after the chosen branch, so the comparison below covers just what the
    // regime change sends.
    const int pedidos = Requisicoes(CAMINHO_INSUMOS);

    Controle<QComboBox>("cbRegime")->setCurrentIndex(1);
    QCOMPARE(Requisicoes(CAMINHO_INSUMOS), pedidos); // a página 1 está no cache
    QCOMPARE(Texto("lblCacheInsumos"), QStringLiteral("Origem: cache local"));
    QCOMPARE(Texto("lblPaginacao"), QStringLiteral("Página 1 de 2 | 40 resultados"));
    QVERIFY(!Controle<QPushButton>("btnAnterior")->isEnabled());
    // Page 1 of 2 has a next page, so the button must be on again even after the failure.
    QVERIFY(Controle<QPushButton>("btnProxima")->isEnabled());
    QCOMPARE(Controle<QComboBox>("cbPaginaInsumos")->currentIndex(), 0);
    // The price is 2000.25 + 1, the value of the new regime, so the rows were redrawn along with
    // the labels.
    QCOMPARE(Modelo("grdInsumos")->Celula(0, 4), QStringLiteral("R$ 2.001,25"));
}

// No query runs at start, so the zero counts checked here belong to the refused actions.
void TstJanelaPrincipal::composicoesRecusamMediaNacional() {
    TConfiguracoes c;
    c.Estado = QStringLiteral("BR");
    c.CarregarInsumosAoIniciar = false;
    FJanela = CriarJanela(c);
    auto* pesquisa = Controle<QLineEdit>("edPesquisaComposicao");

    // The empty search box is checked before the state: BR is selected, yet the message asks for a
    // text.
    Controle<QPushButton>("btnPesquisarComposicao")->click();
    QCOMPARE(FCaixas->Ultima().Texto,
             QStringLiteral("Informe um código ou descrição para pesquisar."));
    pesquisa->setText(QStringLiteral("concreto"));
    // Key_Enter is the one on the numeric keypad, which must start the search just like Return.
    QTest::keyClick(pesquisa, Qt::Key_Enter);
    QCOMPARE(FCaixas->Ultima().Texto,
             QStringLiteral("Média nacional não disponível para "
                            "composições. Por favor, selecione um estado."));
    Controle<QPushButton>("btnCarregarTodasComposicoes")->click();
    QCOMPARE(FCaixas->Ultima().Texto,
             QStringLiteral("Para carregar as composições, é necessário selecionar um estado."));
    // A refused search keeps the typed text, so the user can pick a state and try again without
    // typing it anew.
    QCOMPARE(pesquisa->text(), QStringLiteral("concreto"));
    QCOMPARE(Requisicoes(CAMINHO_COMPOSICOES), 0);

    // Insumos aceitam a média nacional; caixa em branco não pesquisa.
    Controle<QLineEdit>("edPesquisa")->setText(QStringLiteral("   "));
    Controle<QPushButton>("btnPesquisar")->click();
    QCOMPARE(FCaixas->Ultima().Texto,
             QStringLiteral("Informe um código ou descrição para pesquisar."));
    QCOMPARE(Requisicoes(CAMINHO_INSUMOS), 0);
    // A text made of digits goes out as "codigo" and not as "nome". It is sent as text, so the
    // leading zeros are kept.
    Controle<QLineEdit>("edPesquisa")->setText(QStringLiteral("00123"));
    Controle<QPushButton>("btnPesquisar")->click();
    QVERIFY2(Corpos(CAMINHO_INSUMOS).back()["codigo"] == "00123",
             Corpos(CAMINHO_INSUMOS).back()["codigo"].dump().c_str());
    QVERIFY2(Corpos(CAMINHO_INSUMOS).back()["estado"] == "BR",
             Corpos(CAMINHO_INSUMOS).back()["estado"].dump().c_str());
}

void TstJanelaPrincipal::respostaSemDadosNaoVaiParaCache() {
    // The first reply fills the grid at start. The other two have totals but no "dados" and answer
    // the two searches.
    FServidor->ResponderSequencia(
        CAMINHO_INSUMOS,
        {Ok(PaginaInsumos(1, 1, 2, 2)),
         Ok(Json{
             {"success", false}, {"pagina", 1}, {"total_paginas", 7}, {"total_resultados", 130}}),
         Ok(Json{
             {"success", false}, {"pagina", 1}, {"total_paginas", 7}, {"total_resultados", 130}})});
    TConfiguracoes c;
    c.Estado = QStringLiteral("SP");
    FJanela = CriarJanela(c);
    Controle<QLineEdit>("edPesquisa")->setText(QStringLiteral("cimento"));
    Controle<QPushButton>("btnPesquisar")->click();
    const QString mensagem =
        QStringLiteral("A resposta da API não contém uma lista válida de insumos.");
    QCOMPARE(FCaixas->Ultima().Texto, mensagem);
    // Grade e paginação ficam como estavam.
    QCOMPARE(Modelo("grdInsumos")->Linhas(), 2);
    // The bad reply announces 7 pages and 130 results. The label must not take them over, since
    // the grid still shows the earlier page.
    QCOMPARE(Texto("lblPaginacao"), QStringLiteral("Página 1 de 1 | 2 resultados"));
    std::string guardada;
    // The key has the searched text in front. Nothing may be stored under it, or the repeated
    // search would find the unusable reply.
    QVERIFY(!LerCache(QStringLiteral("INSUMO"), QStringLiteral("cimento|SP|2025-03-01|20|1"),
                      guardada));

    // A mesma pesquisa volta ao serviço em vez de ficar presa numa resposta inútil.
    FCaixas->Limpar();
    Controle<QPushButton>("btnPesquisar")->click();
    // The initial load plus two searches make 3, so the second search did not come from the cache.
    QCOMPARE(Requisicoes(CAMINHO_INSUMOS), 3);
    // The list was cleared before the repeated search, so the equality also shows that a single
    // box was opened.
    QCOMPARE(FCaixas->Textos(), QStringList{mensagem});
}

void TstJanelaPrincipal::falhaDoServico() {
    TConfiguracoes c;
    c.Estado = QStringLiteral("SP");
    FJanela = CriarJanela(c);
    // The failure is set after the window has loaded, so there is a good page on screen for it to
    // leave untouched.
    FServidor->Responder(CAMINHO_INSUMOS,
                         ServidorHttpsTeste::Resposta::Com(
                             500, R"({"success":false,"message":"Serviço em manutenção."})"));
    Controle<QLineEdit>("edPesquisa")->setText(QStringLiteral("areia"));
    Controle<QPushButton>("btnPesquisar")->click();
    // The text comes from the "message" member of the reply, not from a fixed text of the window.
    QCOMPARE(FCaixas->Ultima().Texto, QStringLiteral("Serviço em manutenção."));
    QCOMPARE(Texto("lblCacheInsumos"), QStringLiteral("Falha na consulta à API"));
    QCOMPARE(Modelo("grdInsumos")->Linhas(), 2);
    QCOMPARE(Texto("lblPaginacao"), QStringLiteral("Página 1 de 1 | 2 resultados"));
    QVERIFY(!Controle<QPushButton>("btnAnterior")->isEnabled());
    QVERIFY(!Controle<QPushButton>("btnProxima")->isEnabled());
    // After a failure the search button is on again with its normal caption, so the user can
    // retry.
    QVERIFY(Controle<QPushButton>("btnPesquisar")->isEnabled());
    QCOMPARE(Controle<QPushButton>("btnPesquisar")->text(), QStringLiteral("Pesquisar"));

    // Referências que não carregam: seletor vazio, aviso no rodapé.
    FJanela.reset();
    // The reply has to be changed before the new window is built, because the constructor loads
    // the references.
    FServidor->Responder(CAMINHO_REFERENCIAS, ServidorHttpsTeste::Resposta::Com(503, "{}"));
    FCaixas->Limpar();
    c.CarregarInsumosAoIniciar = false;
    FJanela = CriarJanela(c);
    QCOMPARE(Controle<QComboBox>("cbReferencia")->count(), 0);
    QCOMPARE(Texto("lblStatusConexao"), QStringLiteral("Erro ao carregar referências"));
    QCOMPARE(FCaixas->Quantidade(), 1);
    // With nothing in the selector the window must return an empty reference instead of an earlier
    // or made-up date.
    QCOMPARE(FJanela->DataReferenciaSelecionada(), QString());
}

void TstJanelaPrincipal::cacheIndisponivelFicaVisivel() {
    // Um arquivo no lugar da pasta do cache impede que ela seja criada.
    PerfilTemporario::EscreverArquivo(PastaCache(), "não é uma pasta");
    TConfiguracoes c;
    c.Estado = QStringLiteral("SP");
    FJanela = CriarJanela(c);
    // The missing cache is reported in the status label alone. The window opens and queries as
    // usual, without a message box.
    QCOMPARE(Texto("lblStatusConexao"), QStringLiteral("Cache local indisponível"));
    QCOMPARE(FCaixas->Quantidade(), 0);
    // Sem cache, toda página vai ao serviço.
    QCOMPARE(Modelo("grdInsumos")->Linhas(), 2);
    Controle<QPushButton>("btnCarregarTodosInsumos")->click();
    // The same query was sent twice, at start and by the click, since nothing could be stored in
    // between.
    QCOMPARE(Requisicoes(CAMINHO_INSUMOS), 2);
    QCOMPARE(Texto("lblCacheInsumos"), QStringLiteral("Origem: API (consulta online)"));
    QCOMPARE(Texto("lblStatusConexao"), QStringLiteral("Cache local indisponível"));

    // Quando a pasta pode ser criada, a próxima gravação abre o cache e o aviso sai.
    QVERIFY(QFile::remove(PastaCache()));
    // This click still goes to the service, as the third request. Storing its reply is what opens
    // the cache, so only the next click can be served from it.
    Controle<QPushButton>("btnCarregarTodosInsumos")->click();
    QCOMPARE(Texto("lblStatusConexao"), QStringLiteral("Sessão autenticada"));
    Controle<QPushButton>("btnCarregarTodosInsumos")->click();
    QCOMPARE(Requisicoes(CAMINHO_INSUMOS), 3);
    QCOMPARE(Texto("lblCacheInsumos"), QStringLiteral("Origem: cache local"));
}

void TstJanelaPrincipal::configuracoesConfirmadas_data() {
    QTest::addColumn<QString>("estado");
    QTest::addColumn<int>("porPagina");
    QTest::addColumn<QString>("regime");
    QTest::addColumn<QString>("referencia");
    QTest::addColumn<int>("pedidosInsumos");
    QTest::addColumn<int>("pedidosComposicoes");
    QTest::addColumn<QString>("paginacaoComposicoes");
    QTest::addColumn<QString>("dataEnviada");
    const QString pagina = QStringLiteral("Página 1 de 1 | 2 resultados");
    const QString autom = QStringLiteral("AUTOMATICA");
    const QString desonerado = QStringLiteral("DESONERADO");
    const QString marco = QStringLiteral("2025-03-01");
    // The expected counts start from a window that has already loaded SP, March 2025 and 20 per
    // page. A row expects requests only when its settings lead to another key.
    QTest::newRow("sem mudança") << "SP" << 20 << desonerado << autom << 0 << 0 << pagina << marco;
    QTest::newRow("outro tamanho de página")
        << "SP" << 50 << desonerado << autom << 1 << 1 << pagina << marco;
    QTest::newRow("outro estado") << "RJ" << 20 << desonerado << autom << 1 << 1 << pagina << marco;
    // Items are requested for BR, but compositions are not, and their label changes to the notice
    // about choosing a state.
    QTest::newRow("média nacional") << "BR" << 20 << desonerado << autom << 1 << 0
                                    << "Selecione um estado para consultar composições." << marco;
    // O regime não faz parte da chave: a página é redesenhada sem pedir nada ao serviço.
    QTest::newRow("outro regime") << "SP" << 20 << "NAO_DESONERADO" << autom << 0 << 0 << pagina
                                  << marco;
    // This value has no entry in the regime selector, so the earlier choice stays and there is
    // nothing to request.
    QTest::newRow("sem encargos mantém o regime")
        << "SP" << 20 << "SEM_ENCARGOS" << autom << 0 << 0 << pagina << marco;
    QTest::newRow("outra referência")
        << "SP" << 20 << desonerado << "2025-02-01" << 1 << 1 << pagina << "2025-02-01";
    // The first reference is March 2025, the one already loaded, so the fallback leads to no
    // request.
    QTest::newRow("referência desconhecida vira a primeira")
        << "SP" << 20 << desonerado << "2019-01-01" << 0 << 0 << pagina << marco;
}

void TstJanelaPrincipal::configuracoesConfirmadas() {
    QFETCH(QString, estado);
    QFETCH(int, porPagina);
    TConfiguracoes c;
    c.Estado = QStringLiteral("SP");
    FJanela = CriarJanela(c);
    // The requests made while the window was loading are dropped, so the counts below belong to
    // the dialog.
    FServidor->LimparRequisicoes();

    c.Estado = estado;
    c.ResultadosPorPagina = porPagina;
    QFETCH(QString, regime);
    QFETCH(QString, referencia);
    c.Regime = regime;
    c.Referencia = referencia;
    bool eraDialogoDeConfiguracoes = false;
    // The hook stands in for the user: it gets the dialog when it opens, and its return value
    // becomes the dialog's result. It captures c by reference, so it saves the values set just
    // above.
    FCaixas->AoAbrirModal([&](QDialog* dialogo) {
        eraDialogoDeConfiguracoes = qobject_cast<TfrmConfiguracoes*>(dialogo) != nullptr;
        SalvarConfiguracoes(c); // o que o "Salvar" do diálogo faria
        return int(QDialog::Accepted);
    });
    Controle<QPushButton>("btnConfiguracoes")->click();
    QVERIFY(eraDialogoDeConfiguracoes);
    // The window reads the saved settings once the dialog is accepted, and the queries are over
    // when click() returns.
    QTEST(Requisicoes(CAMINHO_INSUMOS), "pedidosInsumos");
    QTEST(Requisicoes(CAMINHO_COMPOSICOES), "pedidosComposicoes");
    QTEST(Texto("lblPaginacaoComposicoes"), "paginacaoComposicoes");
    QCOMPARE(FJanela->EstadoSelecionado(), estado);
    // For rows without requests this loop has nothing to check. The reference is then covered by
    // the comparison after it, which reads the window's selection.
    for (const auto& corpo : Corpos(CAMINHO_INSUMOS)) {
        QCOMPARE(QString::fromStdString(corpo["estado"].get<std::string>()), estado);
        QCOMPARE(corpo["limite"].get<int>(), porPagina);
        QTEST(QString::fromStdString(corpo["data_ref"].get<std::string>()), "dataEnviada");
    }
    QTEST(FJanela->DataReferenciaSelecionada(), "dataEnviada");
    // "SEM_ENCARGOS" is the one value not taken over: the window keeps the regime it started with.
    QCOMPARE(FJanela->RegimeSelecionado(),
             regime == QStringLiteral("SEM_ENCARGOS") ? QStringLiteral("DESONERADO") : regime);
    // Rows of the earlier state must not stay on screen under the national average.
    if (estado == QStringLiteral("BR"))
        QCOMPARE(Modelo("grdComposicoes")->Linhas(), 0);

    // Cancelado: nada muda, nada é pedido.
    FServidor->LimparRequisicoes();
    // The settings file does change to AC here, but the dialog is rejected. The window must go by
    // the result and not read the file again.
    c.Estado = QStringLiteral("AC");
    FCaixas->AoAbrirModal([&](QDialog*) {
        SalvarConfiguracoes(c);
        return int(QDialog::Rejected);
    });
    Controle<QPushButton>("btnConfiguracoes")->click();
    QCOMPARE(FJanela->EstadoSelecionado(), estado);
    QCOMPARE(Requisicoes(CAMINHO_INSUMOS) + Requisicoes(CAMINHO_COMPOSICOES), 0);
}

void TstJanelaPrincipal::enterNaGradeAbreDetalhe() {
    TConfiguracoes c;
    c.Estado = QStringLiteral("SP");
    FJanela = CriarJanela(c);
    auto* grade = Controle<QTableView>("grdInsumos");
    // Sem linha corrente nada abre.
    QTest::keyClick(grade, Qt::Key_Return);
    // The window has loaded two rows but none is current yet, so Return has nothing to open.
    QCOMPARE(FCaixas->ModaisAbertos(), 0);

    // The log is cleared so that the first recorded body below is the one sent by the detail
    // dialog.
    FServidor->LimparRequisicoes();
    // Row 1 is the second item, code 1 * 100 + 2 = 102, which the detail request must carry
    // together with the state.
    grade->setCurrentIndex(grade->model()->index(1, 0));
    QTest::keyClick(grade, Qt::Key_Return);
    QCOMPARE(FCaixas->ModaisAbertos(), 1);
    const auto corpos = Corpos(CAMINHO_INSUMOS);
    // The list is checked before front() is used, because front() on an empty vector is undefined.
    QVERIFY(!corpos.empty());
    QVERIFY2(corpos.front()["codigo"] == "102", corpos.front()["codigo"].dump().c_str());
    QVERIFY2(corpos.front()["estado"] == "SP", corpos.front()["estado"].dump().c_str());

    auto* composicoes = Controle<QTableView>("grdComposicoes");
    composicoes->setCurrentIndex(composicoes->model()->index(0, 0));
    // The signal is emitted directly, so the test needs no mouse position or visible window. The
    // count goes from 1 to 2 for the composition detail.
    emit composicoes->doubleClicked(composicoes->currentIndex());
    QCOMPARE(FCaixas->ModaisAbertos(), 2);
}

void TstJanelaPrincipal::colunaDescricaoAcompanhaLargura() {
    TConfiguracoes c;
    c.CarregarInsumosAoIniciar = false;
    FJanela = CriarJanela(c);
    // The size is set before show(), and the check waits for exposure, because the column width is
    // worked out from the laid-out table.
    FJanela->resize(1160, 720);
    FJanela->show();
    QVERIFY(QTest::qWaitForWindowExposed(FJanela.get()));
    auto* insumos = Controle<QTableView>("grdInsumos");
    auto* cabecalho = insumos->horizontalHeader();
    // The expected width is what the other columns leave free, less 24 pixels, but not below the
    // minimum. With 700 pixels inside and 500 in other columns, 700 - 500 - 24 = 176 gives way to
    // 250.
    const auto esperado = [](QTableView* grade, int minimo) {
        int outras = 0;
        for (int i = 0; i < grade->model()->columnCount(); ++i)
            if (i != 1)
                outras += grade->horizontalHeader()->sectionSize(i);
        return qMax(minimo, grade->contentsRect().width() - outras - 24);
    };
    QCOMPARE(cabecalho->sectionSize(0), 85);
    // Column 1 is the description. It takes the remaining width, while the code column next to it
    // has a fixed 85 pixels.
    QCOMPARE(cabecalho->sectionSize(1), esperado(insumos, 250));
    // A width above 380 shows that the column really grew and is not resting on the minimum of
    // 250.
    QVERIFY(cabecalho->sectionSize(1) > 380);

    // Na largura mínima as composições (7 colunas) ficam no piso de 250 pixels.
    FJanela->resize(850, 550);
    // The compositions table is on a page that has not been visible yet. It gets its final size
    // when its tab is shown.
    Controle<QTabWidget>("pgPrincipal")->setCurrentIndex(1);
    auto* composicoes = Controle<QTableView>("grdComposicoes");
    // The layout may settle after a few events, so the comparison is retried until both tables
    // have the same width.
    QTRY_COMPARE(composicoes->width(), insumos->width());
    QCOMPARE(composicoes->horizontalHeader()->sectionSize(1), 250);
    // The items table is now on the hidden tab, yet its column must also have followed the smaller
    // window.
    QCOMPARE(cabecalho->sectionSize(1), esperado(insumos, 250));
}

// The generated .moc comes after the class because Q_OBJECT is used in a .cpp. Without it the test
// slots would have no meta-object code.
QTEST_MAIN(TstJanelaPrincipal)
#include "tst_janela_principal.moc"
