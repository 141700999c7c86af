// As duas abas de favoritos contra um servidor HTTPS local: contextos dos filtros, pedido e
// paginação da lista, linhas da grade, remoção pela estrela e abertura do detalhe no estado e
// no mês do próprio favorito.

#include "apoio_grades.h"
#include "service/api_cliente.h"
#include "support/perfil_temporario.h"
#include "support_ui/caixas_teste.h"
#include "ui/main/aba_favoritos.h"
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

namespace {

const std::string CAMINHO_CONTEXTOS = "/api/desktop/favoritos/referencias.php";
const std::string CAMINHO_LISTAR_INSUMOS = "/api/desktop/favoritos/listar-insumos.php";
const std::string CAMINHO_LISTAR_COMPOSICOES = "/api/desktop/favoritos/listar-composicoes.php";
const std::string CAMINHO_REMOVER = "/api/desktop/favoritos/remover.php";

Json Favorito(int id, const char* codigo, const Json& estadoId, const char* data,
              const char* campoDescricao = "nome") {
    return Json{{"favorito_id", id},
                {"codigo", codigo},
                {campoDescricao, "ITEM " + std::string(codigo)},
                {"unidade", "KG"},
                {"preco", 1234.5},
                {"estado_id", estadoId},
                {"data_referencia", data}};
}

Json Lista(int pagina, int totalPaginas, int totalResultados, Json dados) {
    return Json{{"success", true},
                {"pagina", pagina},
                {"total_paginas", totalPaginas},
                {"total_resultados", totalResultados},
                {"dados", std::move(dados)}};
}

} // namespace

class TstFavoritos : public QObject {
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
    QPoint Centro(QTableView* grade, int linha, int coluna) const {
        return grade->visualRect(grade->model()->index(linha, coluna)).center();
    }
    void DuploClique(QTableView* grade, int linha) {
        const QPoint ponto = Centro(grade, linha, 0);
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, ponto);
    }
    // Contextos e a primeira página mostrada na aba de insumos.
    void MostrarInsumos(const Json& lista) {
        FServidor->Responder(CAMINHO_LISTAR_INSUMOS, Ok(lista));
        FAbaInsumos->Mostrada();
    }

    std::unique_ptr<PerfilTemporario> FPerfil;
    std::unique_ptr<ServidorHttpsTeste> FServidor;
    std::unique_ptr<CaixasDeTeste> FCaixas;
    std::unique_ptr<TDetalhesAbertos> FDetalhes;
    std::unique_ptr<QTabWidget> FPaginas;
    TContextoFalso FContexto;
    TFavoritosUI FFavInsumos;
    TFavoritosUI FFavComposicoes;
    TAbaFavoritos* FAbaInsumos = nullptr;
    TAbaFavoritos* FAbaComposicoes = nullptr;
};

void TstFavoritos::initTestCase() {
    DefinirSessao(QString(64, QLatin1Char('c')), QStringLiteral("orcamentista@exemplo.com.br"));
}

void TstFavoritos::init() {
    FPerfil = std::make_unique<PerfilTemporario>();
    FServidor = std::make_unique<ServidorHttpsTeste>();
    FServidor->Usar();
    FCaixas = std::make_unique<CaixasDeTeste>();
    FDetalhes = std::make_unique<TDetalhesAbertos>();
    FContexto = TContextoFalso();
    FPaginas = std::make_unique<QTabWidget>();
    FPaginas->resize(1000, 600);
    FPaginas->addTab(new QWidget, u"Insumos"_s);
    FContexto.Dono = FPaginas.get();
    FFavInsumos = TFavoritosUI();
    FFavComposicoes = TFavoritosUI();
    FAbaInsumos = new TAbaFavoritos(FFavInsumos, u"Insumos favoritos"_s, u"insumo"_s,
                                    FPaginas.get(), FContexto);
    FAbaComposicoes = new TAbaFavoritos(FFavComposicoes, u"Composições favoritas"_s,
                                        u"composicao"_s, FPaginas.get(), FContexto);
    FPaginas->setCurrentIndex(1);
    FPaginas->show();
    QVERIFY(QTest::qWaitForWindowExposed(FPaginas.get()));
}

void TstFavoritos::cleanup() {
    FPaginas.reset(); // leva as abas junto
    FDetalhes.reset();
    FCaixas.reset();
    FServidor.reset();
    FPerfil.reset();
}

void TstFavoritos::construcaoDasAbas() {
    QCOMPARE(FPaginas->count(), 3);
    QCOMPARE(FPaginas->tabText(1), u"Insumos favoritos"_s);
    QCOMPARE(FPaginas->tabText(2), u"Composições favoritas"_s);
    for (TFavoritosUI* ui : {&FFavInsumos, &FFavComposicoes}) {
        QCOMPARE(ui->cbEstadoFavoritos->count(), 1);
        QCOMPARE(ui->cbEstadoFavoritos->currentText(), u"Todos os estados"_s);
        QCOMPARE(ui->cbReferenciaFavoritos->currentText(), u"Todas as referências"_s);
        QCOMPARE(ui->edPesquisaFavoritos->placeholderText(), u"Pesquisar favorito..."_s);
        QCOMPARE(ui->lblPaginacaoFavoritos->text(), u"Página 1"_s);
        QVERIFY(!ui->btnAnteriorFavoritos->isEnabled());
        QVERIFY(!ui->btnProximaFavoritos->isEnabled());
        QCOMPARE(ui->Pagina, 1);
        QCOMPARE(ui->TotalPaginas, 0);
        QCOMPARE(ui->grdFavoritos->model()->rowCount(), 1); // a linha vazia
        QCOMPARE(ui->grdFavoritos->model()->columnCount(), 10);
        QCOMPARE(ui->grdFavoritos->model()->headerData(6, Qt::Horizontal).toString(), u"★"_s);
        for (int coluna : {7, 8, 9})
            QVERIFY(ui->grdFavoritos->isColumnHidden(coluna));
        // "Próxima >" fica a 16 pixels da borda direita do painel.
        QCOMPARE(ui->btnProximaFavoritos->geometry().right() + 1,
                 ui->pnlPaginacaoFavoritos->width() - 16);
    }
    QCOMPARE(FFavInsumos.Tipo, u"insumo"_s);
    QCOMPARE(FFavComposicoes.Tipo, u"composicao"_s);
    QCOMPARE(FServidor->QuantidadeRequisicoes(), size_t(0));
}

void TstFavoritos::contextosRepetidosEntramUmaVez() {
    const Json insumos = Json::array({
        Json{{"estado_id", 26}, {"data_referencia", "2025-03-01"}},
        Json{{"estado_id", 19}, {"data_referencia", "2025-03-01"}},
        Json{{"estado_id", 26}, {"data_referencia", "2025-02-01"}},
        Json{{"estado_id", nullptr}, {"data_referencia", ""}},
        Json{{"estado_id", 26}, {"data_referencia", nullptr}},
        Json{{"estado_id", 28}, {"data_referencia", "2025-02-01"}},
    });
    const Json composicoes =
        Json::array({Json{{"estado_id", 11}, {"data_referencia", "2024-12-01"}}});
    FServidor->Responder(
        CAMINHO_CONTEXTOS,
        Ok(Json{{"success", true},
                {"referencias", {{"insumos", insumos}, {"composicoes", composicoes}}}}));

    CarregarContextosFavoritos(*FAbaInsumos, *FAbaComposicoes, FPaginas.get());

    QCOMPARE(FServidor->QuantidadeRequisicoes(), size_t(1));
    QCOMPARE(QString::fromStdString(FServidor->UltimaRequisicao().Corpo), u"{}"_s);
    QComboBox* estados = FFavInsumos.cbEstadoFavoritos;
    QStringList textos;
    for (int i = 0; i < estados->count(); ++i)
        textos << estados->itemText(i);
    QCOMPARE(textos, (QStringList{u"Todos os estados"_s, u"SP - São Paulo"_s,
                                  u"RJ - Rio de Janeiro"_s, u"BR - Brasil (Média nacional)"_s}));
    QCOMPARE(estados->itemData(1).toInt(), 26);
    QCOMPARE(estados->itemData(3).toInt(), 28);
    QComboBox* referencias = FFavInsumos.cbReferenciaFavoritos;
    QCOMPARE(referencias->count(), 3);
    QCOMPARE(referencias->itemText(1), u"Março/2025"_s);
    QCOMPARE(referencias->itemText(2), u"Fevereiro/2025"_s);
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
    referencias->setCurrentIndex(2);
    MostrarInsumos(Lista(1, 1, 0, Json::array()));
    const Json corpo = Json::parse(FServidor->UltimaRequisicao().Corpo);
    QCOMPARE(corpo["estado_id"].get<int>(), 19);
    QCOMPARE(corpo["data_referencia"].get<std::string>(), std::string("2025-02-01"));
}

void TstFavoritos::contextosSemComposicoes() {
    FServidor->Responder(
        CAMINHO_CONTEXTOS,
        Ok(Json{{"success", true},
                {"referencias",
                 {{"insumos",
                   Json::array({Json{{"estado_id", 5}, {"data_referencia", "2025-01-01"}}})}}}}));

    CarregarContextosFavoritos(*FAbaInsumos, *FAbaComposicoes, FPaginas.get());

    QCOMPARE(FFavComposicoes.cbEstadoFavoritos->count(), 1);
    QCOMPARE(FFavComposicoes.cbEstadoFavoritos->itemText(0), u"Todos os estados"_s);
    QCOMPARE(FFavComposicoes.cbEstadoFavoritos->currentIndex(), -1);
    QCOMPARE(FFavComposicoes.cbReferenciaFavoritos->count(), 1);
    QCOMPARE(FFavComposicoes.cbReferenciaFavoritos->currentIndex(), -1);

    // A consulta então não filtra estado e vai sem referência.
    FServidor->Responder(CAMINHO_LISTAR_COMPOSICOES, Ok(Lista(1, 1, 0, Json::array())));
    FAbaComposicoes->Mostrada();
    const auto requisicao = FServidor->UltimaRequisicao();
    QCOMPARE(requisicao.Caminho, CAMINHO_LISTAR_COMPOSICOES);
    QCOMPARE(
        QString::fromStdString(requisicao.Corpo),
        uR"({"data_referencia":"","regime":"DESONERADO","pesquisa":"","pagina":1,"limite":20,"contexto_nao_definido":false})"_s);
}

void TstFavoritos::falhasDosContextos_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("corpo");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("sem referencias")
        << 200 << uR"({"success":true})"_s << u"A API não retornou os contextos dos favoritos."_s;
    QTest::newRow("referencias lista") << 200 << uR"({"success":true,"referencias":[]})"_s
                                       << u"A API não retornou os contextos dos favoritos."_s;
    QTest::newRow("recusa do serviço")
        << 401 << uR"({"success":false,"message":"Sessão expirada."})"_s << u"Sessão expirada."_s;
}

void TstFavoritos::falhasDosContextos() {
    QFETCH(int, status);
    QFETCH(QString, corpo);
    QFETCH(QString, mensagem);
    FServidor->Responder(CAMINHO_CONTEXTOS,
                         ServidorHttpsTeste::Resposta::Com(status, corpo.toStdString()));

    CarregarContextosFavoritos(*FAbaInsumos, *FAbaComposicoes, FPaginas.get());

    QCOMPARE(FCaixas->Textos(), QStringList{mensagem});
    // Os filtros da construção ficam.
    QCOMPARE(FFavInsumos.cbEstadoFavoritos->currentText(), u"Todos os estados"_s);
    QCOMPARE(FFavComposicoes.cbReferenciaFavoritos->currentText(), u"Todas as referências"_s);
}

void TstFavoritos::pedidoDaLista() {
    FContexto.Regime = u"NAO_DESONERADO"_s;
    FContexto.Limite = 50;
    FFavInsumos.edPesquisaFavoritos->setText(u"  cimento  "_s);
    FServidor->Responder(CAMINHO_LISTAR_INSUMOS, Ok(Lista(1, 1, 0, Json::array())));

    // Enter na caixa de pesquisa.
    QTest::keyClick(FFavInsumos.edPesquisaFavoritos, Qt::Key_Return);

    const auto requisicao = FServidor->UltimaRequisicao();
    QCOMPARE(requisicao.Caminho, CAMINHO_LISTAR_INSUMOS);
    QCOMPARE(
        QString::fromStdString(requisicao.Corpo),
        uR"({"data_referencia":"","regime":"NAO_DESONERADO","pesquisa":"cimento","pagina":1,"limite":50,"contexto_nao_definido":false})"_s);
    QCOMPARE(FFavInsumos.btnPesquisarFavoritos->text(), u"Pesquisar"_s);
    QVERIFY(FFavInsumos.btnPesquisarFavoritos->isEnabled());
}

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
    for (int i = 0; i < itens; ++i)
        dados.push_back(Favorito(i + 1, "100", 26, "2025-03-01"));
    FFavInsumos.Pagina = pagina; // o serviço manda a página; a aba a adota
    FServidor->Responder(CAMINHO_LISTAR_INSUMOS,
                         Ok(Lista(pagina, totalPaginas, totalResultados, dados)));

    FAbaInsumos->ConsultarFavoritos();

    QCOMPARE(FFavInsumos.lblPaginacaoFavoritos->text(), rotulo);
    QCOMPARE(FFavInsumos.btnAnteriorFavoritos->isEnabled(), anterior);
    QCOMPARE(FFavInsumos.btnProximaFavoritos->isEnabled(), proxima);
    QCOMPARE(FFavInsumos.grdFavoritos->model()->rowCount(), itens);

    // "Próxima >" e "< Anterior" pedem a página vizinha só quando ela existe.
    FServidor->LimparRequisicoes();
    FAbaInsumos->btnProximaFavoritosClick();
    const auto corpos = CorposPara(*FServidor, CAMINHO_LISTAR_INSUMOS);
    if (pagina < totalPaginas) {
        QCOMPARE(corpos.size(), size_t(1));
        QCOMPARE(corpos[0]["pagina"].get<int>(), pagina + 1);
    } else {
        QCOMPARE(corpos.size(), size_t(0));
    }
    FServidor->LimparRequisicoes();
    FFavInsumos.Pagina = pagina;
    FAbaInsumos->btnAnteriorFavoritosClick();
    QCOMPARE(FServidor->QuantidadeRequisicoes(), size_t(pagina >= 2 ? 1 : 0));
}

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
    MostrarInsumos(Lista(1, 3, 45, Json::array({Favorito(9, "555", 26, "2025-03-01")})));
    QVERIFY(FFavInsumos.btnProximaFavoritos->isEnabled());
    FServidor->Responder(CAMINHO_LISTAR_INSUMOS,
                         ServidorHttpsTeste::Resposta::Com(status, corpo.toStdString()));

    FAbaInsumos->btnPesquisarFavoritosClick();

    QCOMPARE(FCaixas->Textos(), QStringList{mensagem});
    // A grade e o rótulo ficam como estavam; os botões de página, desabilitados.
    QCOMPARE(FAbaInsumos->Modelo()->Celula(0, 0), u"555"_s);
    QCOMPARE(FFavInsumos.lblPaginacaoFavoritos->text(), u"Página 1 de 3 | 45 resultados"_s);
    QVERIFY(!FFavInsumos.btnProximaFavoritos->isEnabled());
    QVERIFY(FFavInsumos.btnPesquisarFavoritos->isEnabled());
    QCOMPARE(FFavInsumos.btnPesquisarFavoritos->text(), u"Pesquisar"_s);
}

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
    semPreco.erase("preco");
    MostrarInsumos(
        Lista(1, 1, 4,
              Json::array({Favorito(1, "100", nullptr, "2025-03-01"), Favorito(2, "200", 28, ""),
                           Favorito(3, "300", 26, "2025-03-01"), semPreco})));
    TModeloResultados* m = FAbaInsumos->Modelo();
    QCOMPARE(m->Linhas(), 4);
    // estado_id nulo
    QCOMPARE(m->Celula(0, 4), u"Não definido"_s);
    QCOMPARE(m->Celula(0, 8), QString());
    // 28 e referência vazia
    QCOMPARE(m->Celula(1, 4), u"BR - Brasil (Média nacional)"_s);
    QCOMPARE(m->Celula(1, 5), u"Não definida"_s);
    QCOMPARE(m->Celula(1, 8), u"28"_s);
    QCOMPARE(m->Celula(1, 9), QString());
    // linha completa
    const QStringList completa{
        u"300"_s,        u"ITEM 300"_s, u"KG"_s, u"R$ 1.234,50"_s, u"SP - São Paulo"_s,
        u"Março/2025"_s, u"★"_s,        u"3"_s,  u"26"_s,          u"2025-03-01"_s};
    for (int c = 0; c < 10; ++c)
        QCOMPARE(m->Celula(2, c), completa.at(c));
    // 30, data fora do primeiro dia e sem preço
    QCOMPARE(m->Celula(3, 4), u"Contexto não definido"_s);
    QCOMPARE(m->Celula(3, 5), u"2025-03-15"_s);
    QCOMPARE(m->Celula(3, 3), u"-"_s);

    // Composições leem "descricao".
    FServidor->Responder(
        CAMINHO_LISTAR_COMPOSICOES,
        Ok(Lista(1, 1, 1, Json::array({Favorito(7, "90001", 11, "2025-03-01", "descricao")}))));
    FAbaComposicoes->Mostrada();
    QCOMPARE(FAbaComposicoes->Modelo()->Celula(0, 1), u"ITEM 90001"_s);
}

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
    QTest::newRow("média nacional sem mês")
        << false << u"28"_s << u""_s << u"DESONERADO"_s << QString() << u"BR"_s << u"DESONERADO"_s;
    QTest::newRow("estado nulo")
        << false << u"null"_s << u"2025-03-01"_s << u"DESONERADO"_s
        << u"Este favorito não possui estado definido. Não é possível abrir o detalhe sem um contexto de consulta."_s
        << QString() << QString();
    QTest::newRow("estado 30") << false << u"30"_s << u"2025-03-01"_s << u"DESONERADO"_s
                               << u"Não foi possível identificar o estado deste favorito."_s
                               << QString() << QString();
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
    const Json item = Favorito(5, "87878", Json::parse(estadoId.toStdString()),
                               data.toStdString().c_str(), composicao ? "descricao" : "nome");
    TAbaFavoritos* aba = composicao ? FAbaComposicoes : FAbaInsumos;
    TFavoritosUI& ui = composicao ? FFavComposicoes : FFavInsumos;
    FServidor->Responder(composicao ? CAMINHO_LISTAR_COMPOSICOES : CAMINHO_LISTAR_INSUMOS,
                         Ok(Lista(1, 1, 1, Json::array({item}))));
    aba->Mostrada();
    FContexto.Regime = regime;
    FPaginas->setCurrentWidget(ui.tabFavoritos);

    DuploClique(ui.grdFavoritos, 0);

    if (!mensagem.isEmpty()) {
        QCOMPARE(FCaixas->Textos(), QStringList{mensagem});
        QCOMPARE(FDetalhes->Pedidos.size(), size_t(0));
        return;
    }
    QCOMPARE(FCaixas->Quantidade(), 0);
    QCOMPARE(FDetalhes->Pedidos.size(), size_t(1));
    const TPedidoDetalhe& pedido = FDetalhes->Pedidos[0];
    QCOMPARE(pedido.Tipo, composicao ? u"COMPOSICAO"_s : u"INSUMO"_s);
    QCOMPARE(pedido.Codigo, u"87878"_s);
    QCOMPARE(pedido.Estado, estado);
    QCOMPARE(pedido.Referencia, data);
    QCOMPARE(pedido.Regime, regimeDetalhe);
    QCOMPARE(pedido.Dono, FPaginas.get());
}

void TstFavoritos::removerPelaEstrela() {
    FFavInsumos.Pagina = 2;
    FServidor->ResponderSequencia(
        CAMINHO_LISTAR_INSUMOS,
        {Ok(Lista(2, 3, 45,
                  Json::array({Favorito(41, "100", 26, "2025-03-01"),
                               Favorito(42, "200", 26, "2025-03-01")}))),
         Ok(Lista(2, 3, 44, Json::array({Favorito(42, "200", 26, "2025-03-01")})))});
    FServidor->Responder(CAMINHO_REMOVER, Ok(Json{{"success", true}}));
    FAbaInsumos->ConsultarFavoritos();
    FPaginas->setCurrentWidget(FFavInsumos.tabFavoritos);
    QTableView* grade = FFavInsumos.grdFavoritos;

    // "Não" na pergunta: nada é enviado.
    FServidor->LimparRequisicoes();
    QTest::mouseRelease(grade->viewport(), Qt::LeftButton, {}, Centro(grade, 0, 6));
    QCOMPARE(FCaixas->Textos(), QStringList{u"Deseja remover este favorito?"_s});
    QCOMPARE(FServidor->QuantidadeRequisicoes(), size_t(0));

    // "Sim": remove o favorito 41 e pede de novo a mesma página.
    FCaixas->Limpar();
    FCaixas->Responder(QMessageBox::Yes);
    QTest::mouseRelease(grade->viewport(), Qt::LeftButton, {}, Centro(grade, 0, 6));
    const auto requisicoes = FServidor->Requisicoes();
    QCOMPARE(requisicoes.size(), size_t(2));
    QCOMPARE(requisicoes[0].Caminho, CAMINHO_REMOVER);
    QCOMPARE(QString::fromStdString(requisicoes[0].Corpo),
             uR"({"tipo":"insumo","favorito_id":41})"_s);
    QCOMPARE(requisicoes[1].Caminho, CAMINHO_LISTAR_INSUMOS);
    QCOMPARE(Json::parse(requisicoes[1].Corpo)["pagina"].get<int>(), 2);
    QCOMPARE(FCaixas->Textos(), QStringList{u"Deseja remover este favorito?"_s});
    QCOMPARE(FAbaInsumos->Modelo()->Linhas(), 1);
    QCOMPARE(FAbaInsumos->Modelo()->Celula(0, 7), u"42"_s);
    QCOMPARE(FFavInsumos.lblPaginacaoFavoritos->text(), u"Página 2 de 3 | 44 resultados"_s);

    // Falha na remoção: a mensagem do serviço, e a lista fica.
    FServidor->Responder(CAMINHO_REMOVER,
                         Ok(Json{{"success", false}, {"message", "Favorito não encontrado."}}));
    FServidor->LimparRequisicoes();
    FCaixas->Limpar();
    FCaixas->Responder(QMessageBox::Yes);
    QTest::mouseRelease(grade->viewport(), Qt::LeftButton, {}, Centro(grade, 0, 6));
    QCOMPARE(FCaixas->Textos(),
             (QStringList{u"Deseja remover este favorito?"_s, u"Favorito não encontrado."_s}));
    QCOMPARE(FServidor->QuantidadeRequisicoes(), size_t(1));
}

void TstFavoritos::cliquesQueNaoRemovem() {
    Json semId = Favorito(0, "300", 26, "2025-03-01");
    semId["favorito_id"] = nullptr;
    MostrarInsumos(Lista(1, 1, 3,
                         Json::array({Favorito(1, "100", 26, "2025-03-01"),
                                      Favorito(0, "200", 26, "2025-03-01"), semId})));
    QTableView* grade = FFavInsumos.grdFavoritos;
    FPaginas->setCurrentWidget(FFavInsumos.tabFavoritos);
    FServidor->LimparRequisicoes();

    QTest::mouseRelease(grade->viewport(), Qt::RightButton, {}, Centro(grade, 0, 6));
    QTest::mouseRelease(grade->viewport(), Qt::LeftButton, {}, Centro(grade, 0, 5));
    QTest::mouseRelease(grade->viewport(), Qt::LeftButton, {}, Centro(grade, 1, 6));
    QTest::mouseRelease(grade->viewport(), Qt::LeftButton, {}, Centro(grade, 2, 6));
    const QPoint abaixo(Centro(grade, 0, 6).x(), grade->viewport()->height() - 3);
    QTest::mouseRelease(grade->viewport(), Qt::LeftButton, {}, abaixo);

    QCOMPARE(FCaixas->Quantidade(), 0);
    QCOMPARE(FServidor->QuantidadeRequisicoes(), size_t(0));
}

void TstFavoritos::ctrlCCopiaFavoritos() {
    MostrarInsumos(Lista(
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
    QCOMPARE(FServidor->QuantidadeRequisicoes(), size_t(0));
}

QTEST_MAIN(TstFavoritos)
#include "tst_favoritos.moc"
